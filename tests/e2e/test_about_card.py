"""The About box's card on the real screen, at scale factors 1, 1.5 and 2: each card lands
inside the picture box's sunken frame at client (8, 15), whole, and never on the frame."""
import time

from harness import Pastrel, TABLE, check, close, run_checks

FACTORS = ("1", "1.5", "2")
FRAME = (6, 13, 75, 100)  # picIcon: place and outer size; a 2-pixel border around 71 x 96


def border_points():
    """Client points on the middle of each side of the frame's border (1 pixel in from its
    outer edge), along its length."""
    x, y, w, h = FRAME
    points = []
    for cy in range(y + 10, y + h - 10, 9):
        points += [(x + 0.5, cy), (x + w - 1.5, cy)]
    for cx in range(x + 10, x + w - 10, 9):
        points += [(cx, y + 0.5), (cx, y + h - 1.5)]
    return points


def inside_points():
    """Client points well inside the card's body, near its top-left and bottom-right corners:
    all of them table green only for the empty place, which is clear inside."""
    return [(8 + dx, 15 + dy) for dx in (4, 8) for dy in (4, 8)] + \
           [(78 - dx, 110 - dy) for dx in (4, 8) for dy in (4, 8)]


def look(about, factor):
    grab = about.grab(0, 0, int(90 * factor), int(120 * factor))
    at = lambda p: grab.pixel(int(p[0] * factor), int(p[1] * factor))
    return tuple(at(p) for p in border_points()), tuple(at(p) for p in inside_points()), grab


def main():
    for factor_text in FACTORS:
        factor = float(factor_text)
        with Pastrel(env={"QT_SCALE_FACTOR": factor_text}, screen="2560x2048x24") as app:
            main_window = app.window("Pastrel")
            main_window.key("alt+h", "a")
            about = app.window("About Pastrel")
            about.move(int(200 * factor), int(8 * factor))
            looks = []
            deadline = time.monotonic() + 6
            while time.monotonic() < deadline and len({l[2].data for l in looks}) < 3:
                looks.append(look(about, factor))
                time.sleep(0.3)
            cards = {l[2].data: l for l in looks}
            check(len(cards) >= 2, "at factor %s the About card changed with the ticks (%d cards seen)"
                  % (factor_text, len(cards)))
            borders = {l[0] for l in cards.values()}
            check(len(borders) == 1, "at factor %s no card ever covers the frame's border" % factor_text)
            check(all(not close(px, TABLE, 6) for px in next(iter(borders))),
                  "at factor %s the frame's border is drawn, not table green" % factor_text)
            faces = 0
            for _, inside, grab in cards.values():
                if all(close(px, TABLE, 6) for px in inside):
                    continue  # the empty place: an outline, clear inside
                faces += 1
                # Moved by the picture box's own place, a card left a band of bare table inside
                # the frame's top and left; in place, the card covers it.
                band = [grab.pixel(int(x * factor), int(y * factor)) for x in range(8, 14) for y in range(15, 28)]
                bare = sum(1 for px in band if px == TABLE)
                check(bare < len(band) * 0.9, "at factor %s the card starts at (8, 15): no bare band inside the frame"
                      " (%d of %d pixels bare)" % (factor_text, bare, len(band)))
            check(faces > 0, "at factor %s a whole card was seen" % factor_text)
            about.key("Escape")
            app.wait_gone(about)
            main_window.key("alt+f", "x")
            check(app.wait_exit() == 0, "File > Exit ends the program with status 0")


if __name__ == "__main__":
    run_checks(main)
