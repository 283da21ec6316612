#!/usr/bin/env bash
# The save-mutant soak, long form: sound saves made by the game, mutated (bytes flipped, cut, lines
# swapped, doubled and dropped, cards moved between seats, pile, stock and columns, melds gathered,
# records and numbers out of range), each re-hashed and resumed headless by the sanitizer build with
# its consistency check. Prints runs, crashes, hangs and broken invariants; exits 1 on any failure,
# keeping the failing mutants with a command that replays each.
#
#   bash tools/soak/save-mutants.sh [--build DIR] [--count N] [--jobs N] [--seed S] [--run-for SEC]
#                                   [--timeout SEC] [--keep DIR] [--verbose]
#
# Defaults: build-asan/, 2000 mutants, one job per core, seed 1, 8 s of game time per resume.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-asan"
if [ "${1:-}" = "--build" ]; then build=$2; shift 2; fi
tool="$build/tools/soak/scala40-save-mutants"
[ -x "$tool" ] && [ -x "$build/scala40" ] || { echo "save-mutants: no $tool or $build/scala40 (build it first)" >&2; exit 2; }
exec "$tool" --bin "$build/scala40" --source "$root" --count 2000 "$@"
