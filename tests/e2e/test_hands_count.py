"""The hands label of a Poker window opened again: the count lives on, but the window starts
with its design caption, "Hands Dealt: 0", which New Game leaves as it is; the next deal shows
the count of every hand dealt since the program started. Read through the accessibility tree,
played with real keys."""
import re

from harness import check, run, wait_until

HANDS = re.compile(r"^Hands Dealt: \d+$")


def hands_label(app):
    frame = app.a11y.find(name="Poker", showing=True, depth=1, timeout=10)
    return frame.find("label", HANDS, timeout=10)


def wait_caption(app, label, wanted, what):
    wait_until(lambda: label.name == wanted, 5, what)
    check(label.name == wanted, "%s: the label reads %r" % (what, label.name))


def deal(app, poker, label, wanted):
    poker.key("Return")
    wait_caption(app, label, wanted, "after the deal")


def test(app):
    main = app.window("Pastrel")
    main.click(150, 100)
    poker = app.window("Poker")
    app.wait_gone(main)
    label = hands_label(app)
    check(label.name == "Hands Dealt: 0", "the first opening reads %r" % label.name)
    poker.key("F2")
    wait_until(lambda: label.has("showing"), 5, "the hands label to show after New Game")
    check(label.name == "Hands Dealt: 0", "New Game on the first opening: %r" % label.name)
    deal(app, poker, label, "Hands Dealt: 1")

    poker.key("ctrl+m")
    box = app.other_window("Poker", poker)
    box.key("Return")  # Yes
    app.wait_gone(poker)
    main = app.window("Pastrel")
    main.click(150, 100)
    poker = app.window("Poker")
    app.wait_gone(main)
    label = hands_label(app)
    check(label.name == "Hands Dealt: 0", "the window opened again reads %r" % label.name)
    poker.key("F2")
    wait_until(lambda: label.has("showing"), 5, "the hands label to show after New Game")
    check(label.name == "Hands Dealt: 0", "New Game leaves the caption alone: %r" % label.name)
    deal(app, poker, label, "Hands Dealt: 2")

    poker.key("F2")  # a hand is on: New Game again keeps the caption of the last deal
    check(label.name == "Hands Dealt: 2", "New Game during a game keeps %r" % label.name)


if __name__ == "__main__":
    run(test, accessible=True)
