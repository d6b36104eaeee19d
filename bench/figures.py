#!/usr/bin/python3
"""Whole-program figures, measured from outside the process on a private X server (Xvfb) beside
two yardsticks: a bare Qt Widgets window with the same menu bar (File and Help) and the same
client size (600 x 439), bench/bare_window.cpp, and the presenting floor of an animated deal,
bench/presenting_floor.cpp.

    bench/figures.py [build-dir] [startup] [deal] [idle]
        (default: build, all three; needs Xvfb, xdotool and python3-xlib)

startup: at QT_SCALE_FACTOR 1 and 2, with the starts of the two programs interleaved
(PASTREL_FIGURES_RUNS pairs, default 31): start-up to the first painted window and resident
memory 1 s after it, each as the median with its spread (lowest to highest) and as a ratio or a
difference to the bare window's, with the ratio's spread over the pairs.

deal: at ratios 1 and 2, Poker open with a new game (F2) before each deal, and the floor beside
it on the same screen: the processor time of one five-card animated deal set off by a real Return
key (XTest), the run time of every thread of the process read from /proc/<pid>/task/*/schedstat
over the deal and the moment after it, and the X server's own, the two programs taking turns
(PASTREL_FIGURES_DEALS each, default 120: one deal's time wanders by a quarter either way, and
the median of 60 moved from run to run by more than its distance to the target). Medians, the
middle half's spread, and the ratio.

idle: processor time with the About box open and idle for 10 s and while Poker deals (scale 1).

Each part prints the load average before and after it.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import XEvents  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
PASTREL = os.environ.get("PASTREL_FIGURES_BINARY") or os.path.join(BUILD, "src", "pastrel")
BARE = os.path.join(BUILD, "bench", "bare_window")
FLOOR = os.path.join(BUILD, "bench", "presenting_floor")
RUNS = int(os.environ.get("PASTREL_FIGURES_RUNS", "31"))
DEALS = int(os.environ.get("PASTREL_FIGURES_DEALS", "120"))
PARTS = [a for a in sys.argv[2:]] or ["startup", "deal", "idle"]
SCALES = [int(v) for v in os.environ.get("PASTREL_FIGURES_SCALES", "1 2").split()]
GREEN = (0, 64, 0)
TICK = os.sysconf("SC_CLK_TCK")


def start_x():
    r, w = os.pipe()
    # Wide enough for the Poker window and the floor side by side at scale 2 (1200 device
    # pixels each): on a narrower screen the floor would lie mostly off it.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "2560x2048x24", "-nolisten", "tcp", "-noreset"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    num = b""
    while not num.endswith(b"\n"):
        num += os.read(r, 16)
    os.close(r)
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["DISPLAY"] = ":" + num.decode().strip()
    env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp()
    # Settings of their own: the animation on, as the program starts for a new player.
    env["XDG_CONFIG_HOME"] = tempfile.mkdtemp()
    return xvfb, env


def find_window(d, title):
    root = d.screen().root
    stack = [root]
    while stack:
        w = stack.pop()
        try:
            if w.get_wm_name() == title and w.get_attributes().map_state == X.IsViewable:
                return w
            stack.extend(w.query_tree().children)
        except Exception:
            pass
    return None


def pixel(d, x, y):
    raw = d.screen().root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return raw[2], raw[1], raw[0]


def time_to_paint(env, binary, title, probe, want, scale=1):
    """Seconds from the start of the process until the probe point of its window shows `want`;
    the probe is in client pixels, below the menu bar. binary is a path, or a whole command
    line as a list."""
    d = xdisplay.Display(env["DISPLAY"])
    t0 = time.perf_counter()
    proc = subprocess.Popen(binary if isinstance(binary, list) else [binary], env=env)
    win = None
    while True:
        if win is None:
            win = find_window(d, title)
        if win is not None:
            g = win.get_geometry()
            pos = win.translate_coords(d.screen().root, 0, 0)
            x = -pos.x + probe[0] * scale
            y = -pos.y + g.height - 439 * scale + probe[1] * scale
            if want(pixel(d, x, y)):
                elapsed = time.perf_counter() - t0
                break
        time.sleep(0.001)
    return elapsed, proc, d


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def xdotool(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=False, capture_output=True)


def run_ns(pid):
    """Nanoseconds that every thread of the process has run so far."""
    total = 0
    folder = "/proc/%d/task" % pid
    for tid in os.listdir(folder):
        try:
            with open(os.path.join(folder, tid, "schedstat")) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError):
            pass  # a thread that ended meanwhile
    return total


def load():
    return "load average %.2f %.2f %.2f" % os.getloadavg()


def middle(values):
    """The median and the middle half's spread (lower to upper quartile)."""
    q = statistics.quantiles(values, n=4)
    return statistics.median(values), q[0], q[2]


