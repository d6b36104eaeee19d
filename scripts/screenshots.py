#!/usr/bin/env python3
"""Takes the README's screenshots of the real program from the screen of a private Xvfb: each
picture is the window's area of the X server's root window, as a player would see it.

    scripts/screenshots.py [build-dir]      (default: build) -> docs/*.png
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Pastrel  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
DOCS = os.path.join(ROOT, "docs")


def shoot(app, window, name):
    """The window's area of the root window: what the screen shows there, frames and all."""
    x, y, w, h = window.geometry()
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                    os.path.join(DOCS, name)], env=app.env, check=True)


def open_poker_and_deal(main_window, app):
    """Opens Poker from the selection window, starts a new game, deals and holds two cards."""
    main_window.click(150, 100)
    poker = app.window("Poker")
    poker.key("F2")
    poker.key("Return")
    time.sleep(1.0)
    poker.click(100, 270)
    poker.click(290, 270)
    time.sleep(0.3)
    return poker


def main():
    with Pastrel(binary=os.path.join(BUILD, "src", "pastrel"), env={"LC_ALL": "en_US.UTF-8"},
                 screen="1600x1200x24") as app:
        main_window = app.window("Pastrel")
        main_window.move(150, 100)
        time.sleep(0.3)
        shoot(app, main_window, "selection.png")

        main_window.key("alt+h", "a")
        about = app.window("About Pastrel")
        about.move(150, 8)
        time.sleep(0.5)
        shoot(app, about, "about.png")
        about.key("Escape")
        app.wait_gone(about)

        poker = open_poker_and_deal(main_window, app)
        shoot(app, poker, "poker.png")
        poker.key("Return")
        time.sleep(1.0)
        shoot(app, poker, "poker-result.png")

        poker.key("alt+f", "o")
        options = app.window("Options - Poker")
        app.xdotool("windowmove", "--sync", options.id, "620", "0")
        options = options.last_tab("Options - General")
        options.click(12 + 14 + 213 + 30, 7 + 76 + 130)   # design 63
        time.sleep(0.3)
        shoot(app, options, "options.png")
        options.click(179 + 40, 304 + 16)   # Close
        app.wait_gone(options)

        poker.key("alt+h", "Return")
        how = app.window("How to Play ... Poker")
        app.xdotool("windowmove", "--sync", how.id, "620", "0")
        time.sleep(0.3)
        shoot(app, how, "howtoplay.png")
        how.click(188 + 40, 317 + 16)       # Close
        app.wait_gone(how)

        poker.key("ctrl+m")
        app.other_window("Poker", poker).key("Return")
        main_window = app.window("Pastrel")
        main_window.click(300, 100)
        solitaire = app.window("Solitaire")
        solitaire.key("F2")
        time.sleep(0.5)
        shoot(app, solitaire, "solitaire.png")
        solitaire.key("alt+f", "x")
        app.other_window("Solitaire", solitaire).key("Return")
        app.wait_exit()

    # A hand in each of the other languages: the table's labels, the result caption and the
    # money in the language's own words and format.
    for language in ("de_DE", "fr_FR"):
        with Pastrel(binary=os.path.join(BUILD, "src", "pastrel"), env={"LC_ALL": language + ".UTF-8"},
                     screen="1600x1200x24") as app:
            main_window = app.window("Pastrel")
            poker = open_poker_and_deal(main_window, app)
            poker.key("Return")
            time.sleep(1.0)
            shoot(app, poker, "poker-result-%s.png" % language.split("_")[0])


if __name__ == "__main__":
    main()
