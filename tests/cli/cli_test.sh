#!/usr/bin/env bash
# End-to-end checks of the scala40 program: help, version, bad options, no display or one that does
# not answer, refused writes, stale temporaries, headless runs.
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

# A display that is named but answers nothing: SDL would fall back to its off-screen driver and run an
# invisible game for ever. It must be refused like no display at all.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
set +e
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:$free timeout 30 "$bin" --data-dir "$data" 2>"$data/err"; code=$?
set -e
[ $code -eq 3 ] || fail "an unreachable display exits 3, got $code"
grep -q 'nessuno schermo' "$data/err" || fail "an unreachable display is explained"

# Writes refused by a file size limit: the run goes on, says so once, and leaves no temporary file.
# (stderr through a pipe: the limit would stop the log's own writes to a file.)
mkdir "$data/fsize"
set +e
out=$(bash -c 'set -o pipefail; (ulimit -f 0; exec "$@") 2>&1 | cat' bash \
    "$bin" --headless --data-dir "$data/fsize" --scene Game --players 4 --run-for 0.5 --log); code=$?
set -e
[ $code -eq 0 ] || fail "a refused write is survived, got exit $code"
[ "$(grep -c 'changes hold for this run only' <<<"$out")" -eq 1 ] || fail "a refused write is logged once"
# (the data folder's lock file is no write of data: an empty file, kept on purpose)
left=$(ls -A "$data/fsize" | grep -vx 'scala40.lock' || true)
[ -z "$left" ] || fail "a refused write leaves nothing behind: $left"
# without --log the person is still told, once for the settings and once for the game's files
set +e
out=$(bash -c 'set -o pipefail; (ulimit -f 0; exec "$@") 2>&1 | cat' bash \
    "$bin" --headless --data-dir "$data/fsize" --scene Game --players 4 --run-for 30); code=$?
set -e
[ $code -eq 0 ] || fail "a refused write is survived without the log, got exit $code"
[ "$(grep -c '^scala40: prefs: .*changes hold for this run only' <<<"$out")" -eq 1 ] || fail "the settings: told once: $out"
[ "$(grep -c '^scala40: files: .*hold for this run only' <<<"$out")" -eq 1 ] || fail "the game's files: told once: $out"

# Temporaries of writes a killed run left behind go at the next start; nothing else does.
mkdir -p "$data/stale/files"
touch -d '1 hour ago' "$data/stale/.prefs.txt.tmp-Ab12Cd" "$data/stale/.stati2.tmp-xY9zQ1" \
    "$data/stale/files/.partita.sav.tmp-Qq1234" "$data/stale/keep.tmp-Ab12Cd" "$data/stale/.notes.tmp-Ab12Cd"
"$bin" --headless --data-dir "$data/stale" --run-for 0.1
left=$(cd "$data/stale" && find . -name '.*.tmp-*' | sort | tr '\n' ' ')
[ "$left" = "./.notes.tmp-Ab12Cd " ] || fail "the game's stale temporaries are removed, another program's kept: $left"
[ -e "$data/stale/keep.tmp-Ab12Cd" ] || fail "a file that only looks like one is kept"

# Self-play given no folder works in one of its own: it needs no HOME, writes nothing in HOME (it once
# wrote the menu's defaults in the person's settings) and leaves nothing in the temporary folder.
mkdir "$data/home" "$data/tmp"
for home in unset set; do
  if [ $home = unset ]; then homeenv=(-u HOME); else homeenv=(HOME="$data/home"); fi
  env -u SCALA40_DATA_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME "${homeenv[@]}" TMPDIR="$data/tmp" \
      "$bin" --headless --autoplay --games 1 --seed 1 >"$data/auto-$home" 2>"$data/err" ||
      fail "self-play with HOME $home: $(cat "$data/err")"
done
[ "$(wc -l <"$data/auto-unset")" -eq 1 ] || fail "self-play without HOME plays its game"
cmp -s "$data/auto-unset" "$data/auto-set" || fail "self-play plays the same with and without HOME"
[ -z "$(ls -A "$data/home")" ] || fail "self-play wrote in HOME: $(find "$data/home")"
[ -z "$(ls -A "$data/tmp")" ] || fail "self-play left its folder behind: $(ls -A "$data/tmp")"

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
