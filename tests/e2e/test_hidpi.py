"""At a scale factor of 2 the windows keep their logical geometry and cards are drawn at twice
the pixels: sharp edges and more detail than a scaled-up card."""
from harness import Pastrel, TABLE, check, close, run_checks

CARD0 = (120, 56)


def grab_card(app, factor):
    """The selection window's size and its card 0; then the sizes of the Poker window and of the
    About box, all in screen pixels (the logical sizes times the factor)."""
    main = app.window("Pastrel")
    main.move(40, 300)
    size = main.client_size()
    image = main.grab(CARD0[0] * factor, CARD0[1] * factor, 71 * factor, 96 * factor)
    main.key("alt+h", "a")
    about = app.window("About Pastrel")
    about_size = about.geometry()[2:]
    about.key("Escape")
    app.wait_gone(about)
    main.click(150 * factor, 100 * factor)
    poker = app.window("Poker")
    poker_size = poker.client_size()
    poker.key("alt+f", "x")
    app.other_window("Poker", poker).key("Return")
    app.wait_exit()
    return size, image, poker_size, tuple(about_size)


def main():
    with Pastrel(env={"QT_SCALE_FACTOR": "1"}, screen="2560x2048x24") as app:
        size1, plain, poker1, about1 = grab_card(app, 1)
    with Pastrel(env={"QT_SCALE_FACTOR": "2"}, screen="2560x2048x24") as app:
        size2, sharp, poker2, about2 = grab_card(app, 2)
        check(size1 == (600, 439), "at factor 1 the client area is 600 x 439 pixels")
        check(size2 == (1200, 878), "at factor 2 the client area is 1200 x 878 pixels: the same logical 600 x 439")
        check(poker1 == (581, 389) and poker2 == (1162, 778), "the Poker window keeps its logical 581 x 389")
        check(about1 == (382, 242) and about2 == (764, 484), "the About box keeps its logical 382 x 242")

        # Along the middle row the table's green meets the card's edge with no blended pixel:
        # the last green pixel is pure table green and the next two pixels, one logical pixel
        # of border, are the same colour.
        row = 96
        line = [sharp.pixel(x, row) for x in range(0, 10)]
        left = [plain.pixel(x, 48) for x in range(0, 5)]
        check(not close(left[0], TABLE, 8), "the card starts at its left edge at factor 1")
        check(not close(line[0], TABLE, 8) and line[0] == line[1],
              "at factor 2 the card's left border is two identical device pixels, no blend with the table")

        # Not a scaled-up copy: some 2 x 2 blocks are not uniform (detail finer than a logical pixel).
        nonuniform = 0
        for y in range(0, 192, 2):
            for x in range(0, 142, 2):
                block = {sharp.pixel(x, y), sharp.pixel(x + 1, y), sharp.pixel(x, y + 1), sharp.pixel(x + 1, y + 1)}
                if len(block) > 1:
                    nonuniform += 1
        check(nonuniform > 50, "the card is rendered at twice the pixels (%d detailed 2x2 blocks)" % nonuniform)


if __name__ == "__main__":
    run_checks(main)