def wait_window(x, title, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for w in reversed(x.windows()):
            if not w.popup and w.title == title:
                return w
        time.sleep(0.01)
    raise RuntimeError("no window titled " + title)


def deals(xvfb, env):
    print("deal: " + load(), flush=True)
    for scale in SCALES:
        senv = dict(env, QT_SCALE_FACTOR=str(scale))
        x = XEvents(senv)
        pastrel = subprocess.Popen([PASTREL], env=senv)
        main_win = wait_window(x, "Pastrel")
        x.ping(main_win.id, 10)
        x.focus(main_win.id)
        for k in ("alt+f", "n", "p"):
            x.key(k)
        x.flush()
        poker = wait_window(x, "Poker")
        floor = subprocess.Popen([FLOOR], env=senv)
        floor_win = wait_window(x, "Floor")
        # Side by side, neither covering the other.
        x.move_window(floor_win.id, 40 + poker.width, 0)
        x.ping(poker.id, 10)
        x.ping(floor_win.id, 10)
        time.sleep(1.0)
        own = {"pastrel": [], "floor": []}
        server = {"pastrel": [], "floor": []}
        programs = [("pastrel", pastrel, poker.id), ("floor", floor, floor_win.id)]
        for i in range(DEALS):
            for name, proc, wid in (programs if i % 2 == 0 else programs[::-1]):
                x.focus(wid)
                if name == "pastrel":
                    x.key("F2")  # a new game: the bankroll does not run out
                x.ping(wid, 10)
                time.sleep(0.25)
                c0, v0 = run_ns(proc.pid), run_ns(xvfb.pid)
                x.key("Return")
                x.flush()
                # 25 frames of 15 ms, and the moment after.
                time.sleep(0.55)
                x.ping(wid, 10)
                c1, v1 = run_ns(proc.pid), run_ns(xvfb.pid)
                own[name].append((c1 - c0) / 1e6)
                server[name].append((v1 - v0) / 1e6)
        for proc in (pastrel, floor):
            proc.kill()
            proc.wait()
        x.close()
        p, pl, ph = middle(own["pastrel"])
        f, fl, fh = middle(own["floor"])
        ratios = [a / b for a, b in zip(own["pastrel"], own["floor"])]
        r, rl, rh = middle(ratios)
        print("ratio %d: one animated deal, processor time: pastrel %.1f ms (%.1f-%.1f), presenting floor %.1f ms"
              " (%.1f-%.1f): %.2fx (pairs: median %.2fx, middle half %.2f-%.2fx), target <= 1.25x%s;"
              " X server %.1f ms against %.1f ms (%d deals each)"
              % (scale, p, pl, ph, f, fl, fh, p / f, r, rl, rh, "" if p / f <= 1.25 else ": missed",
                 statistics.median(server["pastrel"]), statistics.median(server["floor"]), DEALS), flush=True)
    print("deal: " + load(), flush=True)


def startup(env):
    print("startup: " + load(), flush=True)
    for scale in SCALES:
        senv = dict(env, QT_SCALE_FACTOR=str(scale))
        starts = {"pastrel": [], "bare": []}
        rss = {"pastrel": [], "bare": []}
        for run in range(RUNS):
            programs = [("bare", BARE, "Bare", (300, 200), lambda p: p == GREEN),
                        ("pastrel", PASTREL, "Pastrel", (150, 150), lambda p: p != GREEN and p != (0, 0, 0))]
            if run % 2:
                programs.reverse()
            for name, binary, title, probe, want in programs:
                elapsed, proc, d = time_to_paint(senv, binary, title, probe, want, scale)
                starts[name].append(elapsed)
                time.sleep(1.0)
                rss[name].append(rss_mb(proc.pid))
                proc.kill()
                proc.wait()
                d.close()
        s_p, s_b = statistics.median(starts["pastrel"]), statistics.median(starts["bare"])
        r_p, r_b = statistics.median(rss["pastrel"]), statistics.median(rss["bare"])
        ratios = sorted(p / b for p, b in zip(starts["pastrel"], starts["bare"]))
        r, rl, rh = middle(ratios)
        print("scale %d: start-up to first paint: pastrel %.1f ms (%.1f-%.1f), bare window with menu bar %.1f ms"
              " (%.1f-%.1f): %.2fx (pairs: median %.2fx, middle half %.2f-%.2fx, all %.2f-%.2fx; %d pairs),"
              " target <= 1.1x%s"
              % (scale, 1000 * s_p, 1000 * min(starts["pastrel"]), 1000 * max(starts["pastrel"]),
                 1000 * s_b, 1000 * min(starts["bare"]), 1000 * max(starts["bare"]),
                 s_p / s_b, r, rl, rh, ratios[0], ratios[-1], RUNS, "" if s_p / s_b <= 1.1 else ": missed"),
              flush=True)
        print("scale %d: resident memory after start: pastrel %.1f MiB (%.1f-%.1f), bare window %.1f MiB"
              " (%.1f-%.1f): +%.1f MiB, target <= +3 MiB%s"
              % (scale, r_p, min(rss["pastrel"]), max(rss["pastrel"]), r_b, min(rss["bare"]), max(rss["bare"]),
                 r_p - r_b, "" if r_p - r_b <= 3 else ": missed"), flush=True)
    print("startup: " + load(), flush=True)


def idle(env):
    # The About box open and idle for 10 s.
    proc = subprocess.Popen([PASTREL], env=env)
    time.sleep(1.5)
    d = xdisplay.Display(env["DISPLAY"])
    main_win = find_window(d, "Pastrel")
    xdotool(env, "windowfocus", "--sync", str(main_win.id))
    xdotool(env, "key", "alt+h")
    time.sleep(0.3)
    xdotool(env, "key", "a")
    time.sleep(1.5)
    about = find_window(d, "About Pastrel")
    c0, t0 = cpu_seconds(proc.pid), time.perf_counter()
    time.sleep(10)
    c1, t1 = cpu_seconds(proc.pid), time.perf_counter()
    print("About box open and idle for 10 s: %.2f %% of one core (target < 1 %%)%s"
          % (100 * (c1 - c0) / (t1 - t0), "" if about else "  [About box not found]"))

    # Poker deals animating: open Poker, New Game, then Deal and Redraw with Enter.
    xdotool(env, "key", "Escape")
    time.sleep(0.5)
    xdotool(env, "windowfocus", "--sync", str(main_win.id))
    xdotool(env, "key", "alt+f")
    time.sleep(0.3)
    xdotool(env, "key", "n", "p")
    time.sleep(1.5)
    poker = find_window(d, "Poker")
    if poker:
        xdotool(env, "windowfocus", "--sync", str(poker.id))
        xdotool(env, "key", "F2")
        time.sleep(0.5)
        c0, t0 = cpu_seconds(proc.pid), time.perf_counter()
        for _ in range(8):
            xdotool(env, "key", "Return")
            time.sleep(0.6)
        c1, t1 = cpu_seconds(proc.pid), time.perf_counter()
        print("Poker dealing and redrawing for %.1f s: %.1f %% of one core"
              % (t1 - t0, 100 * (c1 - c0) / (t1 - t0)))
    else:
        print("Poker window not found")
    proc.kill()
    proc.wait()


def main():
    xvfb, env = start_x()
    try:
        if "startup" in PARTS:
            startup(env)
        if "deal" in PARTS:
            deals(xvfb, env)
        if "idle" in PARTS:
            idle(env)
    finally:
        xvfb.kill()


if __name__ == "__main__":
    main()
