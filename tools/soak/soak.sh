#!/usr/bin/env bash
# Soak run of the computer's play: seeded self-played games across all cores, every move checked by
# the game's own self-play harness (scala40 --headless --autoplay), in a release build and a few in a
# sanitizer build. Prints games, crashes, hangs, invariant failures, games ended by an empty stock,
# win share per seat, turns per game (median, p99, max) and the wall time.
#
#   bash tools/soak/soak.sh [--release DIR] [--sanitize DIR] [--four N] [--two N] [--sanitized N]
#                           [--chunk N] [--jobs N] [--seed S] [--keep DIR] [--model] [--level L]
#
# The games are played through the game scene, as a person sees them (--autoplay --animate); with
# --model on the value model alone (--autoplay), which plays the same games a few hundred times faster.
# --level L: the computer's level at every seat (Principiante when not given, as self-play).
# Defaults: build/ and build-asan/, 10000 four-player and 10000 two-player games, 500 of them again in
# the sanitizer build (half of each), chunks of 100 games (10 sanitized) per process, one job per core.
# A game that breaks an invariant, crashes or hangs is reported with its seed; its chunk goes on with
# the next seed. Reproduce one with: scala40 --headless --autoplay --players P --seed SEED --games 1
# (the seat that begins may differ from the soak's, which rotates it as the game does).
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
release="$root/build"
sanitize="$root/build-asan"
four=10000
two=10000
sanitized=500
chunk=100
schunk=10
jobs=$(nproc)
seed=1
keep=""
mode="--animate"
level=Principiante
timeout_rel=600   # seconds per chunk process; a chunk of 100 games takes a few seconds
timeout_san=1200

while [ $# -gt 0 ]; do
    case "$1" in
    --release) release=$2; shift ;;
    --sanitize) sanitize=$2; shift ;;
    --four) four=$2; shift ;;
    --two) two=$2; shift ;;
    --sanitized) sanitized=$2; shift ;;
    --chunk) chunk=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --seed) seed=$2; shift ;;
    --keep) keep=$2; shift ;;
    --model) mode="" ;;
    --level) level=$2; shift ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

builds="$release"
[ "$sanitized" -gt 0 ] && builds="$builds $sanitize"
for b in $builds; do
    if [ ! -x "$b/scala40" ]; then echo "soak: no $b/scala40 (build it first)" >&2; exit 2; fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/scala40-soak-XXXXXX")
trap '[ -z "$keep" ] && rm -rf "$work"' EXIT

# One unit: a build, a number of players, the first seed and the count of games. Runs the games in
# one process and, after a failure, the rest of them from the seed after the failing game.
run_unit() {
    local kind=$1 bin=$2 players=$3 first=$4 count=$5 limit=$6
    local id="$kind-$players-$first"
    local out="$work/$id.jsonl" events="$work/$id.events" data="$work/data-$id"
    mkdir -p "$data"
    : >"$out"
    : >"$events"
    while [ "$count" -gt 0 ]; do
        local part="$work/$id.part" err="$work/$id.err"
        ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} LSAN_OPTIONS=suppressions=$root/tools/lsan.supp \
            timeout "$limit" "$bin" --headless --autoplay $mode --level "$level" --players "$players" --games "$count" --seed "$first" \
            --data-dir "$data" >"$part" 2>"$err"
        local status=$?
        local done
        done=$(grep -c '^{' "$part")
        grep '^{' "$part" | sed "s/^/$kind /" >>"$out"
        [ "$status" = 0 ] && break
        local bad=$((first + done))
        if [ "$status" = 124 ]; then
            echo "hang $kind $players $bad the process ran past ${limit}s" >>"$events"
        elif [ "$status" = 5 ] && grep -q -e 'has not ended' -e 'stalled' -e 'never showed' "$err"; then
            echo "hang $kind $players $bad $(head -1 "$err")" >>"$events"
        elif [ "$status" = 5 ]; then
            echo "invariant $kind $players $bad $(head -1 "$err")" >>"$events"
        else
            echo "crash $kind $players $bad status $status $(grep -m1 -e ERROR -e 'runtime error' "$err")" >>"$events"
        fi
        [ -n "$keep" ] && cp "$err" "$work/$id-$bad.stderr"
        first=$((bad + 1))
        count=$((count - done - 1))
    done
    rm -rf "$data"
}
export -f run_unit
export work root keep mode level

