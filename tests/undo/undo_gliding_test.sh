#!/usr/bin/env bash
# An undo while the card taken from the pile is still on its way loses no card: the lay-off comes
# back to the hand and the taken card stays there (the sanitizer build also checks every frame).
set -euo pipefail
bin=$1 crowded=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
"$bin" --headless --scene Game --players 2 --seed 1 --level principiante --data-dir data --script "$crowded" >/dev/null || fail "crowded table"
"$bin" --headless --seed 1 --level principiante --data-dir data --resume --script "$script" >dumps.txt || fail "the resumed turn (status $?)"
python3 - dumps.txt <<'PY' || fail "a card was lost"
import json, sys
before, after = [json.loads(l) for l in open(sys.argv[1])]
def count(s):
    return s["stock"]["count"] + len(s["discard"]) + sum(len(c["cards"]) for c in s["table"]) + \
        sum(len(x["hand"]) for x in s["seats"])
hand = [c["token"] for c in after["seats"][0]["hand"]]
assert count(before) == 108 and count(after) == 108, (count(before), count(after))
assert len(hand) == len(before["seats"][0]["hand"]) + 1, hand
assert "2c.1" in hand, hand
PY
echo "undo_gliding: ok"
