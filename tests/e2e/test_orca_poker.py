"""A hand of Poker played with the keyboard alone while the Orca screen reader runs, and what Orca
says on the way, read from its debug log (its "SPEECH OUTPUT" lines; no audio is needed).

From the selection window Return opens Poker (the Poker card has the focus) and Orca says how to
start; F2 starts a game and Orca says the Deal button and the opening bankroll; the keypad's Enter
is Orca's Where Am I, which answers and deals nothing; Return deals and Orca says the five cards; flat review (the keypad's lines, up from the focus) reads the bankroll
and "Deck (47)", though Orca was running before the window opened; Tab reaches the first card,
Space holds it and Orca says it is held; Right twice and Space hold the third; Return redraws and
Orca says the new five cards, the result line and the new bankroll; Tab then passes the cards by (they
cannot be held until the next deal) to Shuffle, and Return on it shuffles ("Deck shuffled: 47 cards")
and costs nothing; Help > About (Alt+H, A) is read out with both its web addresses, and Esc closes
it; Ctrl+M and Yes go back to the selection window, Right and Return open Solitaire, and F2 there
is answered with the seven face-up cards in column order. Every step waits for what it expects, within a
bound; nothing sleeps blindly. Where Orca is not installed the test is skipped (status 77).

The test never ends a screen reader it did not start: its Orca is started without --replace
(which would kill every Orca of this user), and where an Orca of this user already runs, on a
developer's desktop or another test's, the test is skipped (status 77) and that Orca is left alone."""
import os
import re
import shutil
import signal
import subprocess
import sys

from harness import CheckFailed, check, run, wait_until

