"""The "Show Card Animation" box toggled as a screen reader toggles it: through the box's
accessible Toggle action, which changes the box without a click. The animation must follow the
box: the dialog opened again shows it off, and a Poker deal then shows no card in flight. Turned
on again the same way, the next deal shows the flights."""
import time

from harness import TABLE, check, close, run, wait_until

POKER_CARD = (150, 100)    # on the Poker card of the selection window
SLOTS = [65 + 95 * i for i in range(5)]
HAND_TOP = 226
# Rows of the table between the deck pile (y < 96) and the hand row (y >= 226) that every dealt
# card crosses on its way, with the columns free of labels and buttons: the deck and discard
# labels end at y = 123 beside these columns, the result line (hidden until a redraw) at 167.
FLIGHT_ROWS = ((120, 90, 480), (172, 0, 581))
CARD_PIXELS = 30           # a card in flight covers 71 pixels of a row it crosses
WATCH = 1.5                # seconds watched after Deal; five flights take about 0.4 s


def top_level(app, caption):
    """The showing top-level node with the caption."""
    return app.a11y.find(name=caption, showing=True, depth=1)


def open_general(app, window, caption):
    """File > Options by the keyboard, then the General tab, found by its name, by the pointer;
    gives the dialog's node and its animation box."""
    window.key("alt+f", "o")
    dialog = app.window(caption)
    dialog.click_node(top_level(app, caption).find("page tab", "General", showing=True))
    app.window("Options - General")
    node = top_level(app, "Options - General")
    box = node.find("check box", "Show Card Animation", showing=True)
    check("Toggle" in box.actions, "the animation box offers a screen reader its Toggle action")
    return node, box


def close_dialog(app, node):
    node.find("push button", "Close", showing=True).do("Press")
    wait_until(lambda: not app.a11y.find_all(name="Options - General", showing=True, depth=1), 5,
               "the Options dialog to close")


def toggle(box, checked):
    box.do("Toggle")
    check(box.wait_state("checked", checked),
          "the Toggle action %s the box" % ("checks" if checked else "unchecks"))


def hand_shows_faces(poker):
    return all(not close(poker.pixel(x + 35, HAND_TOP + 48), TABLE) for x in SLOTS)


def new_game(poker):
    poker.key("F2")
    wait_until(lambda: not close(poker.pixel(255 + 35, 50), TABLE)
               and close(poker.pixel(SLOTS[0] + 35, HAND_TOP + 48), TABLE),
               3, "a full deck pile and an empty hand after New Game")


def deal_and_watch(app, poker):
    """Deals with Return (the default button) and samples the flight rows until WATCH has passed;
    gives the places where a card was seen, as (row, first column that is not table green)."""
    x0, y0 = poker.to_screen(0, 0)
    poker.focus()
    app.xdotool("key", "--clearmodifiers", "Return")
    seen = set()
    samples = 0
    end = time.monotonic() + WATCH
    while time.monotonic() < end:
        for y, left, right in FLIGHT_ROWS:
            row = app.grab_screen(x0 + left, y0 + y, right - left, 1)
            covered = [x for x in range(row.width) if not close(row.pixel(x, 0), TABLE)]
            if len(covered) >= CARD_PIXELS:
                seen.add((y, left + covered[0]))
        samples += 1
    wait_until(lambda: hand_shows_faces(poker), 5, "five faces in the hand after the deal")
    print("  %d samples, cards seen at %s" % (samples, sorted(seen)), flush=True)
    return seen


def test(app):
    main = app.window("Pastrel")
    check(app.a11y.name == "Pastrel", "the program is in the accessibility tree as \"Pastrel\"")

    # From the selection window: the box starts checked; its Toggle action unchecks it.
    node, box = open_general(app, main, "Options - Poker")
    check(box.has("checked"), "the animation box starts checked")
    toggle(box, False)
    close_dialog(app, node)

    # The dialog loads with the setting as it stands: the animation is now off.
    node, box = open_general(app, main, "Options - Poker")
    check(not box.has("checked"), "opened again, the box reads unchecked: the animation is off")
    close_dialog(app, node)

    # Poker opened from its card keeps the options (only a return to the selection window resets
    # them): a deal shows no card in flight.
    main.move(40, 300)
    main.click(*POKER_CARD)
    poker = app.window("Poker")
    app.wait_gone(main)
    poker.menu_height()
    new_game(poker)
    check(not deal_and_watch(app, poker), "with the animation off no card flies from the deck to the hand")

    # From the Poker window the box still reads unchecked; toggled on, the flights are back.
    node, box = open_general(app, poker, "Options - Poker")
    check(not box.has("checked"), "the Options of the Poker window show the animation off")
    toggle(box, True)
    close_dialog(app, node)
    new_game(poker)
    seen = deal_and_watch(app, poker)
    check(len(seen) >= 5, "with the animation on, cards are seen in flight at %d places" % len(seen))


def main():
    run(test, accessible=True)


if __name__ == "__main__":
    main()