units="$work/units"
: >"$units"
add_units() {  # kind bin players total chunk base limit
    local kind=$1 bin=$2 players=$3 total=$4 size=$5 base=$6 limit=$7 n=0
    while [ "$n" -lt "$total" ]; do
        local c=$((total - n < size ? total - n : size))
        echo "$kind $bin $players $((base + n)) $c $limit" >>"$units"
        n=$((n + c))
    done
}
add_units rel "$release/scala40" 4 "$four" "$chunk" "$seed" "$timeout_rel"
add_units rel "$release/scala40" 2 "$two" "$chunk" "$seed" "$timeout_rel"
if [ "$sanitized" -gt 0 ]; then
    add_units asan "$sanitize/scala40" 4 $((sanitized / 2)) "$schunk" "$seed" "$timeout_san"
    add_units asan "$sanitize/scala40" 2 $((sanitized - sanitized / 2)) "$schunk" "$seed" "$timeout_san"
fi

start=$(date +%s.%N)
# the sanitized units first: they are the longest
sort -r "$units" | xargs -P "$jobs" -L 1 bash -c 'run_unit "$@"' _
end=$(date +%s.%N)

cat "$work"/*.jsonl >"$work/all.txt" 2>/dev/null
cat "$work"/*.events >"$work/events.txt" 2>/dev/null

echo "soak: $jobs jobs, wall time $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s"
for kind in rel asan; do
    for players in 4 2; do
        lines=$(grep "^$kind {\"seed\":[0-9]*,\"players\":$players," "$work/all.txt")
        games=$(printf '%s' "$lines" | grep -c .)
        [ "$games" = 0 ] && [ "$kind" = asan ] && [ "$sanitized" = 0 ] && continue
        crashes=$(grep -c "^crash $kind $players " "$work/events.txt")
        hangs=$(grep -c "^hang $kind $players " "$work/events.txt")
        broken=$(grep -c "^invariant $kind $players " "$work/events.txt")
        label=$([ "$kind" = rel ] && echo release || echo sanitizer)
        echo
        echo "$label build, $players players: games $games, crashes $crashes, hangs $hangs, invariant failures $broken"
        [ "$games" = 0 ] && continue
        printf '%s\n' "$lines" | awk -v players="$players" '
            {
                match($0, /"winner":[a-z0-9]+/); w = substr($0, RSTART + 9, RLENGTH - 9)
                if (w == "null") stock++; else win[w]++
                match($0, /"turns":\[[0-9,]+\]/); t = substr($0, RSTART + 9, RLENGTH - 10)
                n = split(t, a, ","); sum = 0; for (i = 1; i <= n; i++) sum += a[i]
                print sum > "/dev/stderr"
                games++
            }
            END {
                printf "  ended by an empty stock: %d (%.1f%%)\n", stock, 100 * stock / games
                printf "  win share per seat:"
                split(players == 4 ? "0 1 2 3" : "0 2", seats, " ")
                for (i = 1; i <= length(seats); i++) printf " seat %s %.1f%%", seats[i], 100 * win[seats[i]] / games
                printf "\n"
            }' 2>"$work/turns.txt"
        sort -n "$work/turns.txt" | awk '
            { v[NR] = $1 }
            END {
                p99 = int(NR * 0.99 + 0.999999); if (p99 < 1) p99 = 1
                printf "  turns per game: median %d, p99 %d, max %d\n", v[int((NR + 1) / 2)], v[p99], v[NR]
            }'
    done
done
if [ -s "$work/events.txt" ]; then
    echo
    echo "failures (kind build players seed what):"
    sort "$work/events.txt" | cut -c1-400
fi
[ -n "$keep" ] && mkdir -p "$keep" && cp "$work"/all.txt "$work"/events.txt "$keep"/ && echo "kept in $keep"
[ ! -s "$work/events.txt" ]
