#!/usr/bin/env bash
# Hostile-input probes: feeds the game and the rules tool of a build folder the files, environments and
# input lines that once made them hang, die or echo raw bytes, each under a timeout and a memory cap,
# and prints one table row per probe: probe, outcome, time, peak memory (kB, when /usr/bin/time exists).
#   tools/probe/hostile.sh BUILD_DIR
# Every run uses a temporary data folder; nothing of the person's own settings is touched.
set -u
build=${1:?usage: hostile.sh BUILD_DIR}
game="$build/scala40"
rules="$build/tools/rules/scala40-rules"
[ -x "$game" ] || { echo "no $game" >&2; exit 2; }
[ -x "$rules" ] || { echo "no $rules" >&2; exit 2; }
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
limit=10          # seconds a probe may take before it counts as a hang
mem_mb=3072       # memory a probe may take before it is stopped

timer=""
[ -x /usr/bin/time ] && timer=/usr/bin/time
# A sanitizer build reserves a huge address space, so cap its resident size instead of ulimit -v.
if grep -qa __asan_init "$game"; then
    asan=1
    export ASAN_OPTIONS="hard_rss_limit_mb=$mem_mb:allocator_may_return_null=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
else
    asan=0
fi
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

printf '%-22s %-44s %8s %10s\n' probe outcome seconds peak_kB
printf '%-22s %-44s %8s %10s\n' ----- ------- ------- -------

# run NAME CMD...: runs CMD with the limits; sets rc, secs, mem; output in $work/NAME.out / .err
run() {
    local name=$1
    shift
    local t0 t1
    t0=$(date +%s.%N)
    (
        [ $asan = 0 ] && ulimit -v $((mem_mb * 1024))
        if [ -n "$timer" ]; then
            exec "$timer" -f %M -o "$work/$name.mem" timeout -k 2 $limit "$@"
        else
            exec timeout -k 2 $limit "$@"
        fi
    ) >"$work/$name.out" 2>"$work/$name.err" </dev/null
    rc=$?
    t1=$(date +%s.%N)
    secs=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
    mem=-
    [ -s "$work/$name.mem" ] && mem=$(tail -n 1 "$work/$name.mem")
}

# how the run ended, when nothing more particular is to be said
ended() {
    case $rc in
    0) echo "exit 0" ;;
    124 | 137) echo "HANG (killed after ${limit}s)" ;;
    *)
        if grep -q 'bad_alloc\|out of memory\|hard rss limit' "$work/$1.err" 2>/dev/null; then
            echo "DIED out of memory (rc $rc)"
        elif [ $rc -gt 128 ]; then
            echo "DIED signal $((rc - 128))"
        else
            echo "exit $rc"
        fi
        ;;
    esac
}

row() { printf '%-22s %-44s %8s %10s\n' "$1" "$2" "$secs" "$mem"; }

fresh() {
    local d="$work/d-$1"
    mkdir -p "$d"
    echo "$d"
}

headless() { "$game" --headless --run-for 0.5 --seed 1 "$@"; }

# --- settings paths that are not regular files
for kind in fifo zero urandom sparse; do
    d=$(fresh "$kind")
    case $kind in
    fifo) mkfifo "$d/prefs.txt" ;;
    zero) ln -s /dev/zero "$d/prefs.txt" ;;
    urandom) ln -s /dev/urandom "$d/prefs.txt" ;;
    sparse) truncate -s 8G "$d/prefs.txt" ;;
    esac
    run "prefs-$kind" "$game" --headless --run-for 0.5 --data-dir "$d"
    out=$(ended "prefs-$kind")
    [ $rc = 0 ] && [ -e "$d/prefs.txt.bad" ] && out="exit 0, set aside as .bad"
    row "prefs-$kind" "$out"
    rm -f "$d/prefs.txt" "$d/prefs.txt.bad"
done

# --- a settings file with one bad line among good ones
for kind in badline crlf; do
    d=$(fresh "$kind")
    if [ $kind = badline ]; then
        printf 'scala40-prefs 1\ni audioState=0\ni tipoOrder=+4\ns cardSize=cards\nend\n' >"$d/prefs.txt"
    else
        printf 'scala40-prefs 1\r\ni audioState=0\r\ns cardSize=cards\r\nend\r\n' >"$d/prefs.txt"
    fi
    run "prefs-$kind" "$game" --headless --run-for 0.5 --data-dir "$d" --scene Game --players 2
    out=$(ended "prefs-$kind")
    if [ $rc = 0 ]; then
        if grep -q '^i audioState=0$' "$d/prefs.txt" 2>/dev/null; then out="exit 0, good lines kept"; else out="exit 0, ALL SETTINGS LOST"; fi
        [ -e "$d/prefs.txt.bad" ] && out="$out, .bad"
    fi
    row "prefs-$kind" "$out"
done

# --- writes the system refuses
d=$(fresh fsize)
# stderr through a pipe: the limit would stop the log's own writes to a file
run prefs-ulimit-f0 bash -c 'set -o pipefail; (ulimit -f 0; exec "$@") 2>&1 | cat' bash "$game" --headless --run-for 0.5 --data-dir "$d" --scene Game --players 4 --log
out=$(ended prefs-ulimit-f0)
if [ $rc = 0 ]; then
    grep -q 'this run only' "$work/prefs-ulimit-f0.out" && out="exit 0, logged"
fi
left=$(find "$d" -name '.*.tmp-*' | wc -l)
row prefs-ulimit-f0 "$out, $left temp left"

