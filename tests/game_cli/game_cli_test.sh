#!/usr/bin/env bash
# --scene Game: the menu's defaults are written first, the deal runs on the virtual clock, and the
# state dump says what the table shows.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
has() { grep -qF -- "$2" "$1" || fail "$3 (no '$2' in $1)"; }

# a setting the person has changed must survive the defaults
printf 'scala40-prefs 1\ni audioState=0\nend\n' >"$data/prefs.txt"
"$bin" --headless --scene Game --players 4 --seed 8 --data-dir "$data" --run-for 34.7 --dump-state >"$data/four"
has "$data/prefs.txt" 'i audioState=0' "an existing setting is kept"
has "$data/prefs.txt" 's cardSize=cards' "the card size default is written"
has "$data/prefs.txt" 'i selectedCardsColor=0' "the card colour default is written"
has "$data/prefs.txt" 'i numPlayer=4' "--players is stored"
has "$data/prefs.txt" 'i idxCurrPl=0' "the first turn is stored"
has "$data/four" '"scene":"Game"' "the game scene is dumped"
has "$data/four" '"numeroPl":4' "four players"
has "$data/four" '"gameStarted":true' "the deal is over at 34.7 s"
has "$data/four" '"stock":{"count":55,' "55 cards left"

has "$data/four" '"stats":{"started":1,"won":0,"lost":0,"interrupted":1}' "the deal counts a game started"
# the same seed in a fresh folder deals the same game (in the old one the count of games goes on)
mkdir "$data/fresh"
printf 'scala40-prefs 1\ni audioState=0\nend\n' >"$data/fresh/prefs.txt"
"$bin" --headless --scene Game --players 4 --seed 8 --data-dir "$data/fresh" --run-for 34.7 --dump-state >"$data/again"
cmp -s "$data/four" "$data/again" || fail "the same seed gives the same deal"

"$bin" --headless --scene Game --players 2 --seed 8 --data-dir "$data" --run-for 19 --dump-state >"$data/two"
has "$data/prefs.txt" 'i numPlayer=2' "--players 2 replaces 4"
has "$data/two" '"numeroPl":2' "two players"
has "$data/two" '"gameStarted":false' "the deal is not over at 19 s"
has "$data/two" '"idxCurrPl":0' "but seat 0 has the turn"

"$bin" --headless --scene Game --players 2 --seed 8 --data-dir "$data" --run-for 20 --screenshot "$data/two.png" \
  --screen-width 1280 --screen-height 720 >/dev/null
[ -s "$data/two.png" ] || fail "a screenshot of the game scene is written"
echo "game_cli: ok"
