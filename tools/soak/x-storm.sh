#!/usr/bin/env bash
# An X input storm of clicks, drags, keys and resizes on the game's window, mid-game, under a virtual
# X server with no window manager (see x_storm.py for what it sends and when it fails).
#
#   bash tools/soak/x-storm.sh [--build DIR] [--events N] [--seed S] [--players 2|4] [--deal N]
#                              [--gap SECONDS] [--keep DIR]
#
# Defaults: build-asan/, 3000 events, seed 1, four players. Exits 77 without xvfb-run, xauth or
# xdotool, 1 when the storm finds a fault.
set -u
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xdotool xauth python3; do
  command -v "$tool" >/dev/null || { echo "x-storm: $tool is missing, skipped"; exit 77; }
done
exec xvfb-run -a -s '-screen 0 1280x720x24' python3 "$here/x_storm.py" "$@"
