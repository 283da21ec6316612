#!/usr/bin/env bash
# A person's first evening with the game, in a window: the menu opens with the privacy banner, the
# banner is accepted, four players and the fastest speed are chosen, a game is dealt, the home control
# goes back to the menu, the table colour is changed, and after a restart the menu shows that colour
# with no banner. Every press is a real X pointer click at the place the program reports for the
# control ("ui NAME X Y" lines of --log).
set -euo pipefail
bin=$1
for tool in xvfb-run xdotool xauth; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

if [ -z "${SCALA40_X11_INNER:-}" ]; then
  # the virtual display, then this script again inside it
  export SCALA40_X11_INNER=1
  exec xvfb-run -a -s '-screen 0 1920x1080x24' bash "$0" "$bin"
fi

unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
# Mesa leaves a report the leak checker cannot be told about; the headless tests check for leaks.
# Last, so that the test command's detect_leaks=1 does not win: at the window's exit the checker itself
# can crash on the drivers' thread-local blocks ("Tracer caught signal 11").
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

data=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- last log lines:" >&2
  tail -n 30 "$data/log" >&2 || true
  exit 1
}

start() {  # start [options...]
  : >"$data/log"
  "$bin" --data-dir "$data/d" --log "$@" 2>"$data/log" &
  pid=$!
  win=$(timeout 60 xdotool search --sync --name '^Scala 40$' | head -n 1) || fail "no window"
}
stop() {
  kill -TERM "$pid"
  wait "$pid" || fail "the program ended badly: $?"
  pid=
}
# waits until the log has a line matching the pattern
await() {  # await PATTERN [SECONDS]
  local limit=$(( ${2:-30} * 10 ))
  for ((i = 0; i < limit; ++i)); do
    grep -qE "$1" "$data/log" && return 0
    sleep 0.1
  done
  fail "waited for '$1'"
}
# waits until the log has more lines matching the pattern than it had (a second menu, not the first)
await_more() {  # await_more PATTERN COUNT [SECONDS]
  local limit=$(( ${3:-30} * 10 ))
  for ((i = 0; i < limit; ++i)); do
    [ "$(grep -cE "$1" "$data/log")" -gt "$2" ] && return 0
    sleep 0.1
  done
  fail "waited for another '$1'"
}
# the last reported place of a control
at() { await "^ui $1 " 20; grep -E "^ui $1 " "$data/log" | tail -n 1 | cut -d' ' -f3-4; }
click() {  # click NAME
  local p
  p=$(at "$1")
  xdotool mousemove --window "$win" ${p% *} ${p#* }
  sleep 0.15
  xdotool click 1
  sleep 0.3
}
pref() { grep -E "^[is] $1=" "$data/d/prefs.txt" 2>/dev/null | tail -n 1 | cut -d= -f2; }
# a loaded machine may take a while to store a press: the value is awaited, not sampled once
has_pref() {  # has_pref NAME VALUE [SECONDS]
  local limit=$(( ${3:-15} * 10 ))
  for ((i = 0; i < limit; ++i)); do
    [ "$(pref "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

start --screen-width 1024 --screen-height 700
at BtnAccettaPrivacy >/dev/null  # the banner is up on a fresh installation
click BtnAccettaPrivacy
has_pref privacyPolicyAccepted 1 || fail "acceptance stored"
click BtnImpostazioni
click BtnVelocita_2
click BtnChiudiImpostazioni
click BtnGiocatori4
has_pref numPlayer 4 || fail "four players stored"
click BtnPlay
await '^PARTITA N' 10
# the desktop's advert comes up during the deal; a click closes it, and nothing else
await '^ads: video shown' 20
xdotool mousemove --window "$win" 512 350 click 1
await '^ads: video closed' 10
# the deal ends with the first turn
has_pref idxCurrPl 0 30 || fail "the deal gave the turn to the person"
click BtnHome
menus=$(grep -cE '^ui BtnPlay ' "$data/log")
click BtnAbbandonaSi
await_more '^ui BtnPlay ' "$menus" 20
click BtnPersonalizza
click BtnPersonalizza_table3
click BtnChiudiPersonalizza
has_pref selectedTableColor 3 || fail "table colour stored"
stop

# the restart: no banner, the wooden table, the window's size kept
start
await '^ui BtnPlay ' 20
sleep 0.5
grep -q '^ui BtnAccettaPrivacy' "$data/log" && fail "the banner is gone once accepted"
[ "$(pref selectedTableColor)" = 3 ] || fail "table colour kept"
read -r w h < <(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[ "$w" = 1024 ] && [ "$h" = 700 ] || fail "window size kept, got ${w}x$h"
if [ -x /usr/bin/import ]; then
  /usr/bin/import -window "$win" "$data/shot.png"
  # a point of bare table at the left edge: wood is warm (red above blue), felt green is not
  read -r r g b < <(/usr/bin/convert "$data/shot.png" -crop 1x1+8+350 -depth 8 txt:- |
                    sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p')
  [ "${r:-0}" -gt "${b:-0}" ] && [ "${r:-0}" -gt "${g:-0}" ] || fail "the menu shows the wooden table, got $r,$g,$b"
fi
stop

# a script played in a window acts once a frame and sleeps between frames, as the game does
printf 'wait 3\ndump\n' >"$data/wait.s40"
"$bin" --data-dir "$data/d" --log --scene Game --players 2 --script "$data/wait.s40" --run-for 5 \
  >/dev/null 2>"$data/log" || fail "the scripted run ended badly: $?"
loops=$(sed -n 's/^window: [0-9]* frames drawn of \([0-9]*\);.*/\1/p' "$data/log")
[ -n "$loops" ] && [ "$loops" -le 450 ] || fail "a scripted window spins: ${loops:-?} loops in 5 s"
echo "x11 menu flow: ok"
