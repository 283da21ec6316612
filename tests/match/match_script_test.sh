#!/usr/bin/env bash
# The scripted match through the real program: two hands closed in hand by the person, the
# opponent out, the match won; the sheet in the dumps, the match counted in statiPunti2 and no single
# game in stati2.
set -euo pipefail
bin=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
mkdir data
printf 'scala40-prefs 1\ni matchMode=1\ni matchLimit=101\ni numPlayer=2\nend\n' >data/prefs.txt
"$bin" --headless --scene Game --players 2 --seed 1 --data-dir "$work/data" --script "$script" >dumps.txt ||
  fail "the script did not play through (status $?)"
[ "$(wc -l <dumps.txt)" -eq 2 ] || fail "two dumps"
first=$(sed -n 1p dumps.txt)
last=$(sed -n 2p dumps.txt)
echo "$first" | grep -q '"match":{"limit":101,"hands":\[{"closer":0,"doubled":true,"points":\[0,0,88,0\]}\],"totals":\[0,0,88,0\],"outAfterHand":\[0,0,0,0\],"over":false,"winner":-1}' ||
  fail "hand 1: the opponent's 44 points doubled: $first"
echo "$first" | grep -q '"houseRules":15' || fail "the federation's rules in force"
echo "$last" | grep -q '"over":true,"winner":0}' || fail "the match won by the person: $last"
echo "$last" | grep -q '"outAfterHand":\[0,0,2,0\]' || fail "the opponent out after hand 2: $last"
# the opponent by the name its plate shows
north=$(echo "$first" | sed -n 's/.*"seat":2,"name":"\([^"]*\)".*/\1/p')
[ -n "$north" ] || fail "the opponent's name in the story: $first"
echo "$first" | grep -qF '"panel":{"title":"Mano 1: hai chiuso in mano","won":"Tu: chiude, totale 0","lost":"'"$north"': 88, totale 88"' ||
  fail "the hand's panel: $first"
echo "$last" | grep -q '"panel":{"title":"Partita a punti: hai vinto!"' || fail "the end of the match on the panel"
[ "$(cat data/statiPunti2)" = "$(printf '1\n1\n0\n0\n0')" ] || fail "statiPunti2 counts one match started and won"
[ ! -e data/stati2 ] || [ "$(head -1 data/stati2)" = 0 ] || fail "no single game counted: $(cat data/stati2)"
for n in hand-1 won; do [ -s "match-$n.png" ] || fail "screenshot $n"; done
echo "match_script: ok"
