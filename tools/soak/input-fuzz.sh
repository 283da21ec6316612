#!/usr/bin/env bash
# Random play of the person's input, appended to every committed script and to a few dealt
# positions, headless in a sanitizer build with the consistency check on (see input_fuzz.py).
#
#   bash tools/soak/input-fuzz.sh [--build DIR] [--runs N] [--jobs N] [--seed S] [--deals N]
#                                 [--min-lines N] [--max-lines N] [--quiet] [--out DIR]
#
# Defaults: build-asan/, 300 runs, one job per core, seed 1. Prints runs, aborts, sanitizer reports,
# crashes, hangs, lost cards, saves and records that do not come back, and for each kind of failure
# its shortest reproduction (saved in BUILD/input-fuzz/); exits 1 on any failure.
set -u
here=$(cd "$(dirname "$0")" && pwd)
command -v python3 >/dev/null || { echo "input-fuzz: no python3" >&2; exit 2; }
exec python3 "$here/input_fuzz.py" "$@"
