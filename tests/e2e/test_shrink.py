"""A window made smaller and then as large as before shows the same picture, pixel for pixel,
at scale factors 1, 1.5 and 2: the selection window, Poker while cards are held and again once
the hand is scored (when a click repaints nothing), Solitaire after its deal and the back picker
of the Options dialog. No window manager: the X window is resized as xdotool asks."""
import time

from harness import Pastrel, TABLE, check, close, run_checks, wait_until

FACTORS = ("1", "1.5", "2")
HAND_TOP = 226
SLOTS = [65 + 95 * i for i in range(5)]


def resize(app, window, width, height):
    app.xdotool("windowsize", window.id, str(width), str(height))
    wait_until(lambda: window.x_geometry()[2:] == (width, height), 5,
               "%r to be %d x %d" % (window.title, width, height))
    app.wait_idle(window)


def client(window):
    w, h = window.client_size()
    return window.grab(0, 0, w, h)


def kept_through(app, window, what, sizes):
    """Shrinks the window to each size (logical width and height of its X window, None for the
    present one) and back; the picture must be the same as before each time."""
    factor = app.factor
    _, _, width, height = window.x_geometry()
    before = client(window)
    for w, h in sizes:
        small = (round(w * factor) if w else width, round(h * factor) if h else height)
        resize(app, window, *small)
        resize(app, window, width, height)
        time.sleep(0.2)
        after = client(window)
        differing = after.differing(before)
        if differing:
            app.lost.append("factor %s, %s: made %d x %d and back, %d pixels changed"
                            % (factor, what, small[0], small[1], differing))


def still(window, f, what):
    last = [window.grab(0, round(HAND_TOP * f), round(581 * f), round(96 * f))]

    def steady():
        time.sleep(0.25)
        now = window.grab(0, round(HAND_TOP * f), round(581 * f), round(96 * f))
        same = now == last[0]
        last[0] = now
        return same and all(not close(window.pixel(round((x + 35) * f), round((HAND_TOP + 48) * f)), TABLE)
                            for x in SLOTS)
    wait_until(steady, 10, what)


def one_factor(factor):
    with Pastrel(env={"QT_SCALE_FACTOR": factor}, screen="2560x2048x24") as app:
        f = app.factor = float(factor)
        app.lost = []
        main = app.window("Pastrel")
        main.move(round(40 * f), round(300 * f))
        time.sleep(0.2)
        kept_through(app, main, "the selection window", [(200, 150), (300, None), (None, 200)])

        main.click(round(150 * f), round(100 * f))
        poker = app.window("Poker")
        app.wait_gone(main)
        poker.key("F2")
        poker.key("Return")
        still(poker, f, "the dealt cards to land")
        plain = poker.grab(round(SLOTS[0] * f), round(HAND_TOP * f), round(71 * f), round(96 * f))
        poker.click(round((SLOTS[0] + 35) * f), round((HAND_TOP + 48) * f))
        wait_until(lambda: poker.grab(round(SLOTS[0] * f), round(HAND_TOP * f), round(71 * f), round(96 * f))
                   != plain, 3, "card 1 to show held")
        kept_through(app, poker, "Poker, holding", [(400, None), (None, 200), (300, 200)])
        poker.key("Return")
        still(poker, f, "the redrawn cards to land")
        kept_through(app, poker, "Poker, the hand scored", [(400, None), (None, 200)])
        poker.key("ctrl+m")
        app.other_window("Poker", poker).key("Return")
        app.wait_gone(poker)

        main = app.window("Pastrel")
        main.click(round(300 * f), round(100 * f))
        sol = app.window("Solitaire")
        app.wait_gone(main)
        sol.key("F2")
        wait_until(lambda: not close(sol.pixel(round(35 * f), round(130 * f)), TABLE), 3, "the tableau to be dealt")
        time.sleep(0.2)
        kept_through(app, sol, "Solitaire, dealt", [(300, None), (None, 200), (200, 150)])

        options = app.by_menu(sol, ("alt+f", "o"), "Options - Solitaire")
        options.click(round(160 * f), round(19 * f))  # the General tab
        options = app.window("Options - General")
        time.sleep(0.2)
        kept_through(app, options, "the back picker", [(300, None), (None, 150)])
        return app.lost


def main():
    lost = []
    for factor in FACTORS:
        lost += one_factor(factor)
    check(not lost, "every window keeps its picture when made smaller and as large again"
          + "".join("\n    " + line for line in lost))


if __name__ == "__main__":
    run_checks(main)
