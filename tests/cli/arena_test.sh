#!/usr/bin/env bash
# scala40 --arena: a few deals of each table size; the report, the progress and the same figures for
# the same seed whatever the number of threads.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for players in 2 4; do
    "$bin" --arena esperto principiante --players $players --deals 4 --seed 9 --threads 2 >"$work/a" 2>"$work/err" ||
        fail "the arena of $players ended with $?"
    grep -q "^arena Esperto vs Principiante, $players players, 4 deals x $players seatings = $((4 * players)) games, seed 9" "$work/a" ||
        fail "the arena's first line: $(head -1 "$work/a")"
    grep -q '^win share of Esperto: .*95% interval' "$work/a" || fail "the win share"
    grep -q '^points left, mean a game: Esperto' "$work/a" || fail "the points left"
    grep -q '^turn time of Principiante: median' "$work/a" || fail "the turn times"
    grep -q '4/4 deals (100%)' "$work/err" || fail "the progress"
    "$bin" --arena esperto principiante --players $players --deals 4 --seed 9 --threads 1 >"$work/b" 2>/dev/null
    diff <(grep -v 'turn time' "$work/a") <(grep -v 'turn time' "$work/b") || fail "one thread gives other figures"
done
for players in 2 4; do
    "$bin" --arena esperto principiante --match 101 --players $players --deals 3 --seed 4 >"$work/m" 2>/dev/null ||
        fail "the match arena of $players ended with $?"
    grep -q "^arena Esperto vs Principiante, $players players, 3 matches to 101 x $players seatings = $((3 * players)) matches, [0-9]* hands, seed 4" "$work/m" ||
        fail "the match arena's first line: $(head -1 "$work/m")"
    grep -q '^points at the end of the match, mean a game: Esperto' "$work/m" || fail "the match's points"
done
echo "arena: ok"