# --- temporaries of interrupted writes
d=$(fresh stale)
mkdir -p "$d/files"
head -c 5000000 /dev/zero >"$d/.prefs.txt.tmp-Ab12Cd"
: >"$d/.stati2.tmp-xY9zQ1"
: >"$d/files/.save.tmp-Qq1234"
: >"$d/keep.tmp-Ab12Cd"                # not a name the game makes
touch -d '1 hour ago' "$d/.prefs.txt.tmp-Ab12Cd" "$d/.stati2.tmp-xY9zQ1" "$d/files/.save.tmp-Qq1234"
run stale-temps "$game" --headless --run-for 0.5 --data-dir "$d"
left=$(find "$d" -name '.*.tmp-*' | wc -l)
kept=no
[ -e "$d/keep.tmp-Ab12Cd" ] && kept=yes
row stale-temps "$(ended stale-temps), $left stale left, other kept: $kept"

# --- text from files in the log
d=$(fresh forge)
printf 'scala40-prefs 1\ns cardSize=x\\nFORGED line \\x1b[31mred\nend\n' >"$d/prefs.txt"
run log-forged "$game" --headless --run-for 0.5 --data-dir "$d" --scene Game --players 2 --log
out=$(ended log-forged)
grep -q '^FORGED' "$work/log-forged.err" && out="$out, FORGED LINE"
grep -q $'\x1b' "$work/log-forged.err" && out="$out, RAW ESC"
row log-forged "$out"

d=$(fresh hugelog)
{
    printf 'scala40-prefs 1\ns cardSize='
    head -c 1000000 /dev/zero | tr '\0' 'x'
    printf '\nend\n'
} >"$d/prefs.txt"
run log-huge-value "$game" --headless --run-for 0.5 --data-dir "$d" --scene Game --players 2 --log
row log-huge-value "$(ended log-huge-value), log $(wc -c <"$work/log-huge-value.err") bytes"

# --- settings writes per four-player start
if command -v strace >/dev/null; then
    d=$(fresh writes)
    # LeakSanitizer cannot run under ptrace; leaks are the windowed probe's business
    run prefs-writes env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
        strace -f -qq -e trace=rename,renameat,renameat2 -o "$work/writes.trace" \
        "$game" --headless --run-for 1 --data-dir "$d" --scene Game --players 4
    row prefs-writes "$(ended prefs-writes), $(grep -c 'prefs.txt"' "$work/writes.trace") rewrites"
fi

# --- a display that is set but reaches no server
d=$(fresh display)
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
run display-unreachable env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:$free "$game" --data-dir "$d"
out=$(ended display-unreachable)
grep -q 'nessuno schermo' "$work/display-unreachable.err" && out="$out, explained"
row display-unreachable "$out"

# --- a window run under the sanitizers: only a real leak may fail it
if [ $asan = 1 ] && command -v xvfb-run >/dev/null; then
    d=$(fresh window)
    run asan-window xvfb-run -a -s '-screen 0 1280x720x24' "$game" --data-dir "$d" --run-for 2
    out=$(ended asan-window)
    grep -q 'LeakSanitizer' "$work/asan-window.err" && out="$out, leak report"
    row asan-window "$out"
fi

# --- the rules tool
# 60 cards in a shuffled order (two packs and the jokers): a split of these ran for hours
cards60="Ad Jb 10a Kd.1 Ja 2d.1 8b 9b.1 5a Jc 8c 10c.1 Kc Kc.1 4b.1 Qc.1 Aa.1 Ka.1 X.1 4b 2b 8c.1 5d Ab.1 Qb 10b X6.1 9c.1 6a 6d.1"
cards60="$cards60 5c.1 Jc.1 Jd.1 5c 2c.1 Kb 4d 6c Qc Qd 7b 3d.1 2b.1 10b.1 X6 7d Kd 9b 9d 8a 10a.1 8d 4c.1 Qa 7a 3d 10c 2a.1 4d.1 Qb.1"

rules_probe() {  # NAME: feeds $work/NAME.in to the tool
    run "$1" sh -c 'exec "$1" <"$2"' sh "$rules" "$work/$1.in"
}

printf 'meld 7a \033[31mZZ\001\n' >"$work/rules-ctl.in"
rules_probe rules-ctl
out=$(ended rules-ctl)
grep -q $'\x1b' "$work/rules-ctl.out" && out="$out, RAW ESC echoed"
row rules-ctl "$out"

{ printf 'meld 7a '; head -c 5000000 /dev/zero | tr '\0' 'Z'; printf '\n'; } >"$work/rules-bigtoken.in"
rules_probe rules-bigtoken
row rules-bigtoken "$(ended rules-bigtoken), answer $(wc -c <"$work/rules-bigtoken.out") bytes"

printf 'meld 7a 7b X\000 8a\n' >"$work/rules-nul.in"
rules_probe rules-nul
row rules-nul "$(ended rules-nul), answer: $(head -c 40 "$work/rules-nul.out" | tr -d '\n' | tr -c '[:print:]' '?')"

{ printf 'meld'; yes ' 7a' | head -n 2000000 | tr -d '\n'; printf '\n'; } >"$work/rules-longline.in"
rules_probe rules-longline
row rules-longline "$(ended rules-longline), answer: $(head -c 40 "$work/rules-longline.out" | tr -d '\n')"

for q in split auto; do
    echo "$q closed $cards60" >"$work/rules-$q-60.in"
    rules_probe "rules-$q-60"
    row "rules-$q-60" "$(ended "rules-$q-60"), answer: $(head -c 30 "$work/rules-$q-60.out" | tr -d '\n')"
done
