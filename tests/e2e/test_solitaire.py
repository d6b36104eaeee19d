"""The Solitaire window with the real pointer and keys: the six outlines over the empty table,
F2 dealing the seven columns, F2 dealing afresh, presses changing nothing, and a back design
chosen in the Options dialog showing at once."""
import time

from harness import TABLE, check, close, run, wait_until

WHITE = (255, 255, 255)
OUTLINES = {"Deck": 0, "Discard": 80, "SuitsBox(1)": 264, "SuitsBox(2)": 344,
            "SuitsBox(3)": 424, "SuitsBox(4)": 504}
TABLEAU = (0, 125, 581, 160)  # every place a deal can draw on
PICKER = (12 + 14, 7 + 76)


def column_bottom(c):
    """The last row of pixels of column c's face-up card."""
    return 125 + 10 * (c - 1) + 95


def dealt_face(tableau):
    """Column 7's face-up card cut from a grab of the tableau region."""
    from harness import Image
    x0, y0 = 85 * 6, 60
    data = bytearray()
    for y in range(y0, y0 + 96):
        start = 3 * (y * tableau.width + x0)
        data += tableau.data[start:start + 3 * 71]
    return Image(71, 96, bytes(data))


def measure_menu(app, window, column=200):
    """The harness finds the menu bar's height at x = 2, where the Deck outline's white top edge
    hides the first row of green: measure it at a column of bare table instead."""
    x, y, _, h = window.geometry()
    strip = app.grab_screen(x + column, y, 1, min(h, 80))
    rows = [r for r in range(strip.height) if close(strip.pixel(0, r), TABLE, 2)]
    check(rows, "the table shows below the menu bar")
    window._menu = rows[0]


def test(app):
    main = app.window("Pastrel")
    main.move(40, 300)
    main.click(300, 100)
    sol = app.window("Solitaire")
    app.wait_gone(main)
    measure_menu(app, sol)
    check(sol.client_size() == (581, 509), "the Solitaire window's client area is 581 x 509")

    for name, x in OUTLINES.items():
        check(all(close(sol.pixel(*p), WHITE) for p in [(x, 0), (x + 72, 0), (x, 99), (x + 72, 99), (x + 36, 99)]),
              "%s is a white outline from (%d, 0) to (%d, 99)" % (name, x, x + 72))
        check(close(sol.pixel(x + 36, 50), TABLE) and close(sol.pixel(x + 36, 100), TABLE),
              "%s is empty inside and one pixel wide" % name)
    for c in range(1, 8):
        check(close(sol.pixel(85 * (c - 1) + 35, 130), TABLE), "no card in column %d before New Game" % c)

    sol.key("F2")
    wait_until(lambda: not close(sol.pixel(35, 130), TABLE), 3, "the tableau to be dealt")
    for c in range(1, 8):
        x = 85 * (c - 1) + 35
        check(not close(sol.pixel(x, column_bottom(c)), TABLE) and close(sol.pixel(x, column_bottom(c) + 1), TABLE),
              "column %d holds %d cards, ending at y = %d" % (c, c, column_bottom(c)))
    check(close(sol.pixel(36, 50), TABLE), "the outlines stay empty after the deal")
    first = sol.grab(*TABLEAU)

    # Presses and keys of the window's own change nothing.
    for p in [(35, 200), (300, 180), (10, 10), (540, 270)]:
        sol.click(*p)
        sol.click(*p, button=3)
    sol.key("space", "Return")
    time.sleep(0.3)
    check(sol.grab(*TABLEAU) == first, "presses on the table move nothing")

    sol.key("F2")
    wait_until(lambda: sol.grab(*TABLEAU) != first, 3, "F2 to deal a fresh tableau")
    dealt = sol.grab(*TABLEAU)
    STRIP = (85 * 6 + 10, 126, 50, 8)  # the top strips of column 7's face-down cards
    strip = sol.grab(*STRIP)

    # A design picked in the Options dialog shows on the face-down cards at once.
    sol.key("alt+f", "o")
    dialog = app.window("Options - Solitaire")
    app.xdotool("windowmove", "--sync", dialog.id, "650", "0")
    time.sleep(0.3)
    general = dialog.last_tab("Options - General")
    general.click(PICKER[0] + 30, PICKER[1] + 130)  # design 60
    wait_until(lambda: sol.grab(*TABLEAU).differing(dealt) > 500, 3, "the face-down cards to show design 60")
    check(sol.grab(*STRIP).differing(strip) > 50, "column 7's face-down strips show the new design")
    check(sol.grab(85 * 6, 125 + 60, 71, 96) == dealt_face(dealt), "the face-up card of column 7 is unchanged")


if __name__ == "__main__":
    run(test)
