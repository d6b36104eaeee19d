"""The selection window and the game frames, driven with the real pointer and keys."""
import time

from harness import Pastrel, TABLE, check, close, run, wait_until

CARD0 = (120, 56)
CARD1 = (265, 56)


def card(window, at):
    return window.grab(at[0], at[1], 71, 97)


def selection_window(app):
    main = app.window("Pastrel")
    w, h = main.client_size()
    check((w, h) == (600, 439), "the selection window's client area is 600 x 439 (%d x %d)" % (w, h))
    x, y, ww, _ = main.geometry()
    check(abs(x - (1280 - ww) // 2) <= 2, "the selection window is centred across the screen")
    check(close(main.pixel(5, 300), TABLE), "the table is dark green")
    check(not close(main.pixel(150, 100), TABLE), "card 0 is drawn at (120, 56)")
    check(not close(main.pixel(300, 100), TABLE), "card 1 is drawn at (265, 56)")

    main.move(40, 300)
    plain0, plain1 = card(main, CARD0), card(main, CARD1)
    main.move(150, 100)
    wait_until(lambda: card(main, CARD0).differing(plain0) > 500, 3, "card 0 to show highlighted")
    check(card(main, CARD1) == plain1, "card 1 stays plain while the pointer is on card 0")
    main.move(300, 100)
    wait_until(lambda: card(main, CARD0) == plain0, 3, "card 0 to show plain again")
    check(card(main, CARD1).differing(plain1) > 500, "card 1 highlighted under the pointer")
    main.move(40, 300)
    wait_until(lambda: card(main, CARD1) == plain1, 3, "card 1 plain once the pointer left it")

    # Beside the cards, and on a slot that shows none (slot 3 has no game unless one was
    # added there), a press opens nothing.
    shown = len(app.visible_ids(".*"))
    empty = [(192, 100)] + ([(450, 100)] if close(main.pixel(450, 100), TABLE) else [])
    for at in empty:
        main.click(*at)
        time.sleep(0.5)
        check(main.visible() and len(app.visible_ids(".*")) == shown, "a press at %s opens nothing" % (at,))
    return main


def solitaire_by_right_button(app, main):
    main.click(300, 100, button=3)
    sol = app.window("Solitaire")
    app.wait_gone(main)
    check(sol.client_size() == (581, 509), "the Solitaire window's client area is 581 x 509")
    # Before any New Game the return asks nothing.
    sol.key("ctrl+m")
    main = app.window("Pastrel")
    app.wait_gone(sol)
    check(True, "Ctrl+M before New Game returns without a question")
    return main


def poker_questions(app, main):
    main.move(40, 300)
    main.click(150, 100)
    poker = app.window("Poker")
    app.wait_gone(main)
    check(poker.client_size() == (581, 389), "the Poker window's client area is 581 x 389")
    poker.key("F2")
    poker.key("ctrl+m")
    box = app.other_window("Poker", poker)
    box.key("Escape")
    app.wait_gone(box)
    check(poker.visible() and not app.visible_ids("Pastrel"), "No keeps the game")
    poker.key("ctrl+m")
    box = app.other_window("Poker", poker)
    box.key("Return")
    main = app.window("Pastrel")
    app.wait_gone(poker)
    check(True, "Yes returns to the selection window")
    # The card pressed shows highlighted on return until the pointer enters a slot.
    main.move(40, 300)
    return main


def exit_from_game(app, main):
    main.click(150, 100)
    poker = app.window("Poker")
    poker.key("alt+f", "x")
    box = app.other_window("Poker", poker)
    box.key("Escape")
    app.wait_gone(box)
    check(app.alive() and poker.visible(), "No to the Exit question keeps the program running")
    poker.key("alt+f", "x")
    box = app.other_window("Poker", poker)
    box.key("Return")
    check(app.wait_exit() == 0, "Yes to the Exit question ends the program with status 0")


def test(app):
    main = selection_window(app)
    main = solitaire_by_right_button(app, main)
    main = poker_questions(app, main)
    exit_from_game(app, main)

    # Exit from the selection window ends at once, asking nothing.
    app.start()
    main = app.window("Pastrel")
    main.key("alt+f", "x")
    check(app.wait_exit() == 0, "Exit from the selection window ends at once with status 0")


if __name__ == "__main__":
    run(test)
