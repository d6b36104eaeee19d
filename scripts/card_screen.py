#!/usr/bin/env python3
"""Grabs dealt Poker hands from the screen of a private Xvfb, at scale factor 1 and 2, for
the card figures: each picture is the hand row's area of the X server's root window, with the
first two cards held.

    scripts/card_screen.py [build-dir] [out-dir] [hands]
    build-dir/bench/card_sheet figures out-dir/hand-1x-*.png 1 out-dir/hand-2x-*.png 2 ...
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Pastrel  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
OUT = sys.argv[2] if len(sys.argv) > 2 else "card-screen"
HANDS = int(sys.argv[3]) if len(sys.argv) > 3 else 12
HAND_LEFT, HAND_STEP, HAND_TOP = 65, 95, 226   # the Poker window's hand row


def main():
    os.makedirs(OUT, exist_ok=True)
    for factor in (1, 2):
        with Pastrel(binary=os.path.join(BUILD, "src", "pastrel"), env={"QT_SCALE_FACTOR": str(factor)},
                     screen="2560x2048x24") as app:
            app.window("Pastrel").click(150 * factor, 100 * factor)
            poker = app.window("Poker")
            poker.key("F2")
            for hand in range(HANDS):
                poker.key("Return")             # deal
                time.sleep(1.0)
                for slot in (0, 1):             # hold the first two
                    poker.click((HAND_LEFT + HAND_STEP * slot + 35) * factor, (HAND_TOP + 48) * factor)
                time.sleep(0.3)
                x, y, _, _ = poker.geometry()
                sx, sy = poker.to_screen(HAND_LEFT * factor - 4, HAND_TOP * factor - 4)
                w, h = (HAND_STEP * 4 + 71) * factor + 8, 96 * factor + 8
                subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, sx, sy), "+repage",
                                os.path.join(OUT, "hand-%dx-%02d.png" % (factor, hand))], env=app.env, check=True)
                poker.key("Return")             # draw
                time.sleep(1.0)
            poker.key("alt+f", "x")
            app.other_window("Poker", poker).key("Return")
            app.wait_exit()


if __name__ == "__main__":
    main()
