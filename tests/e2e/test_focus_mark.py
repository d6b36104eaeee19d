"""The focus mark a keyboard player sees, judged from the screen's pixels under a real X server
with real key and pointer events: the yellow outline just outside the focused card or tab.

The selection window opens without it (nothing was pressed yet); any key, even one that moves
nothing (Shift), brings it around the focused Poker card; back from a game by Ctrl+M the new
selection window has it at once. The Options dialog opened by its keys has the focus on its tab
bar and the mark around the current tab, which follows Right to the next tab. Opened by the
pointer, the dialog shows no mark until a key is pressed, as a window used with the pointer
always looked."""
from harness import CheckFailed, check, run, wait_until

RING = (255, 214, 0)
EDGE = (0, 0, 0)
TABLE = (0, 64, 0)
MARGIN = 4
POKER_CARD = (120, 56, 71, 96)  # the Poker card in the selection window's client area


def card_mark(main):
    """The pixels just left of the Poker card: the mark's yellow and its black inner line."""
    x, y, _, h = POKER_CARD
    return main.pixel(x - MARGIN + 1, y + h // 2), main.pixel(x - 1, y + h // 2)


def marked_card(main):
    return card_mark(main) == (RING, EDGE)


def tab_mark(app, tab):
    """The pixel just left of a tab (its screen place from the accessibility tree)."""
    x, y, w, h = tab.extents()
    return app.grab_screen(x - MARGIN + 1, y + h // 2, 1, 1).pixel(0, 0)


def within(predicate, timeout=5.0):
    """True once the predicate holds, False if it does not within the bound."""
    try:
        wait_until(predicate, timeout, "a look at the screen")
        return True
    except CheckFailed:
        return False


def test(app):
    main = app.window("Pastrel")
    main.focus()
    tree = app.a11y
    poker = tree.find("push button", "Poker", showing=True)
    check(poker.wait_state("focused"), "the Poker card has the focus")
    check(card_mark(main)[0] == TABLE, "nothing pressed yet: no mark, the table beside the card")
    main.key("shift")
    check(within(lambda: marked_card(main)), "a key that moves nothing (Shift) shows the mark around the focused card")

    main.key("Return")
    game = app.window("Poker")
    app.wait_gone(main)
    game.key("ctrl+m")
    main = app.window("Pastrel")
    app.wait_gone(game)
    check(tree.find("push button", "Poker", showing=True).wait_state("focused"), "back on the selection window")
    check(within(lambda: marked_card(main)), "back from a game by its key, the focused card is marked with no key pressed")

    options = app.by_menu(main, ("alt+f", "o"), "Options - Poker")
    dialog = tree.find("dialog", "Options - Poker", showing=True, depth=1)
    first = dialog.find("page tab", "Poker", showing=True)
    second = dialog.find("page tab", "Solitaire", showing=True)
    check(dialog.find("page tab list", showing=True).has("focused") or first.has("focused"),
          "the Options dialog opens with the focus on its tab bar")
    check(within(lambda: tab_mark(app, first) == RING) and tab_mark(app, second) != RING,
          "opened by its keys, the mark stands around the current tab")
    options.key("Right")
    app.window("Options - Solitaire")
    check(within(lambda: tab_mark(app, second) == RING) and tab_mark(app, first) != RING,
          "Right takes the mark to the Solitaire tab")
    options.key("Escape")
    app.wait_gone(options)

    # The pointer: File, then Options..., both clicked.
    main.click(20, -main.menu_height() // 2)
    entry = tree.find("menu item", "Options ...", showing=True)
    x, y, w, h = entry.extents()
    main.click_screen(x + w // 2, y + h // 2)
    options = app.window("Options - Poker")
    dialog = tree.find("dialog", "Options - Poker", showing=True, depth=1)
    first = dialog.find("page tab", "Poker", showing=True)
    app.wait_idle(options)
    check(tab_mark(app, first) != RING, "opened by the pointer, the dialog shows no mark")
    options.key("shift")
    check(within(lambda: tab_mark(app, first) == RING), "a key then shows it around the current tab")


if __name__ == "__main__":
    run(test, accessible=True)
