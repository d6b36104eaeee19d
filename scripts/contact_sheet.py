#!/usr/bin/env python3
"""Writes contact sheets of every card image at ratio 1 and 2 (bench/card_sheet), and when a
peer deck is installed (Debian's kdegames-card-data-kf5, rendered with librsvg's rsvg-convert)
a second pair with its faces under ours, for looking at them side by side.

    scripts/contact_sheet.py [build-dir] [out-dir] [deck]     (deck: standard, nicu-white, ...)
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-test")
OUT = sys.argv[2] if len(sys.argv) > 2 else "card-sheets"
DECK = sys.argv[3] if len(sys.argv) > 3 else "standard"
RANKS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"]
SUITS = ["spade", "heart", "diamond", "club"]     # the order of our card numbers


def peer_faces(folder):
    """The peer deck's 52 faces as PNGs 0.png to 51.png in folder/1x and folder/2x, or None."""
    deck = "/usr/share/carddecks/svg-%s" % DECK
    svgz = [f for f in os.listdir(deck) if f.endswith((".svgz", ".svg"))] if os.path.isdir(deck) else []
    if not svgz or not shutil.which("rsvg-convert"):
        return None
    source = os.path.join(folder, "deck.svg")
    path = os.path.join(deck, svgz[0])
    with open(source, "wb") as out:
        if path.endswith(".svgz"):
            subprocess.run(["gzip", "-dc", path], stdout=out, check=True)
        else:
            with open(path, "rb") as f:
                out.write(f.read())
    for ratio in (1, 2):
        os.makedirs(os.path.join(folder, "%dx" % ratio), exist_ok=True)
        for value, rank in enumerate(RANKS):
            for suit, name in enumerate(SUITS):
                subprocess.run(["rsvg-convert", "--export-id", "%s_%s" % (rank, name), "-w", str(71 * ratio),
                                "-h", str(96 * ratio), "-o",
                                os.path.join(folder, "%dx" % ratio, "%d.png" % (value * 4 + suit)), source],
                               check=True)
    return folder


def main():
    tool = os.path.join(BUILD, "bench", "card_sheet")
    with tempfile.TemporaryDirectory() as folder:
        peer = peer_faces(folder)
        subprocess.run([tool, "sheet", OUT] + ([peer] if peer else []), check=True)
        if peer:
            # The same figures of the peer's faces, beside ours (card_sheet figures).
            with open(os.path.join(OUT, "peer-figures.txt"), "w") as out:
                subprocess.run([tool, "figures", "--peer", peer], stdout=out, check=True)
    print("wrote %s/sheet-1x.png and sheet-2x.png%s" % (OUT, " and the peer sheets and figures" if peer else
                                                        " (no peer deck installed)"))


if __name__ == "__main__":
    main()
