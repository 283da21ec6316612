#!/usr/bin/env bash
# The save and the resume through the real program, headless: a staged four-player game resumed
# card for card, bad saves set aside, a deal number replayed, the statistics across a resume, and
# the program killed at random moments of self-played games. KILLS is 15 by default, since under the
# sanitizers each start costs a second; for the figures run KILLS=300 on a release build by hand.
set -euo pipefail
# the states are compared as JSON, by python3; without it the test is skipped
command -v python3 >/dev/null || { echo "resume_cli: no python3, skipped"; exit 77; }
bin=$1
here=$2
kills=${KILLS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cmp() { python3 "$here/compare.py" "$@"; }
cd "$work"

# 1. the staged game: the save after the last move equals the resumed scene, twice over
"$bin" --headless --scene Game --players 4 --seed 1 --data-dir d1 --script "$here/stage-four.s40" >staged.json
[ -s d1/files/partita.sav ] || fail "no save after the staged moves"
[ "$(head -1 d1/stati4)" = 1 ] || fail "one game started"
for round in 1 2; do
  "$bin" --headless --resume --data-dir d1 --run-for 2 --dump-state >resumed.json
  cmp d1/files/partita.sav resumed.json >/dev/null || { cmp d1/files/partita.sav resumed.json; fail "resume $round"; }
done
# the statistics: still one game started, counted as interrupted
python3 - <<'PY' || fail "the statistics after two resumes"
import json; d = json.load(open("resumed.json"))
assert d["stats"] == {"started": 1, "won": 0, "lost": 0, "interrupted": 1}, d["stats"]
PY

# every kind of move: each rest point of two scripted games (the draw, the opening, the joker taken
# back, melds, lay-offs, the throws) saved and resumed
for script in whole-game layoff; do
  src="$here/../game/scripts/$script.s40"
  n=0
  while IFS= read -r cut; do
    n=$((n + 1))
    head -n "$cut" "$src" | grep -v '^screenshot' >part.s40
    rm -rf dm
    "$bin" --headless --scene Game --players 2 --seed 1 --data-dir dm --script part.s40 >/dev/null ||
      fail "$script to line $cut"
    [ -s dm/files/partita.sav ] || fail "$script to line $cut: no save"
    "$bin" --headless --resume --data-dir dm --run-for 0.5 --dump-state >m.json
    cmp dm/files/partita.sav m.json >/dev/null || { cmp dm/files/partita.sav m.json; fail "$script to line $cut"; }
  done < <(awk '/^wait panel/ { exit } /^wait [0-9]/ { print NR }' "$src")
  echo "$script: $n rest points resumed"
done

# 2. bad saves: set aside, a clean start, a log line
good=$(cat d1/files/partita.sav)
bad_case() {
  rm -rf d2 && cp -r d1 d2
  printf '%s\n' "$1" >d2/files/partita.sav
  "$bin" --headless --resume --data-dir d2 --run-for 2 --dump-state --log >clean.json 2>log.txt || fail "$2: status"
  grep -q "saved game set aside" log.txt || fail "$2: no log line"
  [ -e d2/files/partita.sav.bad ] || fail "$2: not set aside"
  python3 -c "
import json; d=json.load(open('clean.json')); assert d['stats']['started']==2, d['stats']" || fail "$2: no clean start"
}
bad_case "$(echo "$good" | head -n -2)" "truncated"
bad_case "$(echo "$good" | sed 's/^scala40-partita 1/scala40-partita 9/')" "future version"
bad_case "$(echo "$good" | sed 's/^pile \(.*\)/pile \1 7c/')" "a card twice"
bad_case "$(head -c 300 /dev/urandom | base64)" "garbage"

# 3. a deal number: the same cards and the same first seat every time; 48213 mod 4 = 1
for i in 1 2; do
  "$bin" --headless --deal 48213 --players 4 --data-dir d3 --run-for 12 --dump-state >deal$i.json
done
python3 - <<'PY' || fail "--deal 48213"
import json
a, b = (json.load(open("deal%d.json" % i)) for i in (1, 2))
hands = lambda d: [[c["token"] for c in s["hand"]] for s in d["seats"]]
assert a["dealNumber"] == b["dealNumber"] == 48213
assert a["idxInitPl"] == b["idxInitPl"] == 1
assert hands(a) == hands(b) and [c["token"] for c in a["discard"]] == [c["token"] for c in b["discard"]]
PY

# "Rigioca" on the panel deals the same number again
awk '/^wait panel/ { print; exit } !/^screenshot/ { print }' "$here/../game/scripts/whole-game.s40" >replay.s40
printf 'dump\ntap ui btnRigioca\nwait turn\ndump\n' >>replay.s40
"$bin" --headless --scene Game --players 2 --seed 1 --data-dir d4 --script replay.s40 >replay.json || fail "Rigioca script"
python3 - <<'PY' || fail "Rigioca"
import json
lines = [json.loads(l) for l in open("replay.json")]
won, again = lines[-2], lines[-1]
assert won["panel"] is not None and again["panel"] is None
assert won["dealNumber"] == again["dealNumber"] == lines[0]["dealNumber"], [l["dealNumber"] for l in lines]
assert again["stats"]["started"] == 2
PY

# 4. killed at random moments: the next start resumes the last save exactly, or starts clean
resumed=0 clean=0 setaside=0
for k in $(seq 1 "$kills"); do
  rm -rf dk
  ms=$(( (RANDOM % 1400) + 200 ))
  players=$(( RANDOM % 2 ? 4 : 2 ))
  ( "$bin" --headless --autoplay --players $players --games 50 --seed $k --data-dir dk >/dev/null 2>&1 & pid=$!
    sleep "$(awk "BEGIN{print $ms/1000}")"; kill -KILL $pid 2>/dev/null; wait $pid 2>/dev/null ) || true
  if [ -e dk/files/partita.sav ]; then
    cp dk/files/partita.sav last.sav
    "$bin" --headless --resume --data-dir dk --run-for 0.5 --dump-state --log >k.json 2>klog.txt ||
      fail "kill $k: the resume failed ($(tail -3 klog.txt))"
    if grep -q "saved game set aside" klog.txt; then setaside=$((setaside + 1)); continue; fi
    cmp last.sav k.json >/dev/null || { cmp last.sav k.json; fail "kill $k: the resumed game differs from the save"; }
    resumed=$((resumed + 1))
  else
    "$bin" --headless --resume --data-dir dk --run-for 1 --dump-state >k.json 2>/dev/null || fail "kill $k: clean start"
    clean=$((clean + 1))
  fi
done
echo "kills $kills: resumed $resumed, clean $clean, set aside $setaside"
[ "$setaside" -eq 0 ] || fail "a killed write left a damaged save"
echo "resume_cli: ok"
