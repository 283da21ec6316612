#!/usr/bin/env bash
# A joker exchange made before the turn's draw is not taken back after the draw, from the stock or
# from the pile: the undo would have taken the drawn card with it, out of every list (the sanitizer
# build also checks every frame).
set -euo pipefail
bin=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
for draw in stock pile; do
  # the second turn's draw (the first tap of the stock is the first turn's)
  awk -v d="$draw" '/^tap stock$/ && n++ { print "tap " d; next } { print }' "$script" >run.s40
  "$bin" --headless --scene Game --players 2 --seed 1 --data-dir "data-$draw" --script run.s40 >dumps.txt ||
    fail "the turn with a draw from the $draw (status $?)"
  python3 - dumps.txt "$draw" <<'PY' || fail "the undo after a draw from the $draw"
import json, sys
exchanged, drawn, undone = [json.loads(l) for l in open(sys.argv[1])]
def count(s):
    return s["stock"]["count"] + len(s["discard"]) + sum(len(c["cards"]) for c in s["table"]) + \
        sum(len(x["hand"]) for x in s["seats"])
hand = lambda s: [c["token"] for c in s["seats"][0]["hand"]]
assert [count(s) for s in (exchanged, drawn, undone)] == [108] * 3, [count(s) for s in (exchanged, drawn, undone)]
assert "X6" in hand(exchanged) and len(hand(drawn)) == len(hand(exchanged)) + 1, (hand(exchanged), hand(drawn))
assert hand(undone) == hand(drawn) and undone["table"] == drawn["table"], (sys.argv[2], hand(drawn), hand(undone))
assert undone["seats"][0]["pescaOK"], "still drawn"
PY
done
echo "undo_before_draw: ok"
