#!/usr/bin/python3
"""Resident memory over a long session of the real program on a private X server.

    bench/footprint.py [build-dir] [cycles]     (default: build, 1000; needs Xvfb and python3-xlib)

One cycle opens Poker (File > New Game > Poker), starts a game (F2) and deals (Enter), opens and
closes Options (File > Options, then its close box) and About (Help > About, Esc) from the game
window, and goes back to the selection window with Ctrl+M, answering its question Yes, all with
real keys sent through XTest, each step waiting for the window it opens or closes. Resident memory
(VmRSS) is sampled after start and after every 100 cycles; the figure is what the last half of
the cycles added, against a target of under 0.25 MiB. The scale factor comes from the environment
(QT_SCALE_FACTOR=2 bench/footprint.py ...). The run stops, and says so, after PASTREL_FOOTPRINT_SECONDS
(default 900).
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Pastrel, XEvents  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
CYCLES = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
SECONDS = float(os.environ.get("PASTREL_FOOTPRINT_SECONDS", "900"))
EVERY = int(os.environ.get("PASTREL_FOOTPRINT_EVERY", "100"))
STEP_TIMEOUT = 10.0


def status(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024.0
    return 0.0


class Session:
    def __init__(self, app):
        self.app = app
        self.x = XEvents(app.env)

    def find(self, predicate, exclude=None):
        for w in reversed(self.x.windows()):
            if not w.popup and w.id != exclude and predicate(w.title):
                return w
        return None

    def wait_for(self, predicate, what, exclude=None):
        deadline = time.monotonic() + STEP_TIMEOUT
        while time.monotonic() < deadline:
            w = self.find(predicate, exclude)
            if w is not None:
                return w
            time.sleep(0.002)
        raise RuntimeError("no window: " + what)

    def wait_gone(self, wid, what):
        deadline = time.monotonic() + STEP_TIMEOUT
        while time.monotonic() < deadline:
            if all(w.id != wid for w in self.x.windows()):
                return
            time.sleep(0.002)
        raise RuntimeError("still on screen: " + what)

    def keys(self, wid, *combos, closes=False):
        self.x.focus(wid)
        for combo in combos:
            self.x.key(combo)
        if closes:
            self.x.flush()
        else:
            # The program has handled them all once it answers.
            self.x.ping(wid, timeout=STEP_TIMEOUT)

    def cycle(self):
        main = self.wait_for(lambda t: t == "Pastrel", "the selection window")
        self.keys(main.id, "alt+f", "n", "p", closes=True)
        poker = self.wait_for(lambda t: t == "Poker", "Poker")
        self.wait_gone(main.id, "the selection window under Poker")
        # A new game, and a deal.
        self.keys(poker.id, "F2", "Return")

        self.keys(poker.id, "alt+f", "o")
        options = self.wait_for(lambda t: t.startswith("Options - "), "Options")
        self.x.close_box(options.id)
        self.x.flush()
        self.wait_gone(options.id, "Options")

        self.keys(poker.id, "alt+h", "a")
        about = self.wait_for(lambda t: t == "About Pastrel", "About")
        self.keys(about.id, "Escape", closes=True)
        self.wait_gone(about.id, "About")

        # Return to Main Menu asks, a game being on: Yes.
        self.keys(poker.id, "ctrl+m", closes=True)
        question = self.wait_for(lambda t: t == "Poker", "the question", exclude=poker.id)
        self.keys(question.id, "Return", closes=True)
        self.wait_for(lambda t: t == "Pastrel", "the selection window after Poker")
        self.wait_gone(poker.id, "Poker")


def main():
    binary = os.environ.get("PASTREL_FOOTPRINT_BINARY") or os.path.join(BUILD, "src", "pastrel")
    scale = os.environ.get("QT_SCALE_FACTOR", "1")
    with Pastrel(binary=binary) as app:
        session = Session(app)
        pid = app.proc.pid
        time.sleep(0.5)
        samples = [(0, status(pid, "VmRSS"))]
        print("scale %s: cycles %5d  resident %.1f MiB" % (scale, 0, samples[0][1]), flush=True)
        started = time.monotonic()
        done = 0
        for i in range(CYCLES):
            if time.monotonic() - started > SECONDS:
                print("time is up after %d cycles" % done, flush=True)
                break
            session.cycle()
            done = i + 1
            if done % EVERY == 0:
                # Whatever the cycle left to the event loop (a window destroyed after it is
                # hidden) is done before the look.
                main = session.wait_for(lambda t: t == "Pastrel", "the selection window")
                for _ in range(2):
                    session.x.ping(main.id, timeout=STEP_TIMEOUT)
                time.sleep(0.2)
                samples.append((done, status(pid, "VmRSS")))
                if os.environ.get("PASTREL_FOOTPRINT_SMAPS"):
                    # Where the memory is, mapping by mapping, for a closer look.
                    with open("/proc/%d/smaps" % pid) as src, \
                            open(os.path.join(os.environ["PASTREL_FOOTPRINT_SMAPS"], "smaps.%d" % done), "w") as out:
                        out.write(src.read())
                print("scale %s: cycles %5d  resident %.1f MiB (anonymous %.1f, files %.1f, shared %.1f)  (%.0f s)"
                      % (scale, done, samples[-1][1], status(pid, "RssAnon"), status(pid, "RssFile"),
                         status(pid, "RssShmem"), time.monotonic() - started), flush=True)
        half = [s for s in samples if s[0] >= done - done // 2]
        if len(half) >= 2:
            added = half[-1][1] - half[0][1]
            print("scale %s: the last %d cycles added %.2f MiB (target under 0.25 MiB%s); %.1f -> %.1f MiB in all"
                  % (scale, half[-1][0] - half[0][0], added, "" if added < 0.25 else ": missed",
                     samples[0][1], samples[-1][1]), flush=True)
        session.x.close()


if __name__ == "__main__":
    main()
