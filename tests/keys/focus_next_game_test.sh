#!/usr/bin/env bash
# The focus stays shown on the person's row while the computer wins and the next game clears the
# table: no dump (nor the spoken play) may read a card of the last game. The sanitizer build
# stopped here on a use after free. The old computer ("Principiante") lays its whole hand at once.
set -euo pipefail
bin=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" --headless --scene Game --players 2 --level Principiante --seed 1 --data-dir "$work/data" --speech-log "$work/speech.txt" \
  --script "$script" >"$work/dumps.txt" || { echo "FAIL: the script (status $?)" >&2; exit 1; }
python3 - "$work/dumps.txt" <<'PY'
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1])]
panel, cleared, dealt = dumps[0], dumps[1:-1], dumps[-1]
assert panel["panel"] and "Perso" in panel["panel"]["title"], panel["panel"]
assert panel["focus"] is not None and panel["seats"][0]["hand"], "the focus shows on the row"
hands = lambda d: [c["token"] for s in d["seats"] for c in s["hand"]]
# every frame across the clearing: the focus is a card of the row or none
for d in cleared:
    assert d["focus"] is None or d["focus"] in [c["token"] for c in d["seats"][0]["hand"]], d["focus"]
assert any(not hands(d) and d["focus"] is None for d in cleared), "the table was not cleared in view"
assert dealt["dealNumber"] != panel["dealNumber"] and hands(dealt), "no next deal"
PY
echo "focus_next_game: ok"
