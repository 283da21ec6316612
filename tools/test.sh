#!/usr/bin/env bash
# Installs what is missing, builds everything with the address and undefined-behaviour sanitizers,
# runs every test (one a process, then each program whole in shuffled orders), then the fuzzer for a
# short while. Needs no display and no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

jobs=$(nproc)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSCALA40_SANITIZE=ON -DSCALA40_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
# each test program whole, shuffled: a test that leans on another's leftovers shows here
bash tools/test-shuffled.sh build-asan "$jobs"
# 500 saved games mutated and resumed by the sanitizer build (a minute or two): silent unless one
# crashes, hangs, breaks an invariant or leaves a save that does not read.
if ! build-asan/tools/soak/scala40-save-mutants --bin build-asan/scala40 --count 500 --jobs "$jobs" --quiet; then
  echo "Un salvataggio alterato ha fatto fallire il gioco (vedi sopra)." >&2
  exit 1
fi

# The release build: the benchmarks must still build, and the program must start headless.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
./build/scala40 --headless --data-dir "$data" --run-for 2 --screenshot "$data/menu.png"
test -s "$data/menu.png"
# the .deb of the release build: cpack, lintian, unpacked in a clean root and run; the desktop files
ctest --test-dir build -L package --output-on-failure

# libFuzzer is chatty: keep its output in a file and show it only when it finds something.
fuzzlog=$(mktemp)
if ! bash fuzz/run.sh "${SCALA40_FUZZ_SECONDS:-30}" >"$fuzzlog" 2>&1; then
  tail -n 80 "$fuzzlog"
  echo "Il fuzzer ha trovato un errore." >&2
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$fuzzlog" || true
rm -f "$fuzzlog"
echo "Tutti i test sono passati."
