"""Questions under fast real clicks: a double click on File > Return to Main Menu during a game,
and Exit followed at once by Return to Main Menu. Each shows at most one question for the game
window, the program never crashes, and it ends with status 0 when asked to."""
import time

from harness import Pastrel, check, run_checks, wait_until

# The File menu of a game window, in screen pixels from the window's top left: the menu bar's
# File title, and the entries of the open menu.
FILE_TITLE = (15, 10)
ENTRY_RETURN = (80, 68)
ENTRY_EXIT = (80, 90)


def open_poker(app, new_game):
    main = app.window("Pastrel")
    main.click(150, 100)
    poker = app.window("Poker")
    if new_game:
        poker.key("F2")
        time.sleep(0.2)
    return poker


def open_file_menu(app, poker):
    x, y, _, _ = poker.geometry()
    app.xdotool("mousemove", str(x + FILE_TITLE[0]), str(y + FILE_TITLE[1]), "click", "1")
    time.sleep(0.4)
    return x, y


def boxes(app, poker):
    return [w for w in app.visible_ids("Poker") if w != poker.id]


def settle_and_count(app, poker, seconds=1.0):
    """The most questions seen at once over a short while, and whether the program lived. Each
    count is one look at the screen: the game window's own look could miss it while a menu
    closes, and then count it as a question."""
    most = 0
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and app.alive():
        most = max(most, len(boxes(app, poker)))
        time.sleep(0.05)
    return most


def finish(app):
    """Answers No to what is open, then File > Exit from whatever window is left, status 0."""
    poker_windows = app.windows("Poker")
    if len(poker_windows) > 1:
        poker_windows[-1].key("Escape")
        time.sleep(0.3)
    main = app.windows("Pastrel")
    if main:
        main[0].key("alt+f", "x")
    else:
        poker = app.window("Poker")
        poker.key("alt+f", "x")
        app.other_window("Poker", poker).key("Return")
    check(app.wait_exit() == 0, "File > Exit then ends the program with status 0")


def double_click_return(app):
    poker = open_poker(app, new_game=True)
    x, y = open_file_menu(app, poker)
    app.xdotool("mousemove", str(x + ENTRY_RETURN[0]), str(y + ENTRY_RETURN[1]),
                "click", "--repeat", "2", "--delay", "1", "1")
    most = settle_and_count(app, poker)
    check(app.alive(), "a double click on Return to Main Menu leaves the program running")
    check(most <= 1, "it shows one question, not two (%d seen at once)" % most)
    box = app.other_window("Poker", poker)
    box.key("Return")
    app.window("Pastrel")
    wait_until(lambda: not app.visible_ids("Poker"), 5, "the game window and its question to go")
    check(app.alive(), "Yes returns to the selection window, once, and the program goes on")
    finish(app)


def exit_then_return(app):
    poker = open_poker(app, new_game=False)
    x, y = open_file_menu(app, poker)
    app.xdotool("mousemove", str(x + ENTRY_EXIT[0]), str(y + ENTRY_EXIT[1]), "click", "1",
                "mousemove", str(x + ENTRY_RETURN[0]), str(y + ENTRY_RETURN[1]), "click", "1")
    most = settle_and_count(app, poker)
    check(app.alive(), "Exit and at once Return to Main Menu leave the program running")
    check(most <= 1, "at most one question at a time (%d seen at once)" % most)
    time.sleep(0.3)
    check(app.alive(), "nothing ends or crashes while no answer is given")
    finish(app)


def main():
    for case in (double_click_return, exit_then_return):
        for attempt in range(3):
            with Pastrel() as app:
                case(app)


if __name__ == "__main__":
    run_checks(main)
