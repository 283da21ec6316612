#!/usr/bin/env bash
# scala40 --headless --script: a script plays through to its end (status 0) and ends the run there;
# a bad line, a failed command or a script cut short by --run-for gives status 4 and script:LINE.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
game=(--headless --scene Game --players 2 --seed 5 --data-dir "$data")

# the person's first card after the deal, from the state dump
printf 'wait 20\ndump\n' >"$data/look.txt"
"$bin" "${game[@]}" --script "$data/look.txt" >"$data/look.out"
[ "$(wc -l <"$data/look.out")" -eq 1 ] || fail "one dump, one line"
card=$(sed -n 's/.*"seat":0,[^[]*"hand":\[{"token":"\([^"]*\)".*/\1/p' "$data/look.out")
[ -n "$card" ] || fail "the person holds cards after the deal"

# a tap selects it; the script's end ends the run, before the 5 s a headless run lasts by default
cat >"$data/play.txt" <<EOF
# a whole game would start here
wait turn
tap $card   # the first card of the row
dump
screenshot $data/shot.png
EOF
"$bin" "${game[@]}" --script "$data/play.txt" --dump-state >"$data/play.out"
grep -q "\"token\":\"$card\"[^}]*\"selected\":true" "$data/play.out" || fail "the tap selects $card"
[ -s "$data/shot.png" ] || fail "the script's screenshot is written"
[ "$(wc -l <"$data/play.out")" -eq 2 ] || fail "the script's dump and the final --dump-state"

expect4() {  # expect4 WHAT FILE PATTERN [options...]
  local what=$1 file=$2 pattern=$3
  shift 3
  set +e
  "$bin" "${game[@]}" --script "$file" "$@" >/dev/null 2>"$data/err"
  local code=$?
  set -e
  [ $code -eq 4 ] || fail "$what exits 4, got $code"
  grep -q -- "$pattern" "$data/err" || fail "$what is reported as '$pattern': $(cat "$data/err")"
}
printf 'wait 1\n\njump\n' >"$data/bad.txt"
expect4 "an unknown command" "$data/bad.txt" '^script:3: comando sconosciuto'
printf 'wait 20\ntap col 4\n' >"$data/nocol.txt"
expect4 "a column that is not there" "$data/nocol.txt" '^script:2: la colonna 4'
printf 'wait 3\nwait 30\n' >"$data/long.txt"
expect4 "a script longer than --run-for" "$data/long.txt" '^script:2: .*--run-for' --run-for 4
expect4 "a script that cannot be read" "$data/none.txt" 'script'
echo "script_cli: ok"
