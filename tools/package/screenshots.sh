#!/usr/bin/env bash
# The software centre's screenshots (tools/package/screenshots/, named in the metainfo), taken by the
# game's own --screenshot, headless, at 1280 x 720: the menu, a four-player game, the end of a game.
#   bash tools/package/screenshots.sh [BUILD] [--lang it|en]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
lang=${3:-it}
out=tools/package/screenshots
mkdir -p "$out"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
run() { SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/scala40" --headless --lang "$lang" --screen-width 1280 --screen-height 720 \
          --data-dir "$(mktemp -d -p "$work")" "$@" >/dev/null; }
printf 'wait 1\ntap ui BtnAccettaPrivacy\nwait 0.5\n' >"$work/menu.s40"
run --script "$work/menu.s40" --screenshot "$out/menu.png"
run --showcase --run-for 3 --screenshot "$out/game.png"
# the scripted whole game up to its end-of-game panel
{ sed '/^wait panel/q' tests/game/scripts/whole-game.s40; echo "wait 2"; } >"$work/end.s40"
run --scene Game --players 2 --seed 1 --script "$work/end.s40" --screenshot "$out/end.png"
ls -l "$out"
