"""Compares a saved game with the state dump of the scene that resumed it (card places, not pixels).
usage: compare.py SAVE DUMP   -> exit 0 when they agree, 1 with the first difference."""
import json, sys

def save_of(path):
    g = {"seats": {}, "table": []}
    for line in open(path):
        w = line.split()
        if not w: continue
        if w[0] in ("deal", "players", "first", "turn", "turns"): g[w[0]] = int(w[1])
        elif w[0] in ("stock", "pile"): g[w[0]] = w[1:]
        elif w[0] == "seat": g["seats"][int(w[1])] = (w[2] == "1", w[3] == "1", w[4:])
        elif w[0] == "col": g["table"].append([t.split(":")[0] for t in w[1:]] + [
            ":".join(t.split(":")[1:]) for t in w[1:]])
    return g

def main():
    g = save_of(sys.argv[1])
    d = json.loads(open(sys.argv[2]).read().strip().splitlines()[-1])
    def fail(what, a, b):
        print("differ: %s: save %r, resumed %r" % (what, a, b)); sys.exit(1)
    for k, dk in (("deal", "dealNumber"), ("first", "idxInitPl"), ("turn", "idxCurrPl")):
        if g[k] != d[dk]: fail(k, g[k], d[dk])
    if len(g["stock"]) != d["stock"]["count"]: fail("stock count", len(g["stock"]), d["stock"]["count"])
    pile = [c["token"] for c in d["discard"]]
    if g["pile"] != pile: fail("pile", g["pile"], pile)
    for s in d["seats"]:
        if s["seat"] not in g["seats"]: continue
        opened, drawn, hand = g["seats"][s["seat"]]
        got = [c["token"] for c in s["hand"]]
        if hand != got: fail("hand %d" % s["seat"], hand, got)
        if opened != s["aperturaOk"]: fail("opened %d" % s["seat"], opened, s["aperturaOk"])
        # a computer's turn starts again from its draw
        if s["seat"] != g["turn"] or not s["automatic"]:
            if drawn != s["pescaOK"]: fail("drawn %d" % s["seat"], drawn, s["pescaOK"])
    cols = []
    for c in d["table"]:
        toks = [x["token"] for x in c["cards"]]
        recs = ["%d,%d,%d,%d,%d" % (x["valoreOrd"], x["mySemeOrder"], x["valoreOrdFreez"], x["mySemeOrderFreez"],
                                    1 if x["isJollyTris"] else 0) if "valoreOrd" in x else "" for x in c["cards"]]
        cols.append(toks + recs)
    # an ace or joker that stands for nothing is written without a record: compare what the save has
    saved = [[r if r else "" for r in col] for col in g["table"]]
    cols = [[r if r != "-1,-1,-1,-1,0" else "" for r in col] for col in cols]
    if saved != cols: fail("table", saved, cols)
    print("same")

main()
