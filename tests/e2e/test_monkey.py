"""The whole program under a long random run of real pointer and key events, sent in bulk through
the X server's XTest extension: presses with every button all over every window, pointer moves,
keys, menus opened by keys and by the pointer, commands given twice in a row, bursts of events
while Poker's cards fly, the questions answered both ways, close boxes on every kind of window
(the close message a window manager sends), the dialogs' own buttons, and File > Exit with Yes
now and then, after which the program is started again.

After every step the program has handled everything sent so far (it answers a ping) and is
alive with at least one of its windows on screen, or it has ended with status 0; no window
exists twice; and whenever the Poker table can be seen whole and still, its 52 cards are all
there: deck pile + discard pile + hand. A fault does not end the run: it is reported with the
last steps and the program's standard error, the program is started afresh and the run goes on;
the test fails at the end with every kind of fault it met.

The seed and the number of events can be set for a replay:
    PASTREL_MONKEY_SEED=... PASTREL_MONKEY_EVENTS=... python3 test_monkey.py path/to/pastrel
PASTREL_MONKEY_SECONDS bounds the run's time (the run stops early, and says so, when it is up);
PASTREL_MONKEY_GRACE is how long the program may show no window before that counts as a fault."""
import collections
import os
import random
import time

from harness import CheckFailed, Pastrel, TABLE, XEvents, check, close, run_checks

SEED = int(os.environ.get("PASTREL_MONKEY_SEED", "20261222"))
EVENTS = int(os.environ.get("PASTREL_MONKEY_EVENTS", "20000"))
SECONDS = float(os.environ.get("PASTREL_MONKEY_SECONDS", "600"))
# Longer than this with no window on screen, the program is left running for nothing.
GRACE = float(os.environ.get("PASTREL_MONKEY_GRACE", "2"))
ANSWER_WITHIN = 30.0  # the program handles its pending events within this, or it hangs
MAX_FAULTS = 40       # the run stops after so many faults
POKER_CLIENT = (581, 389)
SLOT_X = (65, 160, 255, 350, 445)
HAND_TOP = 226
GO = (55, 199)
FILE_MENU, HELP_MENU = (20, 9), (55, 9)         # in the menu bar of the selection and game windows
GAME_FILE_ROWS = (10, 29, 50, 72)                # New Game, Options, Return to Main Menu, Exit
DIALOG_BUTTONS = {"options": (219, 320), "howto": (228, 333), "about": (323, 192)}
KEYS = ("F2", "ctrl+m", "Return", "Escape", "1", "2", "3", "4", "5", "Tab", "space",
        "Up", "Down", "Left", "Right", "alt+f", "alt+h", "n", "o", "r", "x", "h", "a", "p", "s", "y")
# The first row's card places of the selection window, whichever of them hold a game.
CARD_PLACES = ((155, 104), (300, 104), (450, 104))


def kind(w):
    """What a viewable window of the program is. A game's window, and the questions it asks,
    are titled with the game's name, whatever the game: a window of another title than the
    program's others is a game's, or its question when it is small."""
    if w.popup:
        return "popup"
    if w.title == "Pastrel":
        return "main" if w.width >= 500 else "message"
    if w.title == "Error":
        return "message"
    if w.title.startswith("Options - "):
        return "options"
    if w.title.startswith("How to Play ... "):
        return "howto"
    if w.title == "About Pastrel":
        return "about"
    if w.title:
        return "game" if w.width >= 500 else "question"
    return "other"


def identity(w):
    """The window object a main window belongs to: each exists at most once."""
    k = kind(w)
    return w.title if k in ("main", "game") else k


def overlaps(a, b):
    return a.x < b[0] + b[2] and b[0] < a.x + a.width and a.y < b[1] + b[3] and b[1] < a.y + a.height


def poker_cards(table):
    """Cards on the Poker table (an image of its top 330 rows), counted from its pixels:
    (deck, discard, hand), or None when the piles read like no whole number of cards."""
    green = lambda p: close(p, TABLE, 3)
    row = [table.pixel(i, 48) for i in range(581)]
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
    hand = sum(1 for sx in SLOT_X if not green(table.pixel(sx + 35, 274)))
    return deck, discard, hand


