"""Which card a pointer on a device pixel means, at scale factors 1, 1.25, 1.5 and 2: the game
cards of the selection window (the highlight under the pointer), the hold bands of the Poker hand
(a press holds a card) and the back picker of the Options dialog (a press chooses a design).

A device pixel of a picture means the logical pixel its top-left corner lies in (the pointer's
logical position, floored), and each window's band table decides from there. Around every edge
of every band, each device pixel is tried with real pointer events and what the window does is
read from the screen (or, for the picker's choice, from the accessibility tree). The device
pixels that the screen shows as a card's outermost rows and columns must mean that card."""
import math
import re

from harness import CheckFailed, Pastrel, TABLE, XEvents, check, run_checks, wait_until

FACTORS = ("1", "1.25", "1.5", "2")

HAND_TOP = 226
SLOTS = [65 + 95 * i for i in range(5)]
SELECTION_CARDS = {1: (120, 56), 2: (265, 56)}


def selection_slot(x, y):
    """The slot under logical (x, y), near the first row."""
    for column, (left, right) in enumerate(((120, 191), (265, 336), (415, 486)), 1):
        if left <= x <= right:
            return column if 56 <= y <= 152 else 0
    return 0


def hold_slot(x, y):
    if 226 <= y <= 322:
        for i, left in enumerate(SLOTS, 1):
            if left <= x <= left + 71:
                return i
    return 0


def picked_design(x, y):
    """The design a press at logical (x, y) of the picker chooses; None: unchanged."""
    first = y < 96
    for i in range(7 if first else 6):
        if 71 * i <= x <= 71 * (i + 1):
            return (53 if first else 60) + i
    return None


class Picture:
    """A drawn surface on the screen: its window, where its device pixel (0, 0) is in the
    window's client coordinates, and the scale factor."""

    def __init__(self, app, window, origin, f):
        self.app, self.window, self.origin, self.f = app, window, origin, f
        self.x = XEvents(app.env)

    def logical(self, px, py):
        return math.floor(px / self.f), math.floor(py / self.f)

    def grab(self, px, py, w, h):
        return self.window.grab(self.origin[0] + px, self.origin[1] + py, w, h)

    def screen(self, px, py):
        return self.window.to_screen(self.origin[0] + px, self.origin[1] + py)

    def settle(self):
        self.x.sync()
        self.app.wait_idle(self.window)

    def move(self, px, py):
        self.x.motion(*self.screen(px, py))
        self.settle()

    def press(self, px, py):
        self.x.click(*self.screen(px, py))
        self.settle()

    def extent(self, row=None, column=None, start=0, length=None):
        """The first and last device pixel of the first run of non-table pixels along a row (or
        a column) of the picture, from `start` on."""
        if row is not None:
            line = self.grab(start, row, length, 1)
            values = [line.pixel(i, 0) for i in range(length)]
        else:
            line = self.grab(column, start, 1, length)
            values = [line.pixel(0, i) for i in range(length)]
        drawn = [i for i, v in enumerate(values) if v != TABLE]
        if not drawn:
            raise CheckFailed("no card drawn along the line from %d" % start)
        first = drawn[0]
        last = first
        while last + 1 < len(values) and values[last + 1] != TABLE:
            last += 1
        return start + first, start + last


def face(picture, left, top):
    """The face at logical (left, top) as the screen shows it."""
    f = picture.f
    return picture.grab(math.floor(left * f), math.floor(top * f), math.ceil(71 * f), math.ceil(96 * f))


def highlighted(picture, left, top, plain):
    """True when the face at logical (left, top) is not drawn as it is plain: highlighted."""
    return face(picture, left, top) != plain


def around(first, last, f):
    """Device pixels near a card's drawn first and last pixel: two logical pixels either side."""
    reach = math.ceil(2 * f) + 1
    return list(range(first - reach, first + 3)) + list(range(last - 2, last + reach + 1))


