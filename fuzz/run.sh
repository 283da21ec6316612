#!/bin/sh
# Builds the libFuzzer target of the rules engine (clang, build folder build-fuzz) if needed and runs
# it for SECONDS seconds (default 30). Findings go to build-fuzz/rules-fuzz-findings, the corpus to
# build-fuzz/rules-fuzz-corpus.
#   fuzz/run.sh [SECONDS] [extra libFuzzer options...]
set -eu
seconds=${1:-30}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DSCALA40_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
    cmake "$build" >/dev/null  # picks up folders added since the last configure
fi
cmake --build "$build" --target rules_fuzz
mkdir -p "$build/rules-fuzz-corpus" "$build/rules-fuzz-findings"
cd "$build"
exec ./fuzz/rules/rules_fuzz -max_total_time="$seconds" -max_len=64 -len_control=0 -timeout=60 \
    -artifact_prefix="$build/rules-fuzz-findings/" "$@" "$build/rules-fuzz-corpus"