class Monkey:
    def __init__(self, app, rng):
        self.app, self.rng = app, rng
        self.x = XEvents(app.env)
        self.step = 0
        self.starts, self.exits, self.menu_exits, self.counted, self.full = 1, 0, 0, 0, 0
        self.seen = collections.Counter()
        self.history = collections.deque(maxlen=12)
        self.faults = {}        # kind of fault: [first report, times met]
        self.fault_kind = None
        self.exit_due = [EVENTS * f for f in (0.3, 0.6, 0.85)]
        self.buttons = list(range(1, min(self.x.buttons, 9) + 1))

    # -- the program's state -----------------------------------------------------------
    def fail(self, message):
        self.fault_kind = message.split(" (")[0]
        raise CheckFailed("step %d (seed %d, %d events sent): %s" % (self.step, SEED, self.x.sent, message))

    def windows(self):
        return self.x.windows()

    def settle(self):
        """Waits until the program has handled every event sent so far and shows a window, or
        has ended. Returns the windows on screen, or None once the program has ended."""
        self.x.sync()
        begun = time.monotonic()
        bare_since = None
        while True:
            if not self.app.alive():
                return None
            wins = self.windows()
            own = [w for w in wins if not w.popup]
            now = time.monotonic()
            if not own:
                bare_since = bare_since or now
                if now - bare_since > GRACE:
                    self.fail("the program is left running with no window on screen (%.1f s)" % (now - bare_since))
                time.sleep(0.02)
                continue
            bare_since = None
            if self.x.ping(own[-1].id, timeout=0.5):
                wins = self.windows()
                if not self.app.alive():
                    return None
                if any(not w.popup for w in wins):
                    return wins
            elif now - begun > ANSWER_WITHIN:
                self.fail("the program has handled no event for %.0f s" % ANSWER_WITHIN)

    def ended(self):
        """The program has ended: it must have ended well. It is started again."""
        try:
            code = self.app.proc.wait(10)
        except Exception:
            self.fail("the program does not end")
        if code != 0:
            self.fail("the program ended with status %d" % code)
        self.exits += 1
        self.history.append("step %d: the program ended with status 0; started again" % self.step)
        self.app.start()
        self.starts += 1

    def check_windows(self, wins):
        counts = collections.Counter(identity(w) for w in wins if kind(w) not in ("popup", "question", "message"))
        for key, c in counts.items():
            if c > 1:
                self.fail("%d windows %r" % (c, key))
        for w in wins:
            self.seen[kind(w) if kind(w) != "game" else w.title] += 1
        if sum(1 for w in wins if kind(w) == "question") > 1:
            self.seen["questions over questions"] += 1

    # -- sending -------------------------------------------------------------------------
    def front(self, w):
        """Raises a window and gives it the keyboard, as a window manager does on a click."""
        self.x.raise_window(w.id)
        self.x.focus(w.id)

    def point(self, w, margin=0):
        return (w.x + self.rng.randrange(-margin, w.width + margin),
                w.y + self.rng.randrange(-margin, w.height + margin))

    def press(self, x, y, button=None, times=1):
        self.x.click(x, y, button or self.pick_button(), times)

    def pick_button(self):
        r = self.rng.random()
        if r < 0.55:
            return 1
        if r < 0.75:
            return 3
        if r < 0.85:
            return 2
        return self.rng.choice(self.buttons)

    def random_events(self, w, n):
        """n pointer and key events of every kind over a window (a little beyond its edges)."""
        rng = self.rng
        for _ in range(n):
            r = rng.random()
            if r < 0.3:
                self.x.motion(*self.point(w, 20))
            elif r < 0.6:
                self.press(*self.point(w), times=rng.choice((1, 1, 1, 2)))
            elif r < 0.7:
                # a drag
                b = self.pick_button()
                self.x.motion(*self.point(w))
                self.x.button(b, True)
                for _ in range(rng.randrange(1, 4)):
                    self.x.motion(*self.point(w, 40))
                self.x.button(b, False)
            else:
                self.x.key(rng.choice(KEYS))

    def menu_by_keys(self, w):
        rng = self.rng
        self.x.key(rng.choice(("alt+f", "alt+h")))
        self.x.key(rng.choice(("n", "o", "r", "h", "a", "x", "Down", "Return")))
        self.x.key(rng.choice(("p", "s", "Return", "Escape", "Down", "Right")))

    def menu_by_pointer(self, w):
        """File or Help opened by a click in the menu bar, then an entry clicked; sometimes the
        same entry twice in a row, or two entries one right after the other, as a quick hand
        would."""
        rng = self.rng
        bx, by = rng.choice((FILE_MENU, HELP_MENU))
        self.press(w.x + bx, w.y + by, 1)
        wins = self.settle()
        if wins is None:
            return
        popups = [p for p in wins if p.popup and p.width > 20 and p.height > 20]
        if not popups:
            return
        p = popups[-1]
        in_game_file = kind(w) == "game" and (bx, by) == FILE_MENU

        def entry():
            y = rng.choice(GAME_FILE_ROWS) if in_game_file and rng.random() < 0.8 else rng.randrange(3, p.height - 3)
            return p.x + rng.randrange(5, p.width - 5), p.y + y
        ex, ey = entry()
        self.x.motion(ex, ey)
        if rng.random() < 0.2:
            # Into a submenu, if the entry has one.
            self.settle()
            subs = [q for q in self.windows() if q.popup and q.id != p.id]
            if subs:
                ex, ey = self.point(subs[-1])
        r = rng.random()
        if r < 0.4:
            self.press(ex, ey, 1)
        elif r < 0.7:
            self.press(ex, ey, 1, times=2)
        else:
            self.press(ex, ey, 1)
            self.press(*entry(), button=1)

    def close_box(self, wins):
        """The close box of one of the program's windows; a game window most of the time when
        a dialog is open beside it."""
        own = [w for w in wins if not w.popup]
        games = [w for w in own if kind(w) == "game"]
        dialogs = [w for w in own if kind(w) in ("options", "howto", "about")]
        if games and dialogs and self.rng.random() < 0.7:
            target = self.rng.choice(games)
        else:
            target = self.rng.choice(own)
        self.x.close_box(target.id)
        return "close box of %r" % target.title

    def dialog_button(self, w):
        """A dialog's Close or OK button, by a click or by its keys."""
        bx, by = DIALOG_BUTTONS[kind(w)]
        self.front(w)
        if self.rng.random() < 0.75:
            self.press(w.x + bx, w.y + by, 1)
        else:
            self.x.key(self.rng.choice(("Return", "Escape", "space", "Tab")))
        return "the button of %r" % w.title

    def deal_burst(self, poker, wins):
        """F2 and Return: a new game is dealt, its cards fly; a burst of clicks and keys goes
        out at once, handled while the cards are in the air."""
        rng = self.rng
        self.front(poker)
        top = poker.y + poker.height - POKER_CLIENT[1]
        if rng.random() < 0.6:
            self.x.key("F2")
        self.x.key("Return")
        others = [w for w in wins if not w.popup and w.id != poker.id]
        for _ in range(rng.randrange(5, 40)):
            r = rng.random()
            if r < 0.35:
                sx = poker.x + rng.choice(SLOT_X) + rng.randrange(71)
                self.press(sx, top + HAND_TOP + rng.randrange(96), rng.choice((1, 1, 3)))
            elif r < 0.45:
                self.press(poker.x + GO[0], top + GO[1], 1)
            elif r < 0.78:
                self.x.key(rng.choice(("Return", "1", "2", "3", "4", "5", "F2", "ctrl+m", "alt+f", "Escape", "space")))
            elif r < 0.8:
                self.x.close_box(rng.choice([poker] + others).id)
            elif r < 0.88:
                self.menu_by_keys(poker)
            else:
                self.x.motion(*self.point(poker))
        return "a deal with a burst of events during the flight"

    def answer(self, q):
        """Answers a question: Yes by Return, a click or its access key, No by Escape, a click,
        its access key or the close box."""
        rng = self.rng
        self.front(q)
        r = rng.random()
        if r < 0.25:
            self.x.key("Return")
            return "Return (Yes)"
        if r < 0.5:
            self.x.key("Escape")
            return "Escape (No)"
        if r < 0.6:
            k = rng.choice(("y", "n", "alt+y", "alt+n"))
            self.x.key(k)
            return k
        if r < 0.9:
            # The buttons stand at the bottom right: Yes, then No.
            cx, cy = q.x + rng.randrange(q.width // 3, q.width - 4), q.y + q.height - rng.randrange(8, 28)
            self.press(cx, cy, 1, times=rng.choice((1, 1, 2)))
            return "click at (%d, %d)" % (cx - q.x, cy - q.y)
        self.x.close_box(q.id)
        return "close box"

    # -- the checks that need a still screen -------------------------------------------
    def count_poker(self, wins):
        """When the Poker table is on screen, and once whatever stands over it has been moved
        aside, counts its cards from the pixels: deck + discard + hand is 0 or 52."""
        pokers = [w for w in wins if kind(w) == "game" and w.title == "Poker"]
        if not pokers or any(kind(w) in ("question", "message") for w in wins):
            return
        p = pokers[0]
        if p.width < POKER_CLIENT[0] or p.height < POKER_CLIENT[1]:
            return
        top = p.y + p.height - POKER_CLIENT[1]
        table = (p.x, top, 581, 330)
        self.x.focus(p.id)
        self.x.key("Escape")  # closes an open menu
        for w in wins:
            if w.id != p.id and not w.popup and overlaps(w, table):
                self.x.move_window(w.id, p.x + 600, w.y)
        wins = self.settle()
        if wins is None:
            return
        same = [w for w in wins if w.id == p.id]
        if not same or same[0][1:5] != p[1:5]:
            return
        if any(w.id != p.id and overlaps(w, table) for w in wins):
            return
        # Still: the same picture three times over 0.4 s, longer than a deal's flights.
        shots = []
        for i in range(3):
            if i:
                time.sleep(0.2)
            shots.append(self.app.grab_screen(p.x, top, 581, 330))
        if not (shots[0] == shots[1] == shots[2]):
            return
        counted = poker_cards(shots[-1])
        if counted is None:
            return
        total = sum(counted)
        if total not in (0, 52):
            self.fail("the Poker table shows %d cards (deck %d, discard %d, hand %d)" % ((total,) + counted))
        self.counted += 1
        self.full += total == 52

    # -- File > Exit ---------------------------------------------------------------------
    def exit_by_menu(self, wins):
        """File > Exit from the selection window or a game window, answered Yes: the program
        ends. False when the menu did not open (it tries again later)."""
        big = [w for w in wins if kind(w) in ("main", "game")]
        if not big:
            return False
        w = self.rng.choice(big)
        self.front(w)
        self.x.key("alt+f")
        wins = self.settle()
        if wins is None or not any(p.popup for p in wins):
            return False
        self.x.key("x")
        wins = self.settle()
        if wins is None:
            return True
        questions = [q for q in wins if kind(q) == "question" and q.title == w.title]
        if not questions:
            return False
        self.front(max(questions, key=lambda q: q.id))
        self.x.key("Return")
        self.x.sync()
        try:
            self.app.proc.wait(15)
        except Exception:
            if self.settle() is not None:
                self.fail("File > Exit answered Yes did not end the program")
        return True

    # -- one step ------------------------------------------------------------------------
    def one_step(self, wins):
        rng = self.rng
        own = [w for w in wins if not w.popup]
        questions = [w for w in own if kind(w) in ("question", "message")]
        if questions and rng.random() < 0.75:
            # The newest question is the one that waits (the program's window ids grow); now
            # and then an older one, which must not answer while the newer waits.
            q = max(questions, key=lambda w: w.id) if rng.random() < 0.85 else rng.choice(questions)
            if rng.random() < 0.2:
                # First a few events elsewhere: the question must hold everything else back.
                other = rng.choice(own)
                self.front(other)
                self.random_events(other, rng.randrange(2, 8))
                if rng.random() < 0.5:
                    self.x.close_box(rng.choice(own).id)
            how = self.answer(q)
            return "answer %r: %s" % (q.title, how)

        if self.exit_due and self.x.sent >= self.exit_due[0] and not questions:
            if self.exit_by_menu(wins):
                self.exit_due.pop(0)
                self.menu_exits += 1
                return "File > Exit, Yes"

        games = [w for w in own if kind(w) == "game"]
        big = [w for w in own if kind(w) in ("main", "game")]
        dialogs = [w for w in own if kind(w) in ("options", "howto", "about")]
        mains = [w for w in own if kind(w) == "main"]
        pokers = [w for w in games if w.title == "Poker"]
        actions = [
            (25, True, lambda: self.poke(rng.choice(wins))),
            (12, mains, lambda: self.open_game(mains[0])),
            (12, pokers, lambda: self.deal_burst(pokers[0], wins)),
            (8, pokers, lambda: self.play_poker(pokers[0])),
            (10, big, lambda: self.menu_keys(rng.choice(big))),
            (10, big, lambda: self.menu_pointer(rng.choice(big))),
            (8, True, lambda: self.close_box(wins)),
            (6, dialogs, lambda: self.dialog_button(rng.choice(dialogs))),
            (6, big, lambda: self.open_dialog(rng.choice(big))),
            (6, games, lambda: self.twice(rng.choice(games))),
        ]
        actions = [(weight, act) for weight, available, act in actions if available]
        act = rng.choices([a for _, a in actions], weights=[w for w, _ in actions])[0]
        return act()

    def poke(self, target):
        if not target.popup:
            self.front(target)
        n = self.rng.randrange(5, 40)
        self.random_events(target, n)
        return "%d events over %r" % (n, target.title or "a popup")

    def open_game(self, m):
        """A press on a game card of the selection window, with any button."""
        rng = self.rng
        self.front(m)
        top = m.y + m.height - 439
        cx, cy = rng.choice(CARD_PLACES)
        self.press(m.x + cx + rng.randrange(-30, 30), top + cy + rng.randrange(-45, 45),
                   times=rng.choice((1, 1, 2)))
        return "a game card pressed"

    def play_poker(self, p):
        """Poker's own play: Deal and Redraw by Return, holds by keys and by clicks, New Game."""
        rng = self.rng
        self.front(p)
        top = p.y + p.height - POKER_CLIENT[1]
        for _ in range(rng.randrange(1, 8)):
            if rng.random() < 0.5:
                self.x.key(rng.choice(("Return", "Return", "1", "2", "3", "4", "5", "F2")))
            else:
                self.press(p.x + rng.choice(SLOT_X) + 35, top + HAND_TOP + 48, rng.choice((1, 3)))
        return "Poker played"

    def menu_keys(self, w):
        self.front(w)
        self.menu_by_keys(w)
        if self.rng.random() < 0.3:
            self.x.key(self.rng.choice(("ctrl+m", "Return", "alt+f", "x", "r")))
        return "menu keys in %r" % w.title

    def menu_pointer(self, w):
        self.front(w)
        self.menu_by_pointer(w)
        return "menu by the pointer in %r" % w.title

    def open_dialog(self, w):
        """Options, How to Play or About, from a game window or the selection window."""
        rng = self.rng
        self.front(w)
        self.x.key(rng.choice(("alt+f", "alt+h", "alt+h")))
        self.x.key(rng.choice(("o", "h", "a")))
        if kind(w) == "main":
            self.x.key(rng.choice(("p", "s")))
        return "a dialog opened from %r" % w.title

    def twice(self, w):
        """Two commands of a game window one right after the other, the second while the first
        one's question is up: the same twice, or Exit and Return to Main Menu; by keys, or by
        clicks on the entries of the File menu."""
        rng = self.rng
        self.front(w)
        if rng.random() < 0.7:
            self.x.key("F2")
        if rng.random() < 0.4:
            combo = rng.choice((("ctrl+m", "ctrl+m"), ("alt+f", "x", "ctrl+m"),
                                ("alt+f", "r", "alt+f", "r"), ("alt+f", "x", "alt+f", "x")))
            for k in combo:
                self.x.key(k)
            return "keys %s in %r" % (" ".join(combo), w.title)
        self.press(w.x + FILE_MENU[0], w.y + FILE_MENU[1], 1)
        wins = self.settle()
        popups = [p for p in wins or () if p.popup and p.width > 20 and p.height > 20]
        if not popups:
            return "no File menu in %r" % w.title
        p = popups[-1]
        rows = rng.choice(((2, 2), (3, 2), (2, 3), (3, 3)))
        for row in rows:
            self.press(p.x + rng.randrange(10, p.width - 10), p.y + GAME_FILE_ROWS[row], 1)
        names = ("New Game", "Options", "Return to Main Menu", "Exit")
        return "File > %s, then %s, in %r" % (names[rows[0]], names[rows[1]], w.title)

    def run(self):
        """Steps until the events are sent or the time is up. A fault found does not end the run:
        it is kept, the program is started afresh and the run goes on, so that one run shows
        every fault it meets. Returns the run's seconds."""
        begun = time.monotonic()
        while self.x.sent < EVENTS:
            if time.monotonic() - begun > SECONDS:
                print("time is up after %.0f s: %d events of %d sent" % (SECONDS, self.x.sent, EVENTS), flush=True)
                break
            self.step += 1
            self.fault_kind = None
            try:
                self.one_checked_step()
            except CheckFailed as fault:
                met = self.faults.setdefault(self.fault_kind or str(fault), [str(fault), 0])
                met[1] += 1
                print("FAULT -", fault, flush=True)
                print("the last steps:\n  " + "\n  ".join(self.history), flush=True)
                if met[1] == 1:
                    print("the program's standard error, its end:\n" + self.app.stderr_tail(), flush=True)
                if sum(m[1] for m in self.faults.values()) >= MAX_FAULTS:
                    print("the run stops after %d faults" % MAX_FAULTS, flush=True)
                    break
                self.restart()
        return time.monotonic() - begun

    def one_checked_step(self):
        if not self.app.alive():
            self.ended()
            return
        wins = self.settle()
        if wins is None:
            self.ended()
            return
        self.check_windows(wins)
        before = self.x.sent
        what = self.one_step(wins)
        self.x.flush()
        self.history.append("step %d: %s (%d events)" % (self.step, what, self.x.sent - before))
        # Now and then, and often right after a deal, the cards on the Poker table are counted.
        if (self.step % 8 == 0 or (what.startswith("a deal") and self.rng.random() < 0.4)) and self.app.alive():
            wins = self.settle()
            if wins is not None:
                self.count_poker(wins)
        if self.x.sent >= EVENTS and self.app.alive() and self.settle() is None:
            # The last step's events are handled too.
            self.ended()

    def restart(self):
        """After a fault: the program, whatever state it is in, is ended and started afresh."""
        if self.app.alive():
            self.app.proc.kill()
        self.app.proc.wait()
        self.history.clear()
        self.app.start()
        self.starts += 1


def main():
    print("seed", SEED, "events", EVENTS, "(PASTREL_MONKEY_SEED, PASTREL_MONKEY_EVENTS)", flush=True)
    # glibc reports a broken heap on standard error, not on the terminal.
    app = Pastrel(env={"BROWSER": "true", "LIBC_FATAL_STDERR_": "1"}, keep_stderr=True)
    with app:
        monkey = Monkey(app, random.Random(SEED))
        try:
            seconds = monkey.run()
        finally:
            monkey.x.close()
        print("windows seen (steps):", dict(monkey.seen), flush=True)
        print("%d steps, %d events in %.0f s, %d starts, %d ends, Poker table counted %d times (%d in play)"
              % (monkey.step, monkey.x.sent, seconds, monkey.starts, monkey.exits, monkey.counted, monkey.full),
              flush=True)
        if monkey.faults:
            raise CheckFailed("%d kinds of fault met:\n  %s" % (len(monkey.faults), "\n  ".join(
                "%s (%d times)" % (first, times) for first, times in monkey.faults.values())))
        check(monkey.menu_exits >= 2, "File > Exit with Yes ended the program with status 0 and it was started "
              "again (%d times; %d ends in all)" % (monkey.menu_exits, monkey.exits))
        check(monkey.full >= 3, "the Poker table was counted in play at least three times (%d)" % monkey.full)


if __name__ == "__main__":
    run_checks(main)
