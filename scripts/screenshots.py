#!/usr/bin/env python3
"""Takes the README's screenshots of the real program on a private Xvfb.

    scripts/screenshots.py [build-dir]      (default: build) -> docs/*.png
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Pastrel  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
DOCS = os.path.join(ROOT, "docs")


def main():
    with Pastrel(binary=os.path.join(BUILD, "src", "pastrel"), env={"LC_ALL": "en_US.UTF-8"}) as app:
        main_window = app.window("Pastrel")
        main_window.move(150, 100)
        time.sleep(0.3)
        main_window.screenshot(os.path.join(DOCS, "selection.png"))
        main_window.click(150, 100)
        poker = app.window("Poker")
        poker.key("F2")
        poker.key("Return")
        time.sleep(1.0)
        poker.click(100, 270)
        poker.click(290, 270)
        time.sleep(0.3)
        poker.screenshot(os.path.join(DOCS, "poker.png"))
        poker.key("Return")
        time.sleep(1.0)
        poker.screenshot(os.path.join(DOCS, "poker-result.png"))


if __name__ == "__main__":
    main()
