"""The discard label on the real screen, at scale factors 1 and 2: from "Discard (10)" on, its
closing bracket is drawn whole inside the 581-pixel client area, as it is at one digit."""
import time

from harness import Pastrel, check, run_checks

LABEL_ROWS = (99, 124)   # Label2's rows
CLIENT_WIDTH = 581


def ink(p):
    return min(p) > 150   # the label's white text, not the green table or a card back's colours


def bracket(window, factor):
    """The rightmost inked columns of the label's rows (the closing bracket) as a mask, the
    column they end at, and whether the client's last column holds any ink."""
    top, bottom = (int(r * factor) for r in LABEL_ROWS)
    left = int(400 * factor)
    width = int(CLIENT_WIDTH * factor) - left
    img = window.grab(left, top, width, bottom - top)
    columns = [any(ink(img.pixel(x, y)) for y in range(img.height)) for x in range(width)]
    right = max(x for x in range(width) if columns[x])
    span = int(6 * factor)
    mask = tuple(tuple(ink(img.pixel(x, y)) for x in range(right - span, right + 1)) for y in range(img.height))
    return mask, left + right, columns[-1]


def press_go(poker, times):
    """Deal / Redraw pressed by Enter; a redraw with nothing held discards all five cards, as a
    deal discards the hand before it: each press adds 5 to the discard pile but the first."""
    for _ in range(times):
        poker.key("Return")
        time.sleep(0.8)


def main():
    for factor_text in ("1", "2"):
        factor = float(factor_text)
        with Pastrel(env={"QT_SCALE_FACTOR": factor_text}, screen="2560x2048x24") as app:
            app.window("Pastrel").click(int(150 * factor), int(100 * factor))
            poker = app.window("Poker")
            poker.key("F2")
            time.sleep(0.3)
            press_go(poker, 2)             # a deal and its redraw: Discard (5)
            reference, end5, edge5 = bracket(poker, factor)
            check(not edge5, "at factor %s Discard (5) keeps clear of the right edge" % factor_text)
            press_go(poker, 2)             # the next deal and redraw: Discard (15)
            shown, end15, edge15 = bracket(poker, factor)
            check(end15 > end5, "at factor %s the label grew to two digits" % factor_text)
            check(not edge15, "at factor %s Discard (15) leaves the client's last column clear" % factor_text)
            differing = sum(a != b for ra, rb in zip(reference, shown) for a, b in zip(ra, rb))
            check(differing <= 3 * factor, "at factor %s the closing bracket is drawn whole (%d pixels differ"
                  " from the one at one digit)" % (factor_text, differing))
            poker.key("alt+f", "x")
            app.other_window("Poker", poker).key("Return")
            check(app.wait_exit() == 0, "Exit ends the program")


if __name__ == "__main__":
    run_checks(main)
