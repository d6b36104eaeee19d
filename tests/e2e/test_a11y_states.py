"""What a screen reader that was already running holds of each window as it opens: a second
accessibility client (a11y_watcher.py: its own process, the AT-SPI library's caching, reading
each event's object as Orca does) watches from before the first game window opens, and for every
window the program then shows, each object that is on screen (showing and visible, read afresh
from the program) must be showing and visible in what that client holds too, and each hidden one
hidden there; and each label's text is the one it holds. A label it first met while its window was being filled in, before the window
opened, stayed invisible to it once shown; so did a result line it first met while hidden.
Driven by keys alone: Poker (a new game, a deal, a redraw), the return to the selection window,
Solitaire (a deal), Options and About."""
import re

from a11y_watcher import WatchingClient
from harness import CheckFailed, check, run, wait_until

CARD = re.compile(r"^(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King) of "
                  r"(Spades|Hearts|Diamonds|Clubs)$")


def key(app, *names):
    for name in names:
        app.xdotool("key", "--clearmodifiers", name)


def top(app, name):
    return app.a11y.find(name=name, showing=True, depth=1, timeout=10)


def on_screen(states):
    return "showing" in states and "visible" in states


def fresh(node, depth=0, out=None):
    """The window's subtree as the program tells it now: (depth, role, name, states)."""
    out = [] if out is None else out
    out.append((depth, node.role, node.name, node.states))
    for child in node.children:
        fresh(child, depth + 1, out)
    return out


def agree(app, watcher, name, labels=()):
    """Waits until the watching client holds every object of the window `name` on screen or
    hidden as the program tells it; every one of `labels` (names or patterns) must be a label
    on screen. Gives the labels on screen."""
    node = top(app, name)
    mismatch = []

    def same():
        told = fresh(node)
        held = watcher.tree(app.proc.pid, name)
        if not held:
            mismatch[:] = ["the client holds no window named %r" % name]
            return False
        if [t[:2] for t in told] != [h[:2] for h in held]:
            mismatch[:] = ["the trees differ (the window changed while it was read)"]
            return False
        mismatch[:] = ["%s %r: the program tells %s, the client holds %s" % (
            t[1], t[2], "on screen" if on_screen(t[3]) else "hidden", sorted(h[3] & {"showing", "visible"}))
            for t, h in zip(told, held) if on_screen(t[3]) != on_screen(h[3])]
        # What flat review reads of a label is its name as the client holds it.
        mismatch.extend(["label %r: the client holds the text %r" % (t[2], h[2])
                     for t, h in zip(told, held) if t[1] == "label" and t[2] != h[2]])
        return not mismatch and told
    try:
        told = wait_until(same, 10, "the client to hold %r as shown" % name, interval=0.2)
    except CheckFailed:
        raise CheckFailed("in %r the watching client holds otherwise than the program tells:\n  %s" % (
            name, "\n  ".join(mismatch))) from None
    shown = [t[2] for t in told if t[1] == "label" and on_screen(t[3])]
    for wanted in labels:
        test = wanted.search if isinstance(wanted, re.Pattern) else (lambda text, w=wanted: text == w)
        check(any(test(text) for text in shown), "%r: the label %r is on screen for the client" % (
            name, getattr(wanted, "pattern", wanted)))
    print("ok - %r: every object on screen is on screen for the watching client too (%d labels: %s)" % (
        name, len(shown), ", ".join(shown)), flush=True)
    return shown


def focused(node, role, name, what):
    found = node.find(role, name, showing=True)
    check(found.wait_state("focused"), what)
    return found


def selection(app):
    main = app.window("Pastrel")
    main.focus()
    focused(top(app, "Pastrel"), "push button", "Poker", "the Poker card has the focus")
    return main


def hand(frame):
    return [s for s in frame.find_all("check box", showing=True) if CARD.match(s.name)]


def poker(app, watcher):
    main = selection(app)
    key(app, "Return")
    game = app.window("Poker")
    app.wait_gone(main)
    frame = top(app, "Poker")
    check(frame.description == "Press F2 for a new game",
          "a fresh Poker window tells how to start: %r" % frame.description)
    game.key("F2")
    focused(frame, "push button", "Deal", "a new game puts the focus on Deal")
    agree(app, watcher, "Poker", ("Deck (52)", "Discard (0)", "Hands Dealt: 0", "Click a card to hold it",
                                  re.compile(r"^\D?500\.00$")))
    key(app, "Return")
    focused(frame, "push button", "Redraw", "the deal ends on Redraw")
    wait_until(lambda: len([s for s in frame.find_all("check box", showing=True) if CARD.match(s.name)]) == 5,
               10, "five cards in the hand")
    agree(app, watcher, "Poker", ("Deck (47)", "Hands Dealt: 1", re.compile(r"^\D?450\.00$")))
    check(all(s.has("enabled") and s.has("sensitive") for s in hand(frame)),
          "the cards can be held: %s" % [(s.name, s.states) for s in hand(frame)])
    key(app, "Return")
    focused(frame, "push button", "Deal", "the redraw ends on Deal")
    # Until the next deal the cards are there to read but cannot be held.
    cards = hand(frame)
    check(len(cards) == 5 and not any(s.has("enabled") or s.has("sensitive") for s in cards),
          "after the redraw the five cards are unavailable: %s" % [(s.name, s.states) for s in cards])
    agree(app, watcher, "Poker", (re.compile(r" - .*\d$|^You Lose$"),))
    game.key("ctrl+m")
    box = app.other_window(game.title, game)
    box.key("Return")
    app.wait_gone(game)


def solitaire(app, watcher):
    main = selection(app)
    agree(app, watcher, "Pastrel", ("Select a game", "Poker", "Solitaire"))
    key(app, "Right", "Return")
    game = app.window("Solitaire")
    app.wait_gone(main)
    game.key("F2")
    frame = top(app, "Solitaire")
    wait_until(lambda: len(frame.find_all("label", re.compile(r"^Column [1-7]: "), showing=True)) == 7, 10,
               "the seven dealt columns")
    agree(app, watcher, "Solitaire", [re.compile(r"^Column %d: " % n) for n in range(1, 8)])
    game.key("ctrl+m")
    box = app.other_window(game.title, game)
    box.key("Return")
    app.wait_gone(game)


def dialogs(app, watcher):
    main = selection(app)
    options = app.by_menu(main, ("alt+f", "o"), "Options - Poker")
    options.focus()
    options.last_tab("Options - General")
    agree(app, watcher, "Options - General", ("Select a card background",))
    key(app, "Escape")
    app.wait_gone(options)
    about = app.by_menu(main, ("alt+h", "a"), "About Pastrel")
    agree(app, watcher, "About Pastrel", ("Pastrel", "Pastrel Version 1.0.0", re.compile(r"^Visit my web site at: www\.")))
    key(app, "Escape")
    app.wait_gone(about)


def test(app):
    # The client watches from before any game window opens, as a screen reader started first.
    watcher = WatchingClient(app)
    try:
        poker(app, watcher)
        solitaire(app, watcher)
        dialogs(app, watcher)
    finally:
        watcher.stop()


if __name__ == "__main__":
    run(test, accessible=True)
