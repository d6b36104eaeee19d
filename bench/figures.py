#!/usr/bin/python3
"""Whole-program figures, measured in one run beside a bare Qt Widgets window with the same menu
bar (File and Help) and the same client size (600 x 439), bench/bare_window.cpp.

    bench/figures.py [build-dir]        (default: build; needs Xvfb, xdotool and python3-xlib)

Prints, at QT_SCALE_FACTOR 1 and 2, with the starts of the two programs interleaved: start-up to
the first painted window and resident memory 1 s after it, each as the median with its spread
(lowest to highest) and as a ratio or a difference to the bare window's; then processor time
with the About box open and idle for 10 s and while Poker deals (scale 1).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
PASTREL = os.path.join(BUILD, "src", "pastrel")
BARE = os.path.join(BUILD, "bench", "bare_window")
RUNS = int(os.environ.get("PASTREL_FIGURES_RUNS", "11"))
GREEN = (0, 64, 0)
TICK = os.sysconf("SC_CLK_TCK")


def start_x():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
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


def main():
    xvfb, env = start_x()
    try:
        for scale in (1, 2):
            senv = dict(env, QT_SCALE_FACTOR=str(scale))
            starts = {"pastrel": [], "bare": []}
            rss = {"pastrel": [], "bare": []}
            for run in range(RUNS):
                programs = [("bare", BARE, "Bare", (300, 200), lambda p: p == GREEN),
                            ("pastrel", PASTREL, "Pastrel", (150, 100), lambda p: p != GREEN and p != (0, 0, 0))]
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
            print("scale %d: start-up to first paint: pastrel %.1f ms (%.1f-%.1f), bare window with menu bar %.1f ms"
                  " (%.1f-%.1f): %.2fx (runs %.2f-%.2fx), target <= 1.1x%s"
                  % (scale, 1000 * s_p, 1000 * min(starts["pastrel"]), 1000 * max(starts["pastrel"]),
                     1000 * s_b, 1000 * min(starts["bare"]), 1000 * max(starts["bare"]),
                     s_p / s_b, ratios[0], ratios[-1], "" if s_p / s_b <= 1.1 else ": missed"), flush=True)
            print("scale %d: resident memory after start: pastrel %.1f MiB (%.1f-%.1f), bare window %.1f MiB"
                  " (%.1f-%.1f): +%.1f MiB, target <= +3 MiB%s"
                  % (scale, r_p, min(rss["pastrel"]), max(rss["pastrel"]), r_b, min(rss["bare"]), max(rss["bare"]),
                     r_p - r_b, "" if r_p - r_b <= 3 else ": missed"), flush=True)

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
    finally:
        xvfb.kill()


if __name__ == "__main__":
    main()
