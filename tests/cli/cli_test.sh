#!/usr/bin/env bash
# End-to-end checks of the scala40 program: help, version, bad options, no display, headless runs.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" --help | grep -q -- '--data-dir' || fail "--help lists the options"
"$bin" --version | grep -q '^scala40 ' || fail "--version"

set +e
"$bin" --players 3 2>"$data/err"; code=$?
set -e
[ $code -eq 2 ] || fail "a bad option exits 2, got $code"
grep -q 'players' "$data/err" || fail "a bad option is named"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$data" 2>"$data/err"; code=$?
set -e
[ $code -eq 3 ] || fail "no display exits 3, got $code"
grep -q 'nessuno schermo' "$data/err" || fail "no display is explained"
grep -q -- '--headless' "$data/err" || fail "no display suggests --headless"

"$bin" --headless --data-dir "$data" --run-for 1 --dump-state --seed 3 >"$data/out1"
"$bin" --headless --data-dir "$data" --run-for 1 --dump-state --seed 3 >"$data/out2"
grep -q '"scene":"MainMenu"' "$data/out1" || fail "headless opens the menu"
cmp -s "$data/out1" "$data/out2" || fail "the same seed gives the same state"

"$bin" --headless --data-dir "$data" --run-for 0.5 --screenshot "$data/shot.png" --screen-width 1024 --screen-height 768
[ -s "$data/shot.png" ] || fail "a headless screenshot is written"
if command -v /usr/bin/identify >/dev/null; then
  /usr/bin/identify "$data/shot.png" | grep -q '1024x768' || fail "the screenshot has the screen's size"
fi

set +e
"$bin" --headless --data-dir "$data" --run-for 0.1 --screenshot "$data/no/such/dir/x.png" 2>"$data/err"; code=$?
set -e
[ $code -ne 0 ] || fail "an unwritable screenshot is an error"
echo "cli: ok"
