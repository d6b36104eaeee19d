"""The whole program under random real pointer and key events and menu commands: presses with
every button all over every window, keys, menus, answers to the questions, returns, reopenings
and exits. After each step the program is alive with a window on screen (or has ended with
status 0, and is started again), no window exists twice, and whenever the Poker table can be seen whole, its
52 cards are all there: deck pile + discard pile + hand."""
import random
import time

from Xlib import X, display as xdisplay

from harness import CheckFailed, Pastrel, TABLE, check, close, run_checks

STEPS = 900
SEED = 20261222
GAME_TITLES = ("Pastrel", "Poker", "Solitaire")
SLOT_X = (65, 160, 255, 350, 445)
KEYS = ("F2", "ctrl+m", "Return", "Escape", "1", "2", "3", "4", "5", "Tab", "space", "Down", "alt+f", "alt+h")


class Screen:
    """Fast looks at the X server: the program's windows and their pixels."""

    def __init__(self, env):
        self.d = xdisplay.Display(env["DISPLAY"])
        self.root = self.d.screen().root

    def windows(self):
        """(title, x, y, width, height, id) of every viewable top-level window with a title."""
        out = []
        for w in self.root.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                name = w.get_wm_name()
                if not name:
                    continue
                g = w.get_geometry()
                out.append((name, g.x, g.y, g.width, g.height, w.id))
            except Exception:
                pass
        return out

    def row(self, x, y, w):
        raw = self.root.get_image(x, y, w, 1, X.ZPixmap, 0xFFFFFFFF).data
        return [(raw[i + 2], raw[i + 1], raw[i]) for i in range(0, 4 * w, 4)]


def overlaps(a, b):
    return a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]


def poker_cards(screen, poker, menu):
    """Cards on the table, counted from its pixels: (deck, discard, hand)."""
    _, x, y, w, h, _ = poker
    top = y + menu
    green = lambda p: close(p, TABLE, 3)
    row = screen.row(x, top + 48, 581)
    deck = 0
    if not green(row[0]):
        extent = 0
        while extent < 400 and not green(row[extent]):
            extent += 1
        deck = (extent - 71) // 5 + 1
        if (extent - 71) % 5:
            return None
    discard = 0
    if not green(row[580]):
        left = 580
        while left > 150 and not green(row[left]):
            left -= 1
        left += 1
        discard = (581 - 71 - left) // 5 + 1
        if (581 - 71 - left) % 5:
            return None
    hand_row = screen.row(x, top + 274, 581)
    hand = sum(1 for sx in SLOT_X if not green(hand_row[sx + 35]))
    return deck, discard, hand


