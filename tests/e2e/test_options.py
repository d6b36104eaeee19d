"""The Options dialog with the real pointer: opened from the File menu, the General tab chosen,
a back design picked and shown at once in the preview and on an open Poker table."""
import time

from harness import TABLE, check, close, run, wait_until

FILE_MENU_X = 15         # the "File" title in every window's menu bar
ITEM_HEIGHT = 20         # one entry of a drop-down menu
PICKER = (12 + 14, 7 + 76)  # picBacks in the dialog: the tab control's place plus its own
CLOSE = (179 + 40, 304 + 16)


def menu_command(window, item):
    """Opens the File menu with a click on its title and clicks the entry with the index."""
    window.click(FILE_MENU_X, -window.menu_height() // 2)
    time.sleep(0.3)
    window.click(FILE_MENU_X + 30, ITEM_HEIGHT // 2 + ITEM_HEIGHT * item)


def cell(dialog, x, y):
    """The picker's card at picker point (x, y)."""
    return dialog.grab(PICKER[0] + x, PICKER[1] + y, 71, 96)


def general_tab(app, caption):
    dialog = app.window(caption)
    check(dialog.client_size() == (563, 354), "the Options dialog's client area is 563 x 354")
    general = dialog.last_tab("Options - General")
    check(general.id == dialog.id, "the General tab sets the caption of the same dialog")
    return general


def preview_follows_the_choice(app, main):
    menu_command(main, 1)
    dialog = general_tab(app, "Options - Poker")
    check(close(dialog.pixel(4, 300), TABLE), "the dialog's background is dark green")
    wait_until(lambda: cell(dialog, 426, 96) == cell(dialog, 71, 0), 3, "the preview to show design 54")

    dialog.click(PICKER[0] + 213 + 30, PICKER[1] + 130)   # design 63
    wait_until(lambda: cell(dialog, 426, 96) == cell(dialog, 213, 96), 3, "the preview to show design 63")
    check(cell(dialog, 426, 96) != cell(dialog, 71, 0), "the preview no longer shows design 54")

    # A press on the preview itself chooses nothing.
    before = cell(dialog, 426, 96)
    dialog.click(PICKER[0] + 460, PICKER[1] + 140)
    time.sleep(0.3)
    check(cell(dialog, 426, 96) == before, "a press on the preview changes nothing")

    # The shared edge of two designs belongs to the left one.
    dialog.click(PICKER[0] + 71, PICKER[1] + 40)
    wait_until(lambda: cell(dialog, 426, 96) == cell(dialog, 0, 0), 3, "X = 71 to choose design 53")

    dialog.click(*CLOSE)
    app.wait_gone(dialog)
    check(main.visible(), "the selection window stays open")


def poker_table_follows_the_choice(app, main):
    main.move(40, 300)
    main.click(150, 100)
    poker = app.window("Poker")
    app.wait_gone(main)
    # Measured while the table is empty: the deck pile will cover the column the harness looks at.
    poker.menu_height()
    poker.key("F2")
    deck = wait_until(lambda: (lambda img: img if not close(img.pixel(2, 50), TABLE) else None)(
        poker.grab(0, 0, 200, 96)), 3, "the deck pile after New Game")

    menu_command(poker, 1)
    dialog = app.window("Options - Poker")
    # Both windows open where the system puts new windows: move the dialog off the table.
    app.xdotool("windowmove", "--sync", dialog.id, "650", "0")
    time.sleep(0.3)
    check(poker.grab(0, 0, 200, 96) == deck, "the deck pile shows while the dialog is open")
    general = general_tab(app, "Options - Poker")
    general.click(PICKER[0] + 355 + 30, PICKER[1] + 130)  # design 65
    wait_until(lambda: cell(general, 426, 96) == cell(general, 355, 96), 3, "the preview to show design 65")
    wait_until(lambda: poker.grab(0, 0, 200, 96).differing(deck) > 2000, 3,
               "the Poker deck pile to show the new design at once")

    general.click(*CLOSE)
    app.wait_gone(general)
    menu_command(poker, 1)
    again = app.window("Options - Poker")
    check(again.visible(), "opened again from the Poker window with the caption \"Options - Poker\"")


def test(app):
    main = app.window("Pastrel")
    preview_follows_the_choice(app, main)
    poker_table_follows_the_choice(app, main)


if __name__ == "__main__":
    run(test)
