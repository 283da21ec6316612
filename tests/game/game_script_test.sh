#!/usr/bin/env bash
# The whole scripted game through the real program: it ends with status 0, the person's win is
# counted in the statistics file, and every screenshot of the script is written.
set -euo pipefail
bin=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
"$bin" --headless --scene Game --players 2 --seed 1 --data-dir "$work/data" --script "$script" >dumps.txt ||
  fail "the script did not play through (status $?)"
[ "$(wc -l <dumps.txt)" -eq 6 ] || fail "six dumps"
[ "$(cat data/stati2)" = "$(printf '2\n1\n0\n0\n0')" ] || fail "stati2 counts two games started and one won"
for n in 01-dealt 02-opening 03-exchange 04-refused 05-won; do
  [ -s "shot-$n.png" ] || fail "screenshot $n"
done
echo "game_script: ok"
