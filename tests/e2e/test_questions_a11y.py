"""Accessible actions (what a screen reader or automation runs) while a question waits: they
reach the program inside the question's own loop. Return to Main Menu there closes the game
window and its question with it; a second question for the same window is never asked; the
About box's OK closes only the About box. A Press that asks a question returns at once, with the
question on the screen, and the answer then does what it always did. The program never crashes
and ends with status 0."""
import threading
import time

from harness import Pastrel, check, run_checks, wait_until


def boxes(app, game):
    return [w for w in app.visible_ids(game.title) if w != game.id]


def menu_item(app, title, name):
    frame = app.a11y.find("frame", title, depth=1)
    return frame.find("menu item", name)


def open_poker(app, new_game):
    app.window("Pastrel").click(150, 100)
    poker = app.window("Poker")
    if new_game:
        poker.key("F2")
        time.sleep(0.2)
    return poker


def ask(app, poker, keys):
    """Opens a question with the keyboard and waits for its box."""
    poker.key(*keys)
    wait_until(lambda: len(boxes(app, poker)) == 1, 5, "the question's box")


def exit_then_return(app):
    poker = open_poker(app, new_game=False)
    ask(app, poker, ("alt+f", "x"))
    menu_item(app, "Poker", "Return to Main Menu").do("Press")
    main = app.window("Pastrel")
    wait_until(lambda: not app.visible_ids("Poker"), 5, "the game window and its question to go")
    time.sleep(0.5)
    check(app.alive(), "Return to Main Menu while Exit asks: no crash, the selection window shows")
    main.key("alt+f", "x")
    check(app.wait_exit() == 0, "File > Exit then ends the program with status 0")


def second_questions(app):
    poker = open_poker(app, new_game=True)
    ask(app, poker, ("ctrl+m",))
    for name in ("Return to Main Menu", "Exit", "Return to Main Menu"):
        menu_item(app, "Poker", name).do("Press")
        time.sleep(0.3)
        check(app.alive() and len(boxes(app, poker)) == 1,
              "%s pressed while the question waits asks nothing more (%d boxes)" % (name, len(boxes(app, poker))))
    app.other_window("Poker", poker).key("Return")
    main = app.window("Pastrel")
    wait_until(lambda: not app.visible_ids("Poker"), 5, "Yes to return to the selection window")
    check(app.alive(), "the one question was answered once, and the program goes on")
    main.key("alt+f", "x")
    check(app.wait_exit() == 0, "File > Exit then ends the program with status 0")


def about_ok(app):
    poker = open_poker(app, new_game=True)
    poker.key("alt+h", "a")
    about = app.window("About Pastrel")
    ask(app, poker, ("alt+f", "x"))
    dialog = app.a11y.find(name="About Pastrel", depth=1)
    dialog.find("push button", "OK").do("Press")
    app.wait_gone(about)
    check(app.alive() and len(boxes(app, poker)) == 1, "the About box's OK closes it; the question still waits")
    app.other_window("Poker", poker).key("Escape")
    wait_until(lambda: not boxes(app, poker), 5, "No to close the question")
    check(app.alive() and poker.visible(), "No leaves the game running")
    poker.key("alt+f", "x")
    app.other_window("Poker", poker).key("Return")
    check(app.wait_exit() == 0, "Exit, Yes: the program ends with status 0")


def timed_press(app, poker, name):
    """Seconds that the accessible Press of the game window's menu entry took to return. Should
    the call wait for its question, the question is answered No after 2 s, so that it returns."""
    item = menu_item(app, "Poker", name)

    def answer_no():
        for box in boxes(app, poker):
            app.xdotool("windowfocus", "--sync", box)
            app.xdotool("key", "--clearmodifiers", "Escape")
    rescue = threading.Timer(2.0, answer_no)
    rescue.start()
    started = time.monotonic()
    try:
        item.do("Press")
        return time.monotonic() - started
    finally:
        rescue.cancel()


def presses_return_at_once(app):
    poker = open_poker(app, new_game=True)
    for name, answer in (("Exit", "Escape"), ("Return to Main Menu", "Escape"), ("Return to Main Menu", "Return")):
        elapsed = timed_press(app, poker, name)
        check(elapsed < 0.5, "%s: the Press returned after %.2f s, with its question open" % (name, elapsed))
        wait_until(lambda: len(boxes(app, poker)) == 1, 5, "the question of " + name)
        # Pressing it again while it asks asks nothing more.
        again = timed_press(app, poker, name)
        time.sleep(0.3)
        check(again < 0.5 and len(boxes(app, poker)) == 1,
              "%s pressed again returns at once (%.2f s) and shows no second question" % (name, again))
        app.other_window("Poker", poker).key(answer)
        if answer == "Escape":
            wait_until(lambda: not boxes(app, poker), 5, "No to close the question")
            time.sleep(0.3)
            check(app.alive() and poker.visible(), "%s, No: the game goes on" % name)
    main = app.window("Pastrel")
    wait_until(lambda: not app.visible_ids("Poker"), 5, "Yes to return to the selection window")
    check(app.alive(), "Return to Main Menu, Yes: the selection window shows")
    main.key("alt+f", "x")
    check(app.wait_exit() == 0, "File > Exit then ends the program with status 0")


def main():
    with Pastrel(accessible=True) as app:
        for case in (presses_return_at_once, exit_then_return, second_questions, about_ok):
            if not app.alive():
                app.start()
            case(app)


if __name__ == "__main__":
    run_checks(main)
