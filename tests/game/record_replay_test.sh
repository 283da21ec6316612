#!/usr/bin/env bash
# The person's games, played through the real program with --record, replay on the model alone to the
# same end: the record's last line says how the game ended, the replay reaches it, and its last
# position holds the cards the scene's last dump shows. A damaged record is refused with status 6.
set -euo pipefail
bin=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
hands() {  # the tokens of every seat's hand and of the pile, sorted, from one JSON state line
  python3 -c 'import json,sys
s=json.loads(sys.stdin.readline())
print(" ".join(sorted(c["token"] for seat in s["seats"] for c in seat["hand"])), "|",
      " ".join(sorted(c["token"] for c in s["discard"])))'
}
n=0
compared=0
for script in "$@"; do
  n=$((n + 1))
  rm -rf rec data
  "$bin" --headless --scene Game --players 2 --seed 1 --data-dir data --record rec --script "$script" >dumps.txt ||
    fail "$script did not play through"
  first=$(ls rec/*.rec | sort | tail -n +1 | head -1)
  [ -n "$first" ] || fail "$script wrote no record"
  for rec in rec/*.rec; do
    "$bin" --headless --replay "$rec" --dump-moves >moves.txt || fail "$rec does not replay: $(cat moves.txt | tail -1)"
    end=$(grep '^end ' "$rec" || true)
    last=$(tail -1 moves.txt)
    case "$end" in
      "end winner "*) echo "$last" | grep -q "\"winner\":${end#end winner }" || fail "$rec replays to another end" ;;
    esac
  done
  # the game the script ends in: its last dump and the replay's last position hold the same cards
  newest=$(ls -t rec/*.rec | head -1)
  "$bin" --headless --replay "$newest" --dump-moves | tail -1 | hands >replayed.txt
  tail -1 dumps.txt | hands >shown.txt
  # (a game still under way when the run ended is written as abandoned, with every move up to then)
  if grep -q "end abandoned" "$newest"; then
    cmp -s replayed.txt shown.txt || fail "$script: the replay holds $(cat replayed.txt), the scene showed $(cat shown.txt)"
    compared=$((compared + 1))
  fi
done
printf 'scala40 record 1\ndeal 5\nplayers 2\nfirst 2\n2 throw 7a\n' >bad.rec
set +e
"$bin" --headless --replay bad.rec --dump-moves >/dev/null 2>err.txt
status=$?
set -e
[ "$status" = 6 ] || fail "a refused move gives status 6, not $status"
grep -q "rifiutata" err.txt || fail "the refusal is told: $(cat err.txt)"
[ "$compared" -gt 0 ] || fail "no game under way at a script's end to compare with its dump"
echo "record_replay: ok ($n scripts, $compared compared with the scene's last dump)"
