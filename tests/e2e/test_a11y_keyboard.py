"""Every window with the keyboard alone, read through the accessibility tree as a screen reader
reads it: the roles, names, states and actions of what each window shows, and the keys that use
it. Solitaire and Poker are opened from their cards, a tableau is dealt and read, a hand is dealt,
held and redrawn, a back design is picked, How to Play and About are opened and closed, a link is
opened, the program returns to the selection window and ends by Exit. Not one pointer event."""
import os
import re
import stat

from harness import Pastrel, check, run_checks, wait_until

CARD = re.compile(r"^(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King) of "
                  r"(Spades|Hearts|Diamonds|Clubs)$")
COLUMN = re.compile(r"^Column ([1-7]): ([0-6]) face down, (.+)$")


def key(app, *names):
    for name in names:
        app.xdotool("key", "--clearmodifiers", name)


def top(app, name):
    return app.a11y.find(name=name, showing=True, depth=1, timeout=10)


def focused(node, role, name, what):
    found = node.find(role, name, showing=True)
    check(found.wait_state("focused"), what)
    return found


def answer_yes(app, game):
    box = app.other_window(game.title, game)
    box.key("Return")
    app.wait_gone(box)


def selection(app):
    main = app.window("Pastrel")
    node = top(app, "Pastrel")
    check(node.role == "frame", "the selection window is a frame")
    cards = node.find_all("push button", showing=True)
    check([c.name for c in cards if c.name in ("Poker", "Solitaire")] == ["Poker", "Solitaire"],
          "the game cards are push buttons named Poker and Solitaire")
    check(all("Press" in c.actions for c in cards), "each card offers a Press action")
    main.focus()
    focused(node, "push button", "Poker", "the Poker card has the focus")
    return main, node


def solitaire(app):
    main, node = selection(app)
    key(app, "Right")
    focused(node, "push button", "Solitaire", "Right moves the focus to the Solitaire card")
    key(app, "Return")
    game = app.window("Solitaire")
    app.wait_gone(main)
    frame = top(app, "Solitaire")
    game.key("F2")
    columns = wait_until(lambda: frame.find_all("label", COLUMN, showing=True), 10, "the dealt columns")
    check(len(columns) == 7, "seven columns are read after the deal")
    for n, c in enumerate(columns, start=1):
        number, down, face = COLUMN.match(c.name).groups()
        check(int(number) == n and int(down) == n - 1 and CARD.match(face), "column %d reads %r" % (n, c.name))
    key(app, "Tab")
    check(columns[0].wait_state("focused"), "Tab reaches the first column")
    key(app, "Left")
    check(columns[6].wait_state("focused"), "Left goes around to the last column")
    game.key("ctrl+m")
    answer_yes(app, game)


def poker(app):
    main, node = selection(app)
    key(app, "Return")
    game = app.window("Poker")
    app.wait_gone(main)
    frame = top(app, "Poker")
    game.key("F2")
    focused(frame, "push button", "Deal", "a new game puts the focus on Deal")
    key(app, "Return")
    redraw = focused(frame, "push button", "Redraw", "after the deal the focus is back on the button, now Redraw")
    slots = wait_until(lambda: [s for s in frame.find_all("check box", showing=True) if CARD.match(s.name)],
                       5, "five cards named by their faces")
    check(len(slots) == 5, "the hand is five check boxes: %s" % [s.name for s in slots])
    check(all("Toggle" in s.actions and not s.has("checked") for s in slots), "none is held, each can be toggled")
    deck = frame.find("label", re.compile(r"^Deck, \d+ cards$"), showing=True)
    check(deck.name == "Deck, 47 cards", "the deck pile is named with its count")
    key(app, "Tab")
    check(slots[0].wait_state("focused"), "Tab goes from Redraw to the first card")
    key(app, "space", "Right", "Right", "Right", "Right", "space")
    check(slots[0].wait_state("checked") and slots[4].wait_state("checked"),
          "Space holds the first card, and the fifth after four Rights")
    check(not any(s.has("checked") for s in slots[1:4]), "the cards between are not held")
    held = [slots[0].name, slots[4].name]
    key(app, "Return")
    focused(frame, "push button", "Deal", "after the redraw the focus is back on Deal")
    kept = [s.name for s in frame.find_all("check box", showing=True)]
    check(kept[0] == held[0] and kept[4] == held[1], "the held cards stay in their slots")
    result = frame.find("label", re.compile(r" - .*\d$|^You Lose$"), showing=True)
    said = frame.find("notification", showing=True)
    check(result.name in said.name, "the result %r is announced: %r" % (result.name, said.name))
    check(redraw.name == "Deal", "the button reads Deal again")
    game.key("ctrl+m")
    answer_yes(app, game)


