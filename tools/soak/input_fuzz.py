#!/usr/bin/env python3
"""Random play of the person's input as a standing test (run it through input-fuzz.sh).

Random but legal-looking script lines (taps on hand cards, the stock, the pile, the table, table
columns and the game's controls; keys of the keyboard play; drags; waits of 0 to 3 s) are appended
to each committed script (tests/**/*.s40) and to a few dealt positions (--deal N), and played
headless with --script-lenient in a sanitizer build, whose consistency check runs every frame; each
run draws a game speed, a card size, the assistant on or off and a screen size. Some runs go on
after the script: the save the run left is resumed and more random lines play on it.

A failure is an abort (the consistency check's or another), a sanitizer report, a crash, a hang, a
lost card (none of the three final dumps holds 108 cards, a deal's cards still to go out counted), a
save of the run that is set aside or resumes to another game, or a game record of the run that does
not replay. A failing run's
random lines are shrunk by delta debugging to a short reproduction, which is printed and saved.
Everything is drawn from --seed, so a run of the tool is reproducible.
"""
import argparse
import concurrent.futures as cf
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

TWO = ["--scene", "Game", "--players", "2"]
FOUR = ["--scene", "Game", "--players", "4"]
# A committed script and what it is played with; any other tests/**/*.s40 joins as a two-player game.
# "setup" is a script played first in the same data folder, whose save the base then resumes.
KNOWN = {
    "tests/resume/stage-four.s40": {"args": FOUR},
    "tests/keys/focus-through-next-game.s40": {"args": TWO + ["--level", "Principiante"]},
    "tests/undo/undo-while-taken-card-glides.s40": {
        "args": ["--resume"], "setup": ("tests/game/scripts/crowded-table.s40", TWO)},
}
EXTRA = [
    # the staged four-player game resumed mid-turn
    {"name": "stage-four-resumed", "script": None, "args": ["--resume"],
     "setup": ("tests/resume/stage-four.s40", FOUR)},
]

RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
ALL_TOKENS = [r + s + p for r in RANKS for s in "abcd" for p in ("", ".1")] + ["X", "X.1", "X6", "X6.1"]
# keys of the keyboard play, the moves more often than the rest
KEYS = ([("Left", 6), ("Right", 6), ("space", 6), ("s", 4), ("p", 4), ("Return", 4), ("u", 3),
         ("shift+Left", 2), ("shift+Right", 2), ("a", 2), ("o", 1), ("Tab", 1), ("shift+Tab", 1),
         ("F1", 1), ("Escape", 1), ("BackSpace", 1), ("Up", 2), ("Down", 1), ("r", 1), ("v", 1), ("t", 1),
         ("l", 1), ("0", 1)] +
        [(str(d), 1) for d in range(1, 10)])
CONTROLS = ["BtnAnnulla", "BtnSuggerimento", "BtnOrdina", "BtnSound", "BtnHome", "BtnAbbandonaSi",
            "BtnAbbandonaNo", "btnNuovaPartita", "btnRigioca", "btnMenu", "AdvertClose", "BtnPlay",
            "BtnPunteggio", "BtnChiudiPunteggio", "BtnCala", "BtnScarta", "BtnCala", "BtnScarta", "BtnMosse",
            "BtnChiudiMosse"]
LINE_KINDS = [("card", 22), ("key", 34), ("wait", 14), ("stock", 5), ("pile", 5), ("table", 7),
              ("col", 7), ("drag", 4), ("ui", 2)]
PHRASES = [("draw", 4), ("meld", 3), ("layoff", 3), ("throw", 3), ("undo", 3), ("hint", 3), ("focus", 2),
           ("leave", 1), ("again", 1), ("race", 4)]
# keys pressed frame after frame, while what the last move set going still glides
RACE_KEYS = ["u", "space", "Return", "s", "p", "1", "2", "3", "Left", "Right", "shift+Left", "a", "o"]
# the settings and screen sizes of a run, the usual ones more often
SPEEDS = [(0, 3), (1, 1), (2, 1)]
SCREENS = [((1280, 720), 4), ((1920, 1080), 1), ((1024, 768), 1), ((800, 600), 1), ((2560, 1440), 1)]
# what ends every script: dumps a little apart, for the card count
TAIL = ["wait 4", "dump", "wait 3", "dump", "wait 3", "dump"]
TAIL_DUMPS = 3
RESUME_HEAD = ["wait 0.5", "dump", "# random input, resumed"]

SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer")
TOKEN = re.compile(r"\b(?:[2-9]|10|[AJQK])[a-d](?:\.1)?\b|\bX6?(?:\.1)?\b")


def pick(rng, weighted):
    total = sum(w for _, w in weighted)
    x = rng.uniform(0, total)
    for item, w in weighted:
        x -= w
        if x <= 0:
            return item
    return weighted[-1][0]


def gen_lines(rng, hand, columns, count):
    """count random script lines for a game whose hand and table columns were these at the start:
    single lines, and now and then a phrase of a move (a draw, a meld, a lay-off, a throw, an undo,
    the hint played) with short random waits inside it, so moves meet the glides of the last one."""
    hand = hand or ALL_TOKENS
    out = []

    def card():
        return rng.choice(hand) if rng.random() < 0.75 else rng.choice(ALL_TOKENS)

    def wait():
        r = rng.random()
        if r < 0.4:
            s = rng.uniform(0, 0.5)
        elif r < 0.8:
            s = rng.uniform(0.5, 3)
        else:
            s = rng.choice([0, 0.3, 1, 2.5, 3])
        return "wait %g" % round(s, 2)

    def col():
        return rng.randint(0, max(columns + 1, 2))

    def short():
        return ["wait %g" % round(rng.uniform(0, 0.6), 2)] if rng.random() < 0.5 else []

    def line():
        k = pick(rng, LINE_KINDS)
        if k == "card":
            return ["tap " + card()]
        if k == "key":
            return ["key " + pick(rng, KEYS)]
        if k == "wait":
            return [wait()]
        if k in ("stock", "pile", "table"):
            return ["tap " + k]
        if k == "col":
            return ["tap col %d" % col()]
        if k == "drag":
            # within the row, or onto the pile, the table or a column as a person drops cards
            to = rng.choice(["row", "row", "pile", "table", "col"])
            if to == "row":
                return ["drag %s %d" % (card(), rng.randint(0, max(len(hand), 13) - 1))]
            return ["drag %s %s" % (card(), "col %d" % col() if to == "col" else to)]
        return ["tap ui " + rng.choice(CONTROLS)]

    def phrase():
        k = pick(rng, PHRASES)
        if k == "draw":
            return [rng.choice(["key p", "tap stock", "key s", "tap pile"])] + short()
        if k == "meld":
            picks = rng.sample(hand, min(len(hand), rng.randint(3, 5)))
            return ["tap " + c for c in picks] + short() + [rng.choice(["tap table", "key Return"])] + short()
        if k == "layoff":
            return ["tap " + card()] + short() + [rng.choice(["tap col %d" % col(), "key %d" % (col() % 9 + 1)])] + short()
        if k == "throw":
            return ["tap " + card()] + short() + [rng.choice(["tap pile", "key s"])] + short()
        if k == "undo":
            return [rng.choice(["key u", "tap ui BtnAnnulla"])] + short()
        if k == "hint":
            return ["key a"] + short() + ["key Return"] + short()
        if k == "race":
            start = rng.choice(["tap pile", "key s", "tap stock", "key p", "key Return", "tap table",
                                "tap col %d" % col(), "key %d" % (col() % 9 + 1), "tap " + card()])
            return [start] + ["key " + rng.choice(RACE_KEYS) for _ in range(rng.randint(1, 4))] + short()
        if k == "leave":
            # home and back, the question answered by a key or a press
            return [rng.choice(["key Escape", "tap ui BtnHome"])] + short() + \
                   [rng.choice(["key Return", "tap ui BtnAbbandonaSi", "key Escape", "tap ui BtnAbbandonaNo"])] + \
                   short() + ["tap ui BtnPlay"] + short() + [rng.choice(["tap ui BtnAbbandonaSi", "key Return"])]
        if k == "again":
            # the next game from the end-of-game panel, pressed at once and twice
            b = rng.choice(["tap ui btnRigioca", "tap ui btnNuovaPartita", "key Return"])
            return [b] + short() + [rng.choice([b, "key Return", "tap ui btnMenu", "key Escape"])] + short()
        # the focus along the row, a card chosen and played
        return ["key " + rng.choice(["Left", "Right"]) for _ in range(rng.randint(1, 6))] + \
               ["key space"] + short() + [rng.choice(["key Return", "key s", "key %d" % (col() % 9 + 1)])]

    while len(out) < count:
        out += phrase() if rng.random() < 0.35 else line()
    return out[:count]