def probes_of(card_extents, f):
    """(px, py) device pixels to try around cards drawn over [l, r] x [t, b]: across the left
    and right edges along the middle row, across the top and bottom edges along the middle
    column."""
    probes = []
    for (l, r), (t, b) in card_extents:
        middle_row, middle_column = (t + b) // 2, (l + r) // 2
        probes += [(px, middle_row) for px in around(l, r, f)]
        probes += [(middle_column, py) for py in around(t, b, f)]
    return sorted(set(p for p in probes if p[0] >= 0 and p[1] >= 0))


def edges_belong(picture, what, card, extent, band_of, wrong):
    """The outermost drawn device pixels of the card mean the card."""
    (l, r), (t, b) = extent
    middle_row, middle_column = (t + b) // 2, (l + r) // 2
    for px, py in ((l, middle_row), (r, middle_row), (middle_column, t), (middle_column, b)):
        meant = band_of(*picture.logical(px, py))
        if meant != card:
            wrong.append("factor %s, %s: device pixel (%d, %d), drawn as the edge of card %s, means %s by the table"
                         % (picture.f, what, px, py, card, meant))


def selection(app, f, wrong):
    main = app.window("Pastrel")
    picture = Picture(app, main, (0, 0), f)
    picture.move(5, round(300 * f))
    plain = {slot: face(picture, x, y) for slot, (x, y) in SELECTION_CARDS.items()}
    extents = {}
    for slot, (x, y) in SELECTION_CARDS.items():
        extents[slot] = (picture.extent(row=math.floor((y + 48) * f), start=math.floor((x - 10) * f),
                                        length=math.ceil(90 * f)),
                         picture.extent(column=math.floor((x + 35) * f), start=math.floor((y - 10) * f),
                                        length=math.ceil(120 * f)))
        edges_belong(picture, "selection window", slot, extents[slot], selection_slot, wrong)
    for px, py in probes_of(extents.values(), f):
        app.tried += 1
        picture.move(px, py)
        shown = [slot for slot, (x, y) in SELECTION_CARDS.items() if highlighted(picture, x, y, plain[slot])]
        wanted = selection_slot(*picture.logical(px, py))
        seen = shown[0] if len(shown) == 1 else 0 if not shown else shown
        if seen != wanted:
            wrong.append("factor %s, selection window: pointer on device pixel (%d, %d), logical %s: "
                         "slot %s highlighted, the table says %s" % (f, px, py, picture.logical(px, py), seen, wanted))
    return main


def poker(app, main, f, wrong):
    main.click(round(150 * f), round(100 * f))
    window = app.window("Poker")
    app.wait_gone(main)
    window.key("F2")
    window.key("Return")
    picture = Picture(app, window, (0, 0), f)

    def faces_down():
        return all(picture.grab(math.floor((x + 35) * f), math.floor((HAND_TOP + 48) * f), 1, 1).pixel(0, 0) != TABLE
                   for x in SLOTS)
    wait_until(faces_down, 10, "the dealt cards")
    last = [None]

    def landed():
        now = [face(picture, x, HAND_TOP) for x in SLOTS]
        same = now == last[0]
        last[0] = now
        return same
    wait_until(landed, 10, "the dealt cards to land", interval=0.3)
    plain = last[0]

    def held_now():
        return [i for i, x in enumerate(SLOTS, 1) if highlighted(picture, x, HAND_TOP, plain[i - 1])]
    row = math.floor((HAND_TOP + 48) * f)
    extents = []
    for i, x in enumerate(SLOTS, 1):
        extent = (picture.extent(row=row, start=math.floor((x - 10) * f), length=math.ceil(90 * f)),
                  picture.extent(column=math.floor((x + 35) * f), start=math.floor((HAND_TOP - 2) * f),
                                 length=math.ceil(110 * f)))
        edges_belong(picture, "Poker", i, extent, hold_slot, wrong)
        extents.append(extent)
    for px, py in probes_of(extents, f):
        app.tried += 1
        picture.press(px, py)
        held = held_now()
        wanted = hold_slot(*picture.logical(px, py))
        seen = held[0] if len(held) == 1 else 0 if not held else held
        if seen != wanted:
            wrong.append("factor %s, Poker: press on device pixel (%d, %d), logical %s: card %s held, the table says %s"
                         % (f, px, py, picture.logical(px, py), seen, wanted))
        if held:
            picture.press(px, py)  # the same press takes the mark off again
            if held_now():
                for i in held:
                    picture.press(round((SLOTS[i - 1] + 35) * f), round((HAND_TOP + 48) * f))
    return window


