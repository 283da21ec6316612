#!/usr/bin/env python3
"""An X input storm on the game's window (run it through x-storm.sh, which starts Xvfb).

Starts a dealt game in a real window and throws real X input at it with xdotool: clicks on the hand,
the table, the stock, the pile, the controls (where --log reports them) and anywhere; drags; the
keys of the keyboard play; window resizes; pauses. With a sanitizer build the consistency check runs
every frame and aborts the program on a fault. When the storm leaves the game for the menu, it deals
again. Passes when the program outlives the storm, reports nothing and ends with status 0 when the
window is closed. Every event sent is written to a file, kept when the storm fails.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer")
KEYS = ([("Left", 6), ("Right", 6), ("space", 6), ("s", 4), ("p", 4), ("Return", 4), ("u", 3),
         ("shift+Left", 2), ("shift+Right", 2), ("a", 2), ("o", 1), ("Tab", 1), ("shift+Tab", 1),
         ("F1", 1), ("Escape", 1), ("BackSpace", 1), ("Up", 1), ("Down", 1), ("r", 1), ("v", 1),
         ("ctrl+z", 1), ("t", 1), ("F11", 0.2)] + [(str(d), 1) for d in range(1, 10)])
# the game each storm starts in, by the number of players: a committed script played headless
STAGES = {4: "tests/resume/stage-four.s40", 2: "tests/game/scripts/crowded-table.s40"}
EVENTS = [("hand", 25), ("table", 10), ("stock", 6), ("pile", 6), ("control", 6), ("anywhere", 5),
          ("double", 2), ("drag", 8), ("key", 30), ("resize", 3), ("pause", 4)]


def pick(rng, weighted):
    x = rng.uniform(0, sum(w for _, w in weighted))
    for item, w in weighted:
        x -= w
        if x <= 0:
            return item
    return weighted[-1][0]


class Storm:
    def __init__(self, o):
        self.o = o
        self.rng = random.Random(o.seed)
        self.work = tempfile.mkdtemp(prefix="scala40-x-storm-")
        self.log_path = os.path.join(self.work, "log")
        self.events_path = os.path.join(self.work, "events.txt")
        self.size = (1280, 720)
        self.controls = {}
        self.seen = 0          # log bytes read so far
        self.menu = False      # the last scene to report its controls was the menu
        self.games = 0
        self.counts = {}
        self.proc = None

    def start(self):
        # a browser the privacy link would open is not started
        bin_dir = os.path.join(self.work, "bin")
        os.makedirs(bin_dir)
        fake = os.path.join(bin_dir, "xdg-open")
        with open(fake, "w") as f:
            f.write("#!/bin/sh\nexit 0\n")
        os.chmod(fake, 0o755)
        env = dict(os.environ)
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.update({"SDL_AUDIODRIVER": "dummy", "PATH": bin_dir + os.pathsep + env.get("PATH", ""),
                    # Mesa leaves a report the leak checker cannot be told about
                    "ASAN_OPTIONS": (env["ASAN_OPTIONS"] + ":" if env.get("ASAN_OPTIONS") else "") + "detect_leaks=0",
                    "UBSAN_OPTIONS": env.get("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")})
        bin_ = os.path.join(self.o.build, "scala40")
        data = os.path.join(self.work, "data")
        stage = self.o.stage or STAGES[self.o.players]
        if stage != "none":
            # a game under way, staged headless and resumed in the window: the storm starts mid-game
            staged = subprocess.run([bin_, "--headless", "--seed", "1", "--scene", "Game", "--players",
                                     str(self.o.players), "--data-dir", data, "--script", os.path.join(ROOT, stage)],
                                    env=dict(env, SDL_VIDEODRIVER="dummy"), capture_output=True, text=True, timeout=300)
            if staged.returncode != 0 or not os.path.exists(os.path.join(data, "files", "partita.sav")):
                raise SystemExit(self.fail("the staged game %s did not play: %s" % (stage, staged.stderr[-500:])))
            start = ["--resume"]
        else:
            start = ["--deal", str(self.o.deal or self.rng.randint(1, 999999)), "--players", str(self.o.players)]
        cmd = [bin_, "--data-dir", data, "--log"] + start + ["--screen-width", "1280", "--screen-height", "720"]
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=self.log, env=env)
        self.cmd = cmd
        try:
            out = subprocess.run(["xdotool", "search", "--sync", "--name", "^Scala 40$"], capture_output=True,
                                 text=True, timeout=60).stdout.split()
        except subprocess.TimeoutExpired:
            out = []
        if not out:
            raise SystemExit(self.fail("no window"))
        self.win = out[0]
        self.x(["windowfocus", self.win])
        self.wait_for(r"^(deal number |save: )", 30)

    def x(self, args):
        subprocess.run(["xdotool"] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    def read_log(self):
        with open(self.log_path, errors="replace") as f:
            f.seek(self.seen)
            text = f.read()
        cut = text.rfind("\n") + 1
        self.seen += len(text[:cut].encode(errors="replace"))
        for line in text[:cut].splitlines():
            m = re.match(r"^ui (\S+) (-?\d+) (-?\d+)$", line)
            if m:
                self.controls[m.group(1)] = (int(m.group(2)), int(m.group(3)))
                if m.group(1) == "BtnPlay":
                    self.menu = True
                elif m.group(1) == "BtnHome":
                    self.menu = False
            if line.startswith("deal number "):
                self.games += 1
                self.menu = False
        return text

    def wait_for(self, pattern, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.read_log()
            with open(self.log_path, errors="replace") as f:
                if re.search(pattern, f.read(), re.M):
                    return
            if self.proc.poll() is not None:
                return
            time.sleep(0.1)

    def point(self, fx0, fx1, fy0, fy1):
        w, h = self.size
        return int(w * self.rng.uniform(fx0, fx1)), int(h * self.rng.uniform(fy0, fy1))

    def move(self, p):
        return ["mousemove", "--window", self.win, str(p[0]), str(p[1])]

    def event(self):
        """One event as xdotool commands, and its kind."""
        r, k = self.rng, pick(self.rng, EVENTS)
        gap = ["sleep", "%.3f" % r.uniform(0, self.o.gap)]
        if k in ("hand", "table", "stock", "pile", "anywhere", "double", "control"):
            if k == "control" and self.controls:
                name = r.choice(sorted(self.controls))
                p = self.controls[name]
            else:
                box = {"hand": (0.1, 0.9, 0.81, 0.95), "table": (0.15, 0.75, 0.15, 0.62),
                       "stock": (0.80, 0.85, 0.65, 0.75), "pile": (0.73, 0.78, 0.65, 0.75),
                       "anywhere": (0, 1, 0, 1), "double": (0.1, 0.9, 0.15, 0.95)}.get(k, (0, 1, 0, 1))
                p = self.point(*box)
            click = ["click", "--repeat", "2", "--delay", "80", "1"] if k == "double" else \
                    ["mousedown", "1", "sleep", "%.3f" % r.uniform(0.03, 0.2), "mouseup", "1"]
            return k, self.move(p) + click + gap
        if k == "drag":
            a = self.point(0.1, 0.9, 0.82, 0.93)
            b = self.point(0.1, 0.9, 0.82, 0.93) if r.random() < 0.6 else self.point(0.1, 0.8, 0.15, 0.7)
            cmds = self.move(a) + ["mousedown", "1", "sleep", "%.3f" % r.uniform(0.2, 0.5)]
            steps = r.randint(2, 8)
            for i in range(1, steps + 1):
                q = (a[0] + (b[0] - a[0]) * i // steps, a[1] + (b[1] - a[1]) * i // steps)
                cmds += self.move(q) + ["sleep", "0.02"]
            return k, cmds + ["mouseup", "1"] + gap
        if k == "key":
            return k, ["key", pick(r, KEYS)] + gap
        if k == "resize":
            self.size = (r.randint(640, 1600), r.randint(400, 900))
            return k, ["windowsize", self.win, str(self.size[0]), str(self.size[1]), "sleep", "0.1",
                       "windowfocus", self.win] + gap
        return k, ["sleep", "%.2f" % r.uniform(0.2, 1.2)]

    def run(self):
        t0 = time.time()
        self.start()
        sent = 0
        with open(self.events_path, "w") as ev:
            ev.write("# %s\n" % " ".join(self.cmd))
            while sent < self.o.events and self.proc.poll() is None:
                self.read_log()
                batch = []
                if self.menu and self.rng.random() < 0.5 and "BtnPlay" in self.controls:
                    # back to a game from the menu (a saved game's question is answered by the storm)
                    batch += self.move(self.controls["BtnPlay"]) + ["click", "1", "sleep", "0.5"]
                    self.menu = False
                    self.counts["deal again"] = self.counts.get("deal again", 0) + 1
                for _ in range(min(self.o.batch, self.o.events - sent)):
                    k, cmds = self.event()
                    self.counts[k] = self.counts.get(k, 0) + 1
                    batch += cmds
                    sent += 1
                ev.write("xdotool " + " ".join(batch) + "\n")
                self.x(batch)
        alive = self.proc.poll() is None
        status = self.stop() if alive else self.proc.returncode
        text = open(self.log_path, errors="replace").read()
        fault = None
        m = re.search(r"^scala40: consistency: .*$", text, re.M)
        if m:
            fault = m.group(0)
        elif SANITIZER.search(text):
            fault = next(l for l in text.splitlines() if SANITIZER.search(l))
        elif not alive:
            fault = "the program ended during the storm with status %s" % status
        elif status != 0:
            fault = "the program did not end well when its window was closed: %s" % status
        summary = ", ".join("%s %d" % kv for kv in sorted(self.counts.items(), key=lambda kv: -kv[1]))
        saves = re.findall(r"^save: turn (\d+) seat (\d)", text, re.M)
        print("x-storm: %d events in %.0f s (%s); %d games dealt, %d saves of the game under way, the person's "
              "turns up to %d; seed %d" % (sent, time.time() - t0, summary, self.games, len(saves),
                                           max([int(t) for t, _ in saves] or [0]), self.o.seed))
        if fault:
            return self.fail(fault)
        print("x-storm: ok")
        return 0

    def stop(self):
        """Closes the window as the person would: a game under way asks first, a second close quits."""
        for _ in range(3):
            if self.proc.poll() is not None:
                break
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        try:
            return self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            return "a hang (killed)"

    def fail(self, why):
        keep = self.o.keep or os.path.join(self.o.build, "x-storm")
        os.makedirs(keep, exist_ok=True)
        for f in ("log", "events.txt"):
            if os.path.exists(os.path.join(self.work, f)):
                shutil.copy(os.path.join(self.work, f), os.path.join(keep, f))
        print("x-storm: FAIL: %s" % why)
        print("x-storm: the program's log and every event sent are in %s (log, events.txt)" % keep)
        tail = open(self.log_path, errors="replace").read().splitlines()[-40:] if os.path.exists(self.log_path) else []
        for l in tail:
            if not l.startswith("ui "):
                print("  " + l)
        return 1

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build-asan"))
    ap.add_argument("--events", type=int, default=3000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--players", type=int, choices=(2, 4), default=4)
    ap.add_argument("--stage", default=None, help="a script that stages the game the storm starts in, played "
                    "headless and resumed (by default stage-four.s40 or crowded-table.s40); none: a fresh deal")
    ap.add_argument("--deal", type=int, default=0, help="with --stage none, the deal number (drawn from the seed)")
    ap.add_argument("--gap", type=float, default=0.12, help="the longest pause after an event, in seconds")
    ap.add_argument("--batch", type=int, default=12, help="events per xdotool call")
    ap.add_argument("--keep", default=None, help="where a failing storm's log and events go (default BUILD/x-storm)")
    o = ap.parse_args()
    o.build = os.path.abspath(o.build)
    s = Storm(o)
    try:
        status = s.run()
    finally:
        s.close()
    sys.exit(status)


if __name__ == "__main__":
    main()