def count_cards(d):
    # with the cards on their way (a deal's still to go out, those gliding to a hand), always 108
    return (d["stock"]["count"] + len(d["discard"]) + sum(len(c["cards"]) for c in d["table"]) +
            sum(len(s["hand"]) for s in d["seats"]) + d["cardsOnTheWay"])


def set_prefs(data, prefs):
    """Writes the settings over those of a data folder (a fresh one gets them alone)."""
    os.makedirs(data, exist_ok=True)
    path = os.path.join(data, "prefs.txt")
    old = open(path).read().splitlines() if os.path.exists(path) else ["scala40-prefs 1", "end"]
    keep = [l for l in old if l.split("=")[0][2:] not in prefs and l != "end"]
    new = ["%s %s=%s" % ("i" if str(v).isdigit() else "s", k, v) for k, v in sorted(prefs.items())]
    with open(path, "w") as f:
        f.write("\n".join(keep + new + ["end"]) + "\n")


class Fuzzer:
    def __init__(self, opts):
        self.o = opts
        self.bin = os.path.join(opts.build, "scala40")
        self.work = tempfile.mkdtemp(prefix="scala40-input-fuzz-")
        self.lock = threading.Lock()
        self.env = dict(os.environ)
        self.env.update({
            "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy",
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "detect_leaks=1"),
            "LSAN_OPTIONS": "suppressions=" + os.path.join(ROOT, "tools", "lsan.supp"),
            "UBSAN_OPTIONS": os.environ.get("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1"),
        })
        for k in ("SCALA40_DATA_DIR", "SCALA40_SPEECH_LOG", "SCALA40_LOG"):
            self.env.pop(k, None)

    # ---- the bases: committed scripts and dealt positions ----

    def bases(self):
        out, found = [], []
        for dirpath, _, files in os.walk(os.path.join(ROOT, "tests")):
            found += [os.path.relpath(os.path.join(dirpath, f), ROOT) for f in files if f.endswith(".s40")]
        for rel in sorted(found):
            k = KNOWN.get(rel, {})
            out.append({"name": os.path.basename(rel)[:-4], "script": rel, "args": k.get("args", TWO),
                        "setup": k.get("setup")})
        out += [dict(b) for b in EXTRA]
        rng = random.Random("deals-%d" % self.o.seed)
        for i in range(self.o.deals):
            n, players = rng.randint(1, 999999), (2, 4, 3)[i % 3]
            out.append({"name": "deal-%d-%dp" % (n, players), "script": None, "setup": None, "deal": True,
                        "args": ["--deal", str(n), "--players", str(players)]})
        return out

    @staticmethod
    def base_lines(b):
        if not b["script"]:
            return []
        lines = open(os.path.join(ROOT, b["script"])).read().splitlines()
        return [l for l in lines if not l.strip().startswith("screenshot")]

    def head(self, plan):
        """The part of the base a run plays before its random lines: all of it, or up to a cut."""
        lines = self.base_lines(plan["base"])
        return lines[:plan["cut"]] if plan["cut"] is not None else lines

    def prepare(self, b):
        """The base's data folder (its setup played), and the hand and columns at the base's end."""
        b["data"] = os.path.join(self.work, "base-" + b["name"])
        os.makedirs(b["data"])
        if b["setup"]:
            script, args = b["setup"]
            r = self.exec(args + ["--data-dir", b["data"], "--script", os.path.join(ROOT, script)], timeout=600)
            if r["rc"] != 0:
                raise SystemExit("input-fuzz: the setup %s of %s failed (%s)\n%s" % (script, b["name"], r["rc"], r["err"][-2000:]))
        probe = os.path.join(self.work, "probe-" + b["name"])
        shutil.copytree(b["data"], probe)
        # the base alone, ended as every run is, so a base that loses a card is caught here
        lines = self.base_lines(b) + (["wait turn"] if b.get("deal") else []) + ["dump"] + TAIL
        r = self.exec(b["args"] + ["--data-dir", probe], script=lines, timeout=600)
        shutil.rmtree(probe, ignore_errors=True)
        dumps = [l for l in r["out"].splitlines() if l.startswith("{")]
        end = json.loads(dumps[-TAIL_DUMPS - 1]) if len(dumps) > TAIL_DUMPS else None
        fault = self.judge(r)
        if fault or r["rc"] != 0 or not end or end["scene"] != "Game":
            # a committed script that fails alone is a failure of its own, and no base
            b["broken"] = fault or ("script", "status %s, the base does not end in a game" % r["rc"])
            return
        b["hand"] = [c["token"] for c in end["seats"][0]["hand"]]
        b["columns"] = len(end["table"])

    def plan(self, rng, i, bases):
        """Run i: its base, settings, screen, and random lines (phase 1, and 2 on the resumed save)."""
        b = rng.choice(bases)
        # half the runs of a committed script break into it at a command after its first wait, so
        # the random input meets every stage of its game, the scripted moves' glides included (half
        # of those just after a "wait turn", where most of them draw or take the pile first)
        cut, prefix = None, []
        lines = self.base_lines(b)
        moves = [k for k, l in enumerate(lines) if l.split()[:1] and l.split()[0] in ("tap", "key", "drag", "wait")]
        turns = [k + 1 for k, l in enumerate(lines) if l.strip() == "wait turn"]
        if len(moves) > 1 and rng.random() < 0.5:
            if turns and rng.random() < 0.5:
                cut = rng.choice(turns)
                if rng.random() < 0.6:
                    prefix = [rng.choice(["tap pile", "key s", "tap stock", "key p"])]
            else:
                cut = rng.choice(moves[1:])
        if b.get("deal") and rng.random() < 0.5:
            prefix = ["wait turn"]
        more = lambda: gen_lines(rng, b["hand"], b["columns"], rng.randint(self.o.min_lines, self.o.max_lines))
        items = [(1, l) for l in prefix + more()]
        resume = rng.random() < 0.35
        if resume:
            items += [(2, l) for l in more()]
        # a committed script is timed for the normal speed; a dealt game takes any
        dealt = b.get("deal") or not b["script"]
        prefs = {"gameSpeed": pick(rng, SPEEDS) if dealt else 0,
                 # a match (its score sheet, the next hand) for dealt games, as for the speed
                 "matchMode": 1 if dealt and rng.random() < 0.3 else 0, "matchLimit": rng.choice([101, 201]),
                 "cardSize": rng.choice(["cards", "cards", "cards_big"]),
                 "assistantState": 1 if rng.random() < 0.8 else 0, "privacyPolicyAccepted": rng.randint(0, 1)}
        return {"index": i, "base": b, "cut": cut, "items": items, "resume": resume, "speech": rng.random() < 0.3,
                "prefs": prefs, "screen": pick(rng, SCREENS)}

    # ---- one run ----

    def exec(self, args, script=None, timeout=None):
        with tempfile.TemporaryDirectory(dir=self.work) as tmp:
            cmd = [self.bin, "--headless", "--seed", "1"] + args
            if script is not None:
                path = os.path.join(tmp, "run.s40")
                with open(path, "w") as f:
                    f.write("\n".join(script) + "\n")
                cmd += ["--script", path]
            t0 = time.time()
            try:
                p = subprocess.run(cmd, cwd=tmp, env=self.env, capture_output=True, timeout=timeout or self.o.timeout)
                rc, out, err = p.returncode, p.stdout, p.stderr
            except subprocess.TimeoutExpired as e:
                rc, out, err = "timeout", e.stdout or b"", e.stderr or b""
            return {"rc": rc, "out": out.decode(errors="replace"), "err": err.decode(errors="replace"),
                    "seconds": time.time() - t0}

    def common_args(self, plan, data, tmp, lenient):
        args = ["--data-dir", data, "--screen-width", str(plan["screen"][0]), "--screen-height", str(plan["screen"][1])]
        if lenient:
            args.append("--script-lenient")
        if plan["speech"]:
            args += ["--speech-log", os.path.join(tmp, "speech.txt")]
        return args

    def play(self, plan, items, lenient=True):
        """Plays the plan's base with the items appended; returns (failure or None, details)."""
        b = plan["base"]
        first = [l for ph, l in items if ph == 1]
        second = [l for ph, l in items if ph == 2]
        info = {"rc": None, "skipped": 0, "ends": [], "phase": 1, "records": [], "moves": []}
        with tempfile.TemporaryDirectory(dir=self.work) as tmp:
            data, rec = os.path.join(tmp, "data"), os.path.join(tmp, "rec")
            shutil.copytree(b["data"], data)
            set_prefs(data, plan["prefs"])
            common = self.common_args(plan, data, tmp, lenient) + ["--record", rec]
            r = self.exec(b["args"] + common, script=self.head(plan) + ["# random input"] + first + TAIL)
            info.update(rc=r["rc"], skipped=r["err"].count(": saltato: "))
            fault = self.judge(r)
            info["ends"].append(self.final(r))
            save = os.path.join(data, "files", "partita.sav")
            if fault is None and plan["resume"] and r["rc"] == 0 and os.path.exists(save):
                kept = os.path.join(tmp, "before-resume.sav")
                shutil.copy(save, kept)
                r = self.exec(["--resume", "--log"] + common, script=RESUME_HEAD + second + TAIL)
                info.update(rc=r["rc"], skipped=info["skipped"] + r["err"].count(": saltato: "), phase=2)
                fault = self.judge(r)
                info["ends"].append("resumed " + self.final(r))
                if fault is None and "saved game set aside" in r["err"]:
                    fault = ("save", "the run's save was set aside: " +
                             next(l for l in r["err"].splitlines() if "set aside" in l)[:200])
                if fault is None:
                    fault = self.compare_resumed(kept, r, tmp)
            if fault is None and os.path.isdir(rec):
                for f in sorted(os.listdir(rec)):
                    q = self.exec(["--replay", os.path.join(rec, f), "--dump-moves"], timeout=120)
                    if q["rc"] != 0:
                        last = (q["out"].strip().splitlines() or [""])[-1]
                        fault = ("record", "a record of the run does not replay (status %s): %s" % (q["rc"], last[:200]))
                        break
                    text = open(os.path.join(rec, f)).read()
                    end = re.search(r"^end (\S+)", text, re.M)
                    info["records"].append(end.group(1) if end else "?")
                    info["moves"] += re.findall(r"^0 (\S+)", text, re.M)
        return fault, info

    @staticmethod
    def compare_resumed(kept, r, tmp):
        dumps = [l for l in r["out"].splitlines() if l.startswith("{")]
        if not dumps or not dumps[0].startswith('{"scene":"Game"'):
            return ("save", "the resumed run shows no game")
        shown = os.path.join(tmp, "resumed.json")
        with open(shown, "w") as f:
            f.write(dumps[0] + "\n")
        c = subprocess.run([sys.executable, os.path.join(ROOT, "tests", "resume", "compare.py"), kept, shown],
                           capture_output=True, text=True)
        return None if c.returncode == 0 else ("save", "the resumed game is not the save: " + c.stdout.strip()[:300])

    @staticmethod
    def final(r):
        """How the script ended, for the figures: the last dump's scene and state."""
        dumps = [l for l in r["out"].splitlines() if l.startswith("{")]
        if not dumps:
            return "no dump"
        d = json.loads(dumps[-1])
        if d["scene"] != "Game":
            return "on the " + d["scene"]
        if d["panel"] is not None:
            return "at the end-of-game panel"
        if not d["gameStarted"]:
            return "in a deal"
        return "opened" if d["seats"][0]["aperturaOk"] else "not opened"

    def judge(self, r):
        err = r["err"]
        if r["rc"] == "timeout":
            return ("hang", "the run did not end within %d s" % self.o.timeout)
        m = re.search(r"^scala40: consistency: (.*)$", err, re.M)
        if m:
            return ("abort", "consistency: " + m.group(1))
        m = SANITIZER.search(err)
        if m:
            line = next((l for l in err.splitlines() if SANITIZER.search(l)), m.group(0))
            return ("sanitizer", line.strip()[:300])
        if r["rc"] == -6:
            return ("abort", "SIGABRT: " + (err.strip().splitlines() or [""])[-1][:300])
        if r["rc"] not in (0, 4):
            return ("crash", "status %s: %s" % (r["rc"], (err.strip().splitlines() or [""])[-1][:300]))
        if r["rc"] == 4:
            last = [l for l in err.splitlines() if l.startswith("script:") and ": saltato: " not in l]
            why = last[-1] if last else "status 4"
            if "si è chiuso prima della fine" in why:
                return None  # the person quit the game: no fault, and nothing more to judge
            return ("script", why)
        dumps = [l for l in r["out"].splitlines() if l.startswith("{")][-TAIL_DUMPS:]
        games = [json.loads(l) for l in dumps if l.startswith('{"scene":"Game"')]
        # between two games the old cards are gone and the new deal has not begun: nothing to count
        between = lambda d: d["stock"]["count"] + d["cardsOnTheWay"] == count_cards(d) and not d["gameStarted"]
        if len(games) == TAIL_DUMPS:
            counts = [count_cards(d) for d in games]
            if any(c != 108 and not between(d) for c, d in zip(counts, games)):
                return ("lost card", "the final dumps hold %s cards" % "/".join(map(str, counts)))
        return None

    # ---- shrinking ----

    @staticmethod
    def same(a, b):
        """Two failures alike: the same kind, and the same message but for the cards and numbers."""
        norm = lambda s: re.sub(r"\d+", "N", TOKEN.sub("C", s))
        return a is not None and a[0] == b[0] and norm(a[1]) == norm(b[1])

    def shrink(self, plan, fault, pool):
        """Delta debugging over the random lines, then one line at a time, then rounder waits."""
        deadline = time.time() + self.o.shrink_seconds
        tests = [0]

        def fails(items, lenient=True):
            tests[0] += 1
            got, _ = self.play(plan, items, lenient)
            return self.same(got, fault)

        def first_failing(cands):
            futures = [pool.submit(fails, c) for c in cands]
            results = [f.result() for f in futures]
            return next((i for i, ok in enumerate(results) if ok), None)

        # the base and the run's settings alone, no random line at all
        if fails([]):
            return [], not fails([], lenient=False), tests[0]
        lines, n = list(plan["items"]), 2
        while len(lines) >= 2 and time.time() < deadline:
            size = -(-len(lines) // n)
            chunks = [lines[i:i + size] for i in range(0, len(lines), size)]
            complements = [[x for j, c in enumerate(chunks) if j != i for x in c] for i in range(len(chunks))]
            i = first_failing(chunks + (complements if len(chunks) > 2 else []))
            if i is not None and i < len(chunks):
                lines, n = chunks[i], 2
            elif i is not None:
                lines, n = complements[i - len(chunks)], max(n - 1, 2)
            elif n < len(lines):
                n = min(n * 2, len(lines))
            else:
                break
        changed = True
        while changed and len(lines) > 1 and time.time() < deadline:
            cands = [lines[:i] + lines[i + 1:] for i in range(len(lines))]
            i = first_failing(cands)
            changed = i is not None
            if changed:
                lines = cands[i]
        for i, (ph, l) in enumerate(lines):
            if time.time() >= deadline:
                break
            if l.startswith("wait ") and not re.fullmatch(r"wait [0-3]", l):
                s = float(l.split()[1])
                for w in sorted({0, round(s), int(s) + 1} - {s}):
                    cand = lines[:i] + [(ph, "wait %d" % w)] + lines[i + 1:]
                    if w <= 3 and fails(cand):
                        lines = cand
                        break
        lenient = not fails(lines, lenient=False)
        return lines, lenient, tests[0]

    def reproduction(self, plan, items, lenient, phase, stem):
        """The shell lines (from the tree's root) and the scripts that play a failure again."""
        b = plan["base"]
        first = [l for ph, l in items if ph == 1]
        second = [l for ph, l in items if ph == 2]
        scripts = {stem + ".s40": ["# base: %s" % (b["script"] or "(none)")] + self.head(plan) +
                   ["# random input"] + first + TAIL}
        cmds = ["d=$(mktemp -d)"]
        if b["setup"]:
            script, args = b["setup"]
            cmds.append("%s --headless --seed 1 %s --data-dir \"$d\" --script %s" % (self.bin, " ".join(args), script))
        prefs = " ".join("%s=%s" % kv for kv in sorted(plan["prefs"].items()))
        cmds.append("python3 tools/soak/input_fuzz.py --set-prefs \"$d\" %s" % prefs)
        common = "--data-dir \"$d\" --record \"$d/rec\" --screen-width %d --screen-height %d%s%s" % (
            plan["screen"][0], plan["screen"][1], " --script-lenient" if lenient else "",
            " --speech-log \"$d/speech.txt\"" if plan["speech"] else "")
        cmds.append("%s --headless --seed 1 %s %s --script %s.s40" % (self.bin, " ".join(b["args"]), common, stem))
        if phase == 2:
            # the save the run left, resumed; its first dump is compared with the save
            scripts[stem + "-resumed.s40"] = RESUME_HEAD + second + TAIL
            cmds.append("cp \"$d/files/partita.sav\" \"$d/left.sav\"")
            cmds.append("%s --headless --seed 1 --resume --log %s --script %s-resumed.s40 | tee \"$d/resumed.txt\"" %
                        (self.bin, common, stem))
            cmds.append("head -n 1 \"$d/resumed.txt\" >\"$d/first.json\"; python3 tests/resume/compare.py "
                        "\"$d/left.sav\" \"$d/first.json\"")
        # the records of the run, played back on the model
        cmds.append("for f in \"$d\"/rec/*.rec; do [ -e \"$f\" ] || continue; %s --headless --replay \"$f\" "
                    "--dump-moves >/dev/null || echo \"$f does not replay\"; done" % self.bin)
        return cmds, scripts

    # ---- the whole run ----

    def run(self):
        o = self.o
        if not os.access(self.bin, os.X_OK):
            raise SystemExit("input-fuzz: no %s (build it first)" % self.bin)
        t0 = time.time()
        bases = self.bases()
        with cf.ThreadPoolExecutor(o.jobs) as pool:
            list(pool.map(self.prepare, bases))
            broken = [b for b in bases if b.get("broken")]
            for b in broken:
                print("input-fuzz: the base %s fails on its own: %s: %s" % (b["name"], b["broken"][0], b["broken"][1]))
            bases = [b for b in bases if not b.get("broken")]
            rng = random.Random(o.seed)
            plans = [self.plan(rng, i, bases) for i in range(o.runs)]
            done = [0]

            def one(plan):
                fault, info = self.play(plan, plan["items"])
                with self.lock:
                    done[0] += 1
                    if fault:
                        print("run %d (%s): %s: %s" % (plan["index"], plan["base"]["name"], fault[0], fault[1]), flush=True)
                    elif not o.quiet and done[0] % 250 == 0:
                        print("... %d runs, %.0f s" % (done[0], time.time() - t0), flush=True)
                return fault, info

            results = list(pool.map(one, plans))
            wall = time.time() - t0
            self.report(plans, results, len(bases), wall)
            failures = [(p, r[0], r[1]) for p, r in zip(plans, results) if r[0]]
            if not failures:
                return 1 if broken else 0
            os.makedirs(o.out, exist_ok=True)
            # one reproduction per kind of failure, from its shortest failing run
            distinct = {}
            for plan, fault, info in failures:
                key = (fault[0], re.sub(r"\d+", "N", TOKEN.sub("C", fault[1])))
                if key not in distinct or len(plan["items"]) < len(distinct[key][0]["items"]):
                    distinct[key] = (plan, fault, info)
            ordered = sorted(distinct.values(), key=lambda v: len(v[0]["items"]))
            for plan, fault, info in ordered[:o.shrink_max]:
                self.report_failure(plan, fault, info, pool)
            for plan, fault, info in ordered[o.shrink_max:]:
                stem = os.path.join(o.out, "repro-%s-%d-whole" % (fault[0].replace(" ", "-"), plan["index"]))
                cmds, scripts = self.reproduction(plan, plan["items"], True, info["phase"], stem)
                self.save(stem, fault, cmds, scripts)
                print("\ninput-fuzz: %s in run %d, not shrunk: %s; saved as %s.sh" % (fault[0], plan["index"], fault[1], stem))
            return 1

    def report(self, plans, results, nbases, wall):
        kinds, ends, records, moves = {}, {}, {}, {}
        for fault, info in results:
            for m in info["moves"]:
                moves[m] = moves.get(m, 0) + 1
            if fault:
                kinds[fault[0]] = kinds.get(fault[0], 0) + 1
            for e in info["ends"]:
                ends[e] = ends.get(e, 0) + 1
            for e in info["records"]:
                records[e] = records.get(e, 0) + 1
        lines = sum(len(p["items"]) for p in plans)
        skipped = sum(r[1]["skipped"] for r in results)
        quits = sum(1 for f, info in results if f is None and info["rc"] == 4)
        resumed = sum(1 for _, info in results if info["phase"] == 2)
        print("input-fuzz: %d runs (%d bases, %d jobs, seed %d) in %.0f s: %d random lines (%d skipped, their "
              "target not there), %d saves resumed, %d runs ended by going home and quitting"
              % (len(plans), nbases, self.o.jobs, self.o.seed, wall, lines, skipped, resumed, quits))
        print("input-fuzz: aborts %d, sanitizer reports %d, crashes %d, hangs %d, lost cards %d, saves not resumed "
              "as left %d, records that do not replay %d, script failures %d" %
              (kinds.get("abort", 0), kinds.get("sanitizer", 0), kinds.get("crash", 0), kinds.get("hang", 0),
               kinds.get("lost card", 0), kinds.get("save", 0), kinds.get("record", 0), kinds.get("script", 0)))
        if not self.o.quiet:
            print("input-fuzz: scripts ended " + ", ".join("%s %d" % kv for kv in sorted(ends.items(), key=lambda kv: -kv[1])))
            print("input-fuzz: game records " + ", ".join("end %s %d" % kv for kv in sorted(records.items())) +
                  "; the person's moves " + ", ".join("%s %d" % kv for kv in sorted(moves.items(), key=lambda kv: -kv[1])))

    def report_failure(self, plan, fault, info, pool):
        b = plan["base"]
        print("\ninput-fuzz: %s in run %d (%s, %d random lines): %s" %
              (fault[0], plan["index"], b["name"], len(plan["items"]), fault[1]), flush=True)
        stem = os.path.join(self.o.out, "repro-%s-%d" % (fault[0].replace(" ", "-"), plan["index"]))
        # the whole run first, in case the shrinking is cut short
        cmds, scripts = self.reproduction(plan, plan["items"], True, info["phase"], stem + "-whole")
        self.save(stem + "-whole", fault, cmds, scripts)
        small, lenient, tests = self.shrink(plan, fault, pool)
        cmds, scripts = self.reproduction(plan, small, lenient, info["phase"], stem)
        self.save(stem, fault, cmds, scripts)
        print("shrunk to %d random lines in %d runs; saved as %s.sh (the whole run: %s-whole.sh):" %
              (len(small), tests, stem, stem))
        for c in cmds:
            print("  " + c)
        for path, lines in scripts.items():
            print("  --- %s, from its random input on:" % os.path.basename(path))
            start = lines.index(next(x for x in lines if x.startswith("# random input"))) + 1
            for l in lines[start:len(lines) - len(TAIL)] or ["(none: the base with the run's settings fails alone)"]:
                print("  " + l)

    @staticmethod
    def save(stem, fault, cmds, scripts):
        for path, lines in scripts.items():
            with open(path, "w") as f:
                f.write("\n".join(lines) + "\n")
        with open(stem + ".sh", "w") as f:
            f.write("# %s: %s\n# run from the tree's root\n" % fault)
            f.write("\n".join(cmds) + "\n")

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--set-prefs":
        set_prefs(sys.argv[2], dict(a.split("=", 1) for a in sys.argv[3:]))
        return
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build-asan"), help="a sanitizer build folder")
    ap.add_argument("--runs", type=int, default=300)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--deals", type=int, default=6, help="dealt positions among the bases")
    ap.add_argument("--min-lines", type=int, default=15)
    ap.add_argument("--max-lines", type=int, default=60)
    ap.add_argument("--timeout", type=int, default=300, help="seconds a run may take")
    ap.add_argument("--shrink-seconds", type=int, default=900, help="time for shrinking each failure")
    ap.add_argument("--shrink-max", type=int, default=3, help="failures of distinct kinds to shrink")
    ap.add_argument("--out", default=None, help="where reproductions go (default BUILD/input-fuzz)")
    ap.add_argument("--quiet", action="store_true", help="only the summary, unless something fails")
    o = ap.parse_args()
    o.build = os.path.abspath(o.build)
    o.out = o.out or os.path.join(o.build, "input-fuzz")
    f = Fuzzer(o)
    try:
        status = f.run()
    finally:
        f.close()
    sys.exit(status)


if __name__ == "__main__":
    main()
