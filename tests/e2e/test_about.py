"""The About box, driven with the real pointer and keys: opened from the Help menu, its links
turning orange under the pointer and blue again off it, its card changing, Esc closing it."""
import time

from harness import TABLE, check, close, run, wait_until

ORANGE = (255, 102, 0)
BLUE = (0, 0, 255)
URL1 = (156, 142, 187, 14)  # lblUrl(1): place and about its size
URL0 = (118, 124, 239, 14)  # lblUrl(0)
CARD = (8, 15, 71, 96)      # picIcon's drawing area


def count(image, colour, tolerance=40):
    return sum(1 for y in range(image.height) for x in range(image.width)
               if close(image.pixel(x, y), colour, tolerance))


def region(window, r):
    return window.grab(*r)


def test(app):
    main = app.window("Pastrel")
    main.key("alt+h", "a")
    about = app.window("About Pastrel")
    x, y, w, h = about.geometry()
    check((w, h) == (382, 242), "the About box's client area is 382 x 242 (%d x %d)" % (w, h))
    check((x, y) == (156, 129), "the About box stands at (156, 129) (%d, %d)" % (x, y))
    check(close(about.pixel(200, 8), TABLE), "its background is dark green")

    about.move(200, 8)
    wait_until(lambda: count(region(about, URL1), BLUE) > 20, 3, "lblUrl(1) drawn blue")
    check(count(region(about, URL1), ORANGE) == 0, "lblUrl(1) is not orange at rest")

    about.move(URL1[0] + 40, URL1[1] + 6)
    wait_until(lambda: count(region(about, URL1), ORANGE) > 20, 3, "lblUrl(1) to turn orange under the pointer")
    check(count(region(about, URL1), BLUE) == 0, "no blue left in the hovered link")
    check(count(region(about, URL0), ORANGE) == 0, "the other link stays blue")

    # Straight onto the other link: only the one under the pointer is hovered.
    about.move(URL0[0] + 40, URL0[1] + 6)
    wait_until(lambda: count(region(about, URL0), ORANGE) > 20, 3, "lblUrl(0) to turn orange")
    wait_until(lambda: count(region(about, URL1), ORANGE) == 0, 3, "lblUrl(1) back to rest")

    about.move(200, 8)
    wait_until(lambda: count(region(about, URL0), ORANGE) == 0, 3, "lblUrl(0) blue again off the link")
    check(count(region(about, URL0), BLUE) > 20, "lblUrl(0) shows blue at rest")

    # The card comes with the box's ticks: under load the first one may not be on screen yet.
    def drawn():
        shown = region(about, CARD)
        return shown if count(shown, TABLE, 2) < 71 * 96 // 2 else None
    first = wait_until(drawn, 3, "a card drawn in the picture box")
    wait_until(lambda: region(about, CARD) != first, 5, "the card to change with the ticks")

    about.key("Escape")
    app.wait_gone(about)
    check(not app.visible_ids("About Pastrel"), "Esc closed the About box")
    time.sleep(0.3)
    check(app.alive() and main.visible(), "the selection window goes on")


run(test)
