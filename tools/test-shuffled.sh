#!/usr/bin/env bash
# Runs every GoogleTest program of a build folder whole, in shuffled order with the seeds 1, 2 and 3:
# ctest runs each test in a process of its own, which hides a test that leans on what another left
# behind. The programs run side by side; nothing is printed unless a run fails.
# Usage: tools/test-shuffled.sh BUILD_DIR [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?uso: tools/test-shuffled.sh CARTELLA_DI_BUILD [LAVORI]}" && pwd)
jobs=${2:-$(nproc)}
seeds=(1 2 3)

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
case "${LSAN_OPTIONS:-}" in
  *suppressions=*) ;;
  *) export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" ;;
esac

# the programs ctest knows as GoogleTest ones (each listed once per test, with --gtest_filter)
mapfile -t programs < <(ctest --test-dir "$build" -N -V 2>/dev/null |
  sed -nE 's/^[0-9]+: Test command: ([^ ]+) "--gtest_filter=.*/\1/p' | sort -u)
if [ ${#programs[@]} -eq 0 ]; then
  echo "test-shuffled: nessun programma di test in $build" >&2
  exit 1
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# one program with one seed; its output kept, and a file marking the failure
run() {
  local program=$1 seed=$2
  local log="$logs/$(basename "$program").$seed"
  # in the program's own folder, as ctest runs it
  if ! (cd "$(dirname "$program")" && "$program" --gtest_shuffle --gtest_random_seed="$seed") >"$log" 2>&1; then
    touch "$log.failed"
  fi
}

for program in "${programs[@]}"; do
  for seed in "${seeds[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run "$program" "$seed" &
  done
done
wait

failed=0
for mark in "$logs"/*.failed; do
  [ -e "$mark" ] || continue
  log=${mark%.failed}
  failed=$((failed + 1))
  echo "---- $(basename "${log%.*}") --gtest_shuffle --gtest_random_seed=${log##*.}" >&2
  # the failures gtest lists, else the end of the output (a crash, a sanitizer's report)
  if grep -q '^\[  FAILED  \]' "$log"; then
    grep -E '^\[  FAILED  \]|Failure|Expected|Which is|Value of|Actual' "$log" | head -n 60 >&2
  else
    tail -n 60 "$log" >&2
  fi
done
if [ "$failed" -gt 0 ]; then
  echo "test-shuffled: $failed esecuzioni non sono passate." >&2
  exit 1
fi
