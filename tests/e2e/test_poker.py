"""Poker with the real pointer: opened from its card, F2, Deal, cards held and shown highlighted,
Redraw, the piles and their labels following, a few more hands, then back to the main menu."""
import time

from harness import TABLE, check, close, run, wait_until

POKER_CARD = (150, 100)            # on the Poker card of the selection window
GO = (15 + 40, 183 + 16)           # the middle of cmdGo
SLOTS = [65 + 95 * i for i in range(5)]
HAND_TOP = 226
DECK_LABEL = (3, 99, 110, 24)
DISCARD_LABEL = (470, 99, 110, 24)
RESULT = (15, 131, 545, 37)


def slot(window, i):
    return window.grab(SLOTS[i], HAND_TOP, 71, 96)


def region(window, r):
    return window.grab(*r)


def hand_shows_faces(window):
    """Every slot holds a card that is not a face-down back (the backs are the deck's design)."""
    return all(not close(window.pixel(x + 35, HAND_TOP + 48), TABLE) for x in SLOTS)


def wait_still(window, what, timeout=5.0):
    """Waits until the hand row stops changing: the flights are over."""
    last = [window.grab(0, HAND_TOP, 581, 96)]

    def steady():
        time.sleep(0.25)
        now = window.grab(0, HAND_TOP, 581, 96)
        same = now == last[0]
        last[0] = now
        return same and hand_shows_faces(window)
    wait_until(steady, timeout, what)


def test(app):
    main = app.window("Pastrel")
    main.move(40, 300)
    main.click(*POKER_CARD)
    poker = app.window("Poker")
    app.wait_gone(main)
    check(poker.client_size() == (581, 389), "the Poker window's client area is 581 x 389")
    poker.menu_height()
    check(close(poker.pixel(30, 50), TABLE), "before New Game the table is empty")

    poker.key("F2")
    wait_until(lambda: not close(poker.pixel(2, 50), TABLE), 3, "the deck pile after New Game")
    check(not close(poker.pixel(255 + 35, 50), TABLE), "52 backs reach x = 326")
    check(close(poker.pixel(340, 50), TABLE), "nothing beyond the full deck pile")
    check(close(poker.pixel(540, 50), TABLE), "no discard pile yet")
    deck_before = region(poker, DECK_LABEL)
    discard_before = region(poker, DISCARD_LABEL)

    # The deal: five cards fly from the deck to the hand.
    poker.click(*GO)
    wait_still(poker, "the five dealt cards to land")
    check(region(poker, DECK_LABEL).differing(deck_before) > 20, "the deck label changed after the deal")
    check(close(poker.pixel(315, 50), TABLE), "the deck pile is five cards shorter (it ends at x = 301)")

    # Holding: a click highlights the card, a second click makes it plain again.
    plain = [slot(poker, i) for i in range(5)]
    poker.click(SLOTS[0] + 35, HAND_TOP + 48)
    wait_until(lambda: slot(poker, 0).differing(plain[0]) > 500, 3, "card 1 to show highlighted")
    check(slot(poker, 1) == plain[1], "card 2 stays plain")
    poker.click(SLOTS[0] + 35, HAND_TOP + 48, button=3)
    wait_until(lambda: slot(poker, 0) == plain[0], 3, "a second click (right button) to unmark card 1")
    poker.click(SLOTS[0] + 35, HAND_TOP + 48)
    poker.click(SLOTS[2] + 70, HAND_TOP + 95)  # the band's far corner still belongs to card 3
    wait_until(lambda: slot(poker, 2).differing(plain[2]) > 500, 3, "card 3 to show highlighted")
    check(slot(poker, 0).differing(plain[0]) > 500, "card 1 held and highlighted")
    held = slot(poker, 0)

    # The redraw keeps cards 1 and 3, replaces the other three and names the hand.
    result_before = region(poker, RESULT)
    deck_after_deal = region(poker, DECK_LABEL)
    poker.click(*GO)
    wait_still(poker, "the three new cards to land")
    check(slot(poker, 0) == plain[0], "the held card is drawn plain again after the redraw")
    check(slot(poker, 0) != held, "the highlight is gone")
    check(slot(poker, 2) == plain[2], "the other held card stayed")
    check(not close(poker.pixel(510 + 35, 50), TABLE), "the discard pile shows at x = 510")
    check(region(poker, DISCARD_LABEL).differing(discard_before) > 20, "the discard label changed")
    check(region(poker, DECK_LABEL).differing(deck_after_deal) > 20, "the deck label changed after the redraw")
    check(region(poker, RESULT).differing(result_before) > 20, "the result line shows")

    # A few more hands, Deal by Enter (the default button) and by the pointer.
    for hand in range(3):
        before = [slot(poker, i) for i in range(5)]
        if hand % 2:
            poker.key("Return")
        else:
            poker.click(*GO)
        wait_still(poker, "hand %d dealt" % (hand + 2))
        check(any(slot(poker, i) != before[i] for i in range(5)), "hand %d brought new cards" % (hand + 2))
        poker.click(SLOTS[4] + 35, HAND_TOP + 48)
        wait_until(lambda: slot(poker, 4).differing(before[4]) > 0, 3, "card 5 highlighted")
        poker.click(*GO)
        wait_still(poker, "hand %d redrawn" % (hand + 2))
    wait_until(lambda: not close(poker.pixel(490 + 35, 50), TABLE), 3, "the discard pile grown to the left")

    # Back to the selection window: the game is on, so it asks first.
    poker.key("ctrl+m")
    box = app.other_window("Poker", poker)
    box.key("Return")
    app.wait_gone(poker)
    main = app.window("Pastrel")
    check(main.visible(), "the selection window is back")
    check(app.alive(), "the program keeps running")


if __name__ == "__main__":
    run(test)