def options(app):
    main, _ = selection(app)
    dialog = app.by_menu(main, ("alt+f", "o"), "Options - Poker")
    node = top(app, "Options - Poker")
    check(node.role == "dialog", "the Options dialog is a dialog")
    dialog.focus()
    tabs = node.find_all("page tab", showing=True)
    check(tabs and tabs[-1].name == "General", "the last tab is General: %r" % [t.name for t in tabs])
    key(app, *["Right"] * (len(tabs) - 1))
    app.window("Options - General")
    key(app, "Tab")
    node = top(app, "Options - General")
    focused(node, "check box", "Show Card Animation", "Tab goes from the tabs to the animation box")
    key(app, "Tab")
    chosen = focused(node, "radio button", "Red medallion", "Tab reaches the chosen design, by its name")
    check(chosen.has("checked"), "the chosen design is the checked one")
    designs = node.find_all("radio button", showing=True)
    check(len(designs) == 13 and len({d.name for d in designs}) == 13, "thirteen designs, each named")
    key(app, "Down", "space")
    below = focused(node, "radio button", "Navy stars", "Down goes to the design below")
    check(below.wait_state("checked") and chosen.wait_state("checked", False), "Space picks it")
    check(node.find("label", "Chosen: Navy stars", showing=True) is not None, "the preview tells the choice")
    key(app, "Escape")
    app.wait_gone(dialog)


def how_to_play(app):
    main, _ = selection(app)
    window = app.by_menu(main, ("alt+h", "h", "Return"), "How to Play ... Poker")
    node = top(app, "How to Play ... Poker")
    check(node.role == "dialog", "How to Play is a dialog")
    window.focus()
    key(app, "Tab")
    focused(node, "push button", "Close", "Tab goes from the rules text to Close")
    key(app, "Return")
    app.wait_gone(window)
    window = app.by_menu(main, ("alt+h", "h", "Return"), "How to Play ... Poker")
    window.key("Escape")
    app.wait_gone(window)


def about(app, opened):
    main, _ = selection(app)
    box = app.by_menu(main, ("alt+h", "a"), "About Pastrel")
    node = top(app, "About Pastrel")
    check(node.role == "dialog", "the About box is a dialog")
    check(node.find("label", "Pastrel Version 1.0.0", showing=True) is not None, "the version names the program")
    links = node.find_all("link", showing=True)
    check(len(links) == 2 and all("Press" in link.actions for link in links), "two links, each with an action")
    # A screen reader reads a box out by its labels, not its links: the text before each
    # address names it too.
    labels = [label.name for label in node.find_all("label", showing=True)]
    for link in links:
        check(any(name.endswith(" " + link.name) and name != link.name for name in labels),
              "a label leading to the link names its address %r: %s" % (link.name, labels))
    box.focus()
    focused(node, "push button", "OK", "OK has the focus")
    key(app, "Tab")
    check(links[0].wait_state("focused") or links[1].wait_state("focused"), "Tab reaches a link")
    first = next(link for link in links if link.has("focused"))
    key(app, "Return")
    wait_until(lambda: os.path.exists(opened) and open(opened).read().strip(), 10, "the browser to be asked")
    check(open(opened).read().split() == ["https://" + first.name], "Return opened https://%s" % first.name)
    key(app, "Escape")
    app.wait_gone(box)


def test(app, opened):
    solitaire(app)
    poker(app)
    options(app)
    how_to_play(app)
    about(app, opened)
    main, _ = selection(app)
    main.key("alt+f", "x")
    check(app.wait_exit() == 0, "Exit from the File menu ends the program")


def main():
    def with_app():
        # A stand-in for the desktop's browser: it writes down what it was asked to open.
        with Pastrel(accessible=True) as app:
            folder = os.path.join(app.runtime, "bin")
            os.makedirs(folder)
            opened = os.path.join(app.runtime, "opened.txt")
            script = os.path.join(folder, "xdg-open")
            with open(script, "w") as f:
                f.write('#!/bin/sh\necho "$@" >> "%s"\n' % opened)
            os.chmod(script, stat.S_IRWXU)
            app.env["PATH"] = folder + os.pathsep + app.env["PATH"]
            app.proc.kill()
            app.proc.wait()
            app.start()
            test(app, opened)
    run_checks(with_app)


if __name__ == "__main__":
    main()