# A line Orca says ("{...}" after it), or reads in flat review ("[{...}]").
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{")
SAY_TIMEOUT = 20      # Orca under a debug log is slow; a line comes well within this
RESULT = re.compile(r" - .*\d$|^You Lose$")
MONEY = re.compile(r"^\D?[\d,]+\.\d\d$")
# Orca's own interpreter (its script names Debian's).
ORCA_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
LINE_BUFFERED = r"""
import builtins, runpy, sys
log, script = sys.argv[1], sys.argv[2]
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, 1, **kwargs)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = sys.argv[2:]
runpy.run_path(script, run_name="__main__")
"""


class OrcaAlreadyRunning(Exception):
    """Another Orca of this user runs: a second one would refuse to start."""


def other_orcas():
    """The ids of the Orca processes of this user, found as Orca itself looks for them (a
    process whose name is exactly "orca")."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/comm" % entry) as f:
                name = f.read().strip()
            owner = os.stat("/proc/" + entry).st_uid
        except OSError:  # a process that ended while the list was read
            continue
        if name == "orca" and owner == os.getuid():
            found.append(int(entry))
    return found


def skip_for(pids):
    print("SKIP - an Orca screen reader of this user already runs (process %s); the test starts "
          "its own Orca only where none runs, and never ends one it did not start" %
          ", ".join(map(str, pids)), flush=True)
    sys.exit(77)


class Orca:
    """Orca started headless on the test's display and buses, its speech in a debug file."""

    def __init__(self, app):
        self.log = os.path.join(app.runtime, "orca-debug.out")
        prefs = os.path.join(app.runtime, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        env = dict(app.env)
        env.update(app.a11y_env)
        self.out = open(os.path.join(app.runtime, "orca-stdout.txt"), "w")
        orca = shutil.which("orca")
        # Orca writes its debug file through a buffer and flushes it only now and then: run it
        # with that one file line-buffered, so that a spoken line can be read as it is said.
        self.proc = subprocess.Popen([ORCA_PYTHON, "-c", LINE_BUFFERED, self.log, orca, "-u", prefs,
                                      "--debug-file", self.log], env=env, stdin=subprocess.DEVNULL,
                                     stdout=self.out, stderr=subprocess.STDOUT, start_new_session=True)
        self.read = 0  # the lines already matched: each wait looks only at what came after

    def lines(self):
        try:
            with open(self.log, errors="replace") as f:
                text = f.read()
        except OSError:
            return []
        return [m.group(1) for m in SPOKEN.finditer(text)]

    def wait_say(self, predicate, what, timeout=SAY_TIMEOUT):
        """Waits for a spoken line after the last one matched that the predicate accepts (a
        string: contained in the line); gives the line."""
        test = (lambda line: predicate in line) if isinstance(predicate, str) else predicate

        def found():
            if self.proc.poll() is not None:
                if self.refused():
                    raise OrcaAlreadyRunning()
                raise CheckFailed("Orca ended (status %s): %s" % (self.proc.returncode, self.tail()))
            spoken = self.lines()
            for i in range(self.read, len(spoken)):
                if test(spoken[i]):
                    self.read = i + 1
                    return spoken[i]
            return None
        try:
            line = wait_until(found, timeout, what, interval=0.1)
        except CheckFailed:
            raise CheckFailed("Orca did not say %s; it said since the last check: %r%s" % (
                what, self.lines()[self.read:], "" if self.read else "\n  " + self.tail())) from None
        print("  orca: %r" % line, flush=True)
        return line

    def refused(self):
        """True if Orca ended because another Orca of this user runs (one started since the
        test looked)."""
        try:
            with open(self.out.name, errors="replace") as f:
                printed = f.read()
        except OSError:
            return False
        return self.proc.returncode == 1 and "Another screen reader process is already running" in printed

    def tail(self):
        try:
            with open(self.out.name, errors="replace") as f:
                printed = f.read()[-800:]
        except OSError:
            printed = ""
        return " | ".join(self.lines()[-8:]) + ("\n  Orca printed: " + printed if printed else "")

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        self.out.close()


def key(app, name):
    app.xdotool("key", "--clearmodifiers", name)


def flat_review(app, orca, wanted):
    """Reads the window line by line in Orca's flat review, from the line of the focus upwards
    (KP_Up, then KP_Home), then downwards (KP_Page_Up), until each of `wanted` was in a line
    read or the window's edge is passed; gives the lines read."""
    read = []

    def missing():
        return [w for w in wanted if not any(w in line for line in read)]

    key(app, "KP_Up")
    read.append(orca.wait_say(lambda line: True, "the flat review line of the focus"))
    for step in ("KP_Home", "KP_Page_Up"):
        for _ in range(12):
            if not missing():
                break
            key(app, step)
            try:
                read.append(orca.wait_say(lambda line: True, "a flat review line", timeout=5))
            except CheckFailed:
                break  # past the window's edge, where Orca says nothing
    found = not missing()
    check(found, "flat review reads %s%s" % (", ".join(map(repr, wanted)), "" if found else "; it read only %r" % read))
    return read


def showing_slots(poker_node):
    return [n for n in poker_node.find_all("check box", showing=True)]


def test(app):
    running = other_orcas()
    if running:
        skip_for(running)
    orca = Orca(app)
    try:
        play(app, orca)
    except OrcaAlreadyRunning:
        skip_for(other_orcas() or ["unknown"])
    finally:
        orca.stop()


def hand(node):
    return [s.name for s in showing_slots(node)]


def label(node, text):
    return node.find("label", text, showing=True)


def play(app, orca):
    main = app.window("Pastrel")
    orca.wait_say("Screen reader on", "that it is running")
    tree = app.a11y
    main.focus()
    card = tree.find("push button", "Poker", showing=True)
    check(card.wait_state("focused"), "the Poker card of the selection window has the focus")

    key(app, "Return")
    poker = app.window("Poker")
    node = tree.find("frame", "Poker", showing=True, depth=1)
    orca.wait_say("Press F2 for a new game", "how to start, as the fresh window opens")
    poker.focus()
    key(app, "F2")
    deal = node.find("push button", "Deal", showing=True)
    check(deal.wait_state("focused"), "New Game puts the focus on Deal")
    orca.wait_say("Deal push button", "the Deal button at the start of a game")
    bankroll = node.find("label", MONEY, showing=True).name
    orca.wait_say("New game. Bankroll " + bankroll, "the opening bankroll")

    # Where Am I (the keypad's Enter) is Orca's: it tells the focus, and nothing is dealt.
    key(app, "KP_Enter")
    orca.wait_say("Deal", "Where Am I's answer on the Deal button")
    check(label(node, "Hands Dealt: 0") and node.find_all("push button", "Deal", showing=True)
          and not node.find_all("push button", "Redraw", showing=True),
          "Where Am I deals nothing: the button still reads Deal, no hand was dealt")

    key(app, "Return")
    wait_until(lambda: len(showing_slots(node)) == 5, 10, "five cards in the hand")
    wait_until(lambda: node.find("push button", "Redraw", showing=True).has("sensitive"), 10, "the deal to end")
    slots = showing_slots(node)
    names = [s.name for s in slots]
    check(all(re.match(r"^(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King) of "
                       r"(Spades|Hearts|Diamonds|Clubs)$", n) for n in names),
          "the five slots are named by their cards: %s" % names)
    orca.wait_say(", ".join(names), "the five dealt cards in order")

    bankroll = node.find("label", MONEY, showing=True).name
    # Orca was running before the Poker window opened.
    flat_review(app, orca, [bankroll, "Deck (47)"])

    key(app, "Tab")
    orca.wait_say(names[0] + " check box", "the first card when Tab reaches it")
    key(app, "space")
    orca.wait_say(names[0] + " held", "that the first card is held")
    check(slots[0].wait_state("checked"), "the first card reads checked (held)")
    key(app, "Right")
    orca.wait_say(names[1] + " check box", "the second card after Right")
    key(app, "Right")
    orca.wait_say(names[2] + " check box", "the third card after Right")
    key(app, "space")
    orca.wait_say(names[2] + " held", "that the third card is held")
    check(slots[2].wait_state("checked") and not slots[1].has("checked"),
          "the third card is held, the second is not")

    # Return on a card is the default button's: the redraw.
    key(app, "Return")
    redrawn = node.find("push button", "Deal", showing=True)
    check(redrawn.wait_state("focused", timeout=10), "after the redraw the focus is back on Deal")
    result = node.find("label", RESULT, showing=True).name
    bankroll = node.find("label", MONEY, showing=True).name
    new_hand = hand(node)
    check(new_hand[0] == names[0] and new_hand[2] == names[2], "the held cards stay: %s" % new_hand)
    line = orca.wait_say(lambda s: result in s and bankroll in s,
                         "the result line %r and the bankroll %r" % (result, bankroll))
    cards = ", ".join(new_hand) + ". "
    check(cards in line and line.index(cards) < line.index(result),
          "the new five cards %s come first: %r" % (new_hand, line))
    check(line.index(result) < line.index(bankroll), "then the result, then the bankroll")
    check(not any(s.has("sensitive") for s in showing_slots(node)), "the cards are unavailable after the redraw")

    # Tab passes the unavailable cards by; Return on Shuffle shuffles, and costs nothing.
    key(app, "Tab")
    shuffle = node.find("push button", "Shuffle", showing=True)
    check(shuffle.wait_state("focused"), "Tab goes from Deal to Shuffle after the redraw")
    orca.wait_say("Shuffle push button", "the Shuffle button")
    key(app, "Return")
    orca.wait_say("Deck shuffled: 47 cards", "what Shuffle did")
    check(label(node, "Deck (47)") and label(node, "Discard (0)") and label(node, "Hands Dealt: 1")
          and label(node, bankroll) and node.find_all("push button", "Deal", showing=True),
          "Return on Shuffle shuffled: Deck (47), Discard (0), still one hand dealt and %s" % bankroll)

    about(app, orca, tree)
    solitaire(app, orca, tree, poker)


def solitaire(app, orca, tree, poker):
    """Back to the selection window (Ctrl+M, Yes), Solitaire opened from its card; F2 deals and
    Orca says the seven face-up cards in column order."""
    poker.focus()
    key(app, "ctrl+m")
    box = app.other_window(poker.title, poker)
    orca.wait_say("Yes push button", "the question's Yes button")
    box.key("Return")
    app.wait_gone(poker)
    main = app.window("Pastrel")
    main.focus()
    card = tree.find("push button", "Solitaire", showing=True)
    key(app, "Right")
    check(card.wait_state("focused"), "Right goes to the Solitaire card")
    orca.wait_say("Solitaire push button", "the Solitaire card")
    key(app, "Return")
    app.window("Solitaire")
    node = tree.find("frame", "Solitaire", showing=True, depth=1, timeout=10)
    key(app, "F2")
    columns = wait_until(lambda: node.find_all("label", re.compile(r"^Column \d"), showing=True), 10, "the dealt columns")
    faces = [c.name.rsplit(", ", 1)[1] for c in columns]
    check(len(faces) == 7, "seven columns: %s" % faces)
    orca.wait_say(", ".join(faces), "the seven face-up cards in column order")


def menu(app, orca, letter, first):
    """Opens a menu by Alt and its letter, Alt held down until Orca has heard it (Orca passes the
    keys on only once it has looked at them); `first` is what Orca says of the menu's first entry
(a string it contains, or a predicate)."""
    app.xdotool("keydown", "Alt_L")
    try:
        orca.wait_say("alt", "the Alt key")
        app.xdotool("key", letter)
        orca.wait_say(first, "the first entry of the menu")
    finally:
        app.xdotool("keyup", "Alt_L")


def about(app, orca, tree):
    """Help > About: Orca reads the box out as it opens, both web addresses with it."""
    menu(app, orca, "h", lambda line: line.lower().startswith("how to play"))
    key(app, "a")
    box = tree.find("dialog", "About Pastrel", showing=True, depth=1, timeout=10)
    links = [link.name for link in box.find_all("link", showing=True)]
    check(len(links) == 2 and all("Press" in link.actions for link in box.find_all("link", showing=True)),
          "the About box has two links, each with an action: %s" % links)
    line = orca.wait_say("About Pastrel dialog", "the About box read out as it opens")
    check(all(address in line for address in links), "the read-out names both web addresses %s" % links)
    orca.wait_say("OK push button", "the OK button, which has the focus")
    key(app, "Escape")
    wait_until(lambda: not tree.find_all("dialog", "About Pastrel", showing=True, depth=1), 10, "the box to close")


def main():
    if shutil.which("orca") is None:
        print("SKIP - the Orca screen reader is not installed (Debian package orca; scripts/common.sh "
              "installs it)", flush=True)
        sys.exit(77)
    running = other_orcas()
    if running:
        skip_for(running)

    run(test, accessible=True)


if __name__ == "__main__":
    main()
