"""A hidden control offers assistive technology nothing to press: the About box's System Info
button, created hidden, and Poker's Deal and Shuffle buttons, hidden until New Game. Each is
either absent from the accessibility tree or offers no action, and an action asked of it all
the same does nothing: no system-information message, no deal. Read and driven through AT-SPI."""
import re
import time

from harness import check, run, wait_until

SYSINFO = re.compile(r"^System Info")
UNAVAILABLE = "System Information Is Unavailable At This Time"


def press_anyway(node):
    """Asks each action the node offers, and Press whether offered or not, as a client may."""
    names = node.actions
    for i, _ in enumerate(names):
        node.acc.do_action(i)
    if "Press" not in names and "Action" in node.interfaces:
        try:
            node.acc.do_action(0)
        except Exception:  # no such action: refused
            pass
    return names


def offers_nothing(app, window, role, name, what):
    hidden = [n for n in window.find_all(role, name) if not n.has("showing")]
    for node in hidden:
        check(not node.has("visible"), "%s: not visible to a screen reader" % what)
        names = press_anyway(node)
        check(not [a for a in names if a != "SetFocus"] and "SetFocus" not in names,
              "%s offers no action while hidden: %s" % (what, names))
    return hidden


def test(app):
    main = app.window("Pastrel")
    main.key("alt+h", "a")
    about = app.window("About Pastrel")
    box = app.a11y.find(name="About Pastrel", showing=True, depth=1, timeout=10)
    offers_nothing(app, box, "push button", SYSINFO, "the System Info button")
    time.sleep(1.5)
    check(not app.visible_ids("Pastrel") or app.visible_ids("Pastrel") == [main.id],
          "no message box titled Pastrel came")
    check(not app.a11y.find_all(name=UNAVAILABLE), "no system-information message")
    about.key("Escape")
    app.wait_gone(about)

    main.click(150, 100)
    poker = app.window("Poker")
    app.wait_gone(main)
    frame = app.a11y.find(name="Poker", showing=True, depth=1, timeout=10)
    for caption in ("Deal", "Shuffle"):
        offers_nothing(app, frame, "push button", caption, "Poker's %s button before New Game" % caption)
    time.sleep(1.0)
    hands = frame.find("label", re.compile(r"^Hands Dealt: "))
    check(hands.name == "Hands Dealt: 0", "no hand was dealt: %r" % hands.name)
    deck = frame.find(name=re.compile(r"^Deck, "))
    check(deck.name == "Deck, 52 cards", "the deck is whole: %r" % deck.name)
    poker.key("F2")
    go = frame.find("push button", "Deal", showing=True, timeout=5)
    check("Press" in go.actions, "once shown, Deal offers its Press action")


if __name__ == "__main__":
    run(test, accessible=True)