def after_plain(values):
    """The index of the first value after the first long run of one colour (the plain page)."""
    run = 1
    for i in range(1, len(values)):
        if values[i] == values[i - 1]:
            run += 1
        elif run >= 4 and values[i - 1] != TABLE:
            return i
        else:
            run = 1
    raise CheckFailed("no card after the plain page")


def chosen(node):
    match = re.search(r"chosen: (\d+)$", node.description)
    return int(match.group(1)) if match else None


def picker(app, game, f, wrong):
    dialog = app.by_menu(game, ("alt+f", "o"), "Options - Poker")
    dialog.click(round(160 * f), round(19 * f))  # the General tab
    dialog = app.window("Options - General")
    frame = app.a11y.find(name="Options - General", showing=True, depth=1, timeout=10)
    surface = wait_until(lambda: next((n for n in frame.find_all(showing=True) if n.description.startswith("Card backs")),
                                      None), 5, "the picker in the accessibility tree")
    # The picture's device pixel (0, 0): the top-left of design 53, which stands there, just
    # after the tab page's plain background.
    page = Picture(app, dialog, (0, 0), f)
    x0, y0 = math.floor(20 * f), math.floor(62 * f)  # below the check box, left of the label
    row = page.grab(x0, math.floor((7 + 76 + 48) * f), math.ceil(20 * f), 1)
    left = x0 + after_plain([row.pixel(i, 0) for i in range(row.width)])
    column = page.grab(left + math.floor(35 * f), y0, 1, math.ceil(40 * f))
    top = y0 + after_plain([column.pixel(0, i) for i in range(column.height)])
    picture = Picture(app, dialog, (left, top), f)

    def set_design(design):
        i = design - 53 if design < 60 else design - 60
        picture.press(math.floor((71 * i + 35) * f), math.floor((48 + (0 if design < 60 else 96)) * f))
        wait_until(lambda: chosen(surface) == design, 3, "design %d chosen" % design)

    rows = [(0, 95), (96, 191)]
    probes = []
    for (top_row, bottom_row), count in zip(rows, (7, 6)):
        middle = math.floor((top_row + 48) * f)
        for i in range(count + 1):
            edge = math.ceil(71 * i * f)
            probes += [(px, middle) for px in range(edge - math.ceil(f) - 1, edge + math.ceil(f) + 2)]
    for column in (35, 71 * 3 + 35, 71 * 6 + 35):
        c = math.floor(column * f)
        for edge in (96, 192):
            e = math.ceil(edge * f)
            probes += [(c, py) for py in range(e - math.ceil(f) - 1, e + math.ceil(f) + 2)]
    for px, py in sorted(set(p for p in probes if p[0] >= 0 and p[1] >= 0)):
        app.tried += 1
        wanted = picked_design(*picture.logical(px, py))
        # Start from a design that the press cannot choose, so that any choice shows.
        sentinel = 65 if wanted is None or wanted < 63 else 53
        set_design(sentinel)
        picture.press(px, py)
        got = chosen(surface)
        seen = None if got == sentinel else got
        if seen != wanted:
            wrong.append("factor %s, picker: press on device pixel (%d, %d), logical %s: chose %s, the table says %s"
                         % (f, px, py, picture.logical(px, py), seen, wanted))
    dialog.key("Escape")
    app.wait_gone(dialog)


def test():
    wrong = []
    with Pastrel(accessible=True, screen="2560x2048x24") as app:
        app.tried = 0
        for factor in FACTORS:
            f = float(factor)
            app.proc.kill()
            app.proc.wait()
            app.env["QT_SCALE_FACTOR"] = factor
            app.start()
            main = selection(app, f, wrong)
            game = poker(app, main, f, wrong)
            picker(app, game, f, wrong)
        tried = app.tried
    check(not wrong, "%d device pixels tried: each means what the band tables say, and every drawn card edge its card"
          % tried + "".join("\n    " + w for w in wrong))


if __name__ == "__main__":
    run_checks(test)
