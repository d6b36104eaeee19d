#!/usr/bin/python3
"""The Windows build's whole-program figures under Wine, beside the bare Qt window built the
same way, measured side by side in one run (as bench/figures.py does on Linux).

    bench/wine_figures.py [build-win]      (needs Wine, Xvfb and python3-xlib)

Prints: start-up to the first painted selection window (median of several starts) against the
bare window's, and resident memory after start against the bare window's. One Wine server is
kept running for the whole run, so no start pays for starting it.
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "windows"))
import figures  # noqa: E402
from wine import Wine  # noqa: E402

RUNS = 9


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-win")
    wine = Wine(build)
    wine.boot()
    xvfb, env = figures.start_x()
    env.update({k: v for k, v in wine.env.items() if k.startswith("WINE")})
    server = subprocess.Popen(["wineserver", "-p", "-f"], env=env)
    try:
        programs = (
            ("bare", [wine.wine, wine.paths["bare_window"]], "Bare", (300, 200), lambda p: p == figures.GREEN),
            ("pastrel", [wine.wine, wine.paths["pastrel"]], "Pastrel", (150, 100),
             lambda p: p != figures.GREEN and p != (0, 0, 0)))
        # One start of each that is not counted: Wine loads its own DLLs from disk once.
        for name, command, title, probe, want in programs:
            _, proc, d = figures.time_to_paint(env, command, title, probe, want)
            proc.kill()
            proc.wait()
            d.close()
        starts = {"pastrel": [], "bare": []}
        rss = {"pastrel": [], "bare": []}
        for _ in range(RUNS):
            for name, command, title, probe, want in programs:
                elapsed, proc, d = figures.time_to_paint(env, command, title, probe, want)
                starts[name].append(elapsed)
                time.sleep(1.0)
                rss[name].append(figures.rss_mb(proc.pid))
                proc.kill()
                proc.wait()
                d.close()
        s_p, s_b = statistics.median(starts["pastrel"]), statistics.median(starts["bare"])
        r_p, r_b = statistics.median(rss["pastrel"]), statistics.median(rss["bare"])
        print("under Wine, start-up to first paint: pastrel.exe %.1f ms, bare window %.1f ms (ratio %.2f)"
              % (1000 * s_p, 1000 * s_b, s_p / s_b))
        print("under Wine, resident memory after start: pastrel.exe %.1f MB, bare window %.1f MB (ratio %.2f, +%.1f MB)"
              % (r_p, r_b, r_p / r_b, r_p - r_b))
    finally:
        subprocess.run(["wineserver", "-k"], env=env, check=False)
        server.wait()
        xvfb.kill()


if __name__ == "__main__":
    main()