def main():
    rng = random.Random(SEED)
    app = Pastrel(env={"BROWSER": "true"})
    starts, exits, checked = 1, 0, 0
    seen = {}
    full = 0
    empty_since = None
    with app:
        screen = Screen(app.env)
        menu = app.window("Pastrel").menu_height()
        for n in range(STEPS):
            if not app.alive():
                code = app.proc.wait()
                check(code == 0, "step %d: the program ended with status 0 (%d)" % (n, code))
                exits += 1
                app.start()
                starts += 1
                continue
            wins = screen.windows()
            # No window twice: one of each big window, one of each dialog.
            counts = {}
            for t, _, _, w, h, _ in wins:
                key = t if (t not in GAME_TITLES or w >= 500) else t + " (message)"
                counts[key] = counts.get(key, 0) + 1
            for key, c in counts.items():
                if c > 1:
                    raise CheckFailed("step %d: %d windows %r" % (n, c, key))
            if not wins:
                # Between one window and the next the screen may be empty for a moment; a program
                # that stays alive with no window at all can no longer be used or closed.
                empty_since = empty_since or time.monotonic()
                if time.monotonic() - empty_since > 3:
                    raise CheckFailed("step %d: the program runs on with no window on screen" % n)
                time.sleep(0.1)
                continue
            empty_since = None
            # A question or an error message waits for its answer.
            messages = [w for w in wins if (w[0] in GAME_TITLES and w[3] < 500) or w[0] == "Error"]
            target = messages[-1] if messages else rng.choice(wins)
            win_id = str(target[5])
            app.xdotool("windowfocus", "--sync", win_id)
            if messages:
                app.xdotool("key", rng.choice(("Return", "Escape")))
                time.sleep(0.1)
                continue
            for w in wins:
                seen[w[0]] = seen.get(w[0], 0) + 1
            action = rng.random()
            if n % 300 == 299:
                # File > Exit from one of the big windows, answering Yes: the program must end
                # with status 0, and the next step starts it again.
                big = [w for w in wins if w[0] in GAME_TITLES and w[3] >= 500]
                if big:
                    app.xdotool("windowfocus", "--sync", str(big[0][5]))
                    app.xdotool("key", "--clearmodifiers", "alt+f")
                    time.sleep(0.2)
                    app.xdotool("key", "x")
                    time.sleep(0.4)
                    if app.alive():
                        app.xdotool("key", "Return")
                    try:
                        app.proc.wait(10)
                    except Exception:
                        raise CheckFailed("step %d: File > Exit did not end the program" % n)
                continue
            if target[0] == "Pastrel" and action < 0.15:
                # Open a game by its card now and then, with any button.
                cx, cy = rng.choice(((150, 100), (300, 100)))
                app.xdotool("mousemove", str(target[1] + cx), str(target[2] + menu + cy))
                app.xdotool("click", rng.choice(("1", "3")))
            elif target[0] == "Poker" and action < 0.35:
                # Poker's own play: Deal / Redraw, holds and New Game.
                app.xdotool("key", "--clearmodifiers", rng.choice(("Return", "Return", "1", "3", "F2")))
            elif action < 0.55:
                cx, cy = rng.randrange(target[3]), rng.randrange(target[4])
                app.xdotool("mousemove", str(target[1] + cx), str(target[2] + cy))
                if rng.random() < 0.8:
                    app.xdotool("click", rng.choice(("1", "1", "1", "3", "2")))
            elif action < 0.85:
                app.xdotool("key", "--clearmodifiers", rng.choice(KEYS))
            else:
                # A menu command by its access keys; Exit now and then.
                menu_key = rng.choice(("alt+f", "alt+h"))
                entry = rng.choice(("n", "o", "r", "h", "a", "p", "s")) if rng.random() < 0.95 else "x"
                app.xdotool("key", "--clearmodifiers", menu_key)
                time.sleep(0.05)
                app.xdotool("key", entry)
                time.sleep(0.05)
                app.xdotool("key", rng.choice(("p", "s", "Return", "Escape")))
            time.sleep(rng.choice((0.0, 0.02, 0.05, 0.2)))

            # Every few steps, when the Poker table is on screen and nothing covers it, count its cards.
            if n % 15 == 0:
                poker = [w for w in screen.windows() if w[0] == "Poker" and w[3] >= 500]
                if poker and app.alive():
                    p = poker[0]
                    app.xdotool("windowfocus", "--sync", str(p[5]))
                    app.xdotool("key", "Escape")  # closes an open menu
                    table = (p[0], p[1], p[2] + menu, 581, 330, p[5])
                    # Drag whatever stands over the table out of the way, as a player would.
                    for w in screen.windows():
                        if w[5] != p[5] and overlaps(w, table):
                            app.xdotool("windowmove", str(w[5]), str(p[1] + 600), str(w[2]))
                    time.sleep(0.6)               # lets a deal finish
                    now = screen.windows()
                    covered = any(w[5] != p[5] and overlaps(w, table) for w in now)
                    same = [w for w in now if w[5] == p[5]]
                    if same and not covered and same[0][1:3] == p[1:3]:
                        counted = poker_cards(screen, p, menu)
                        if counted is not None:
                            total = sum(counted)
                            if total not in (0, 52):
                                raise CheckFailed("step %d: the Poker table shows %d cards (deck %d, discard %d, hand %d)"
                                                  % ((n, total) + counted))
                            checked += 1
                            full += total == 52
        print("windows seen:", seen)
        check(True, "%d random steps, %d starts, %d exits, Poker table counted %d times" % (STEPS, starts, exits, checked))
        check(exits >= 2, "File > Exit ended the program and it was started again (%d times)" % exits)
        check(full >= 3, "the Poker table was counted in play at least three times (%d)" % full)


if __name__ == "__main__":
    run_checks(main)
