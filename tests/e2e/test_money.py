"""Money in the regional settings, the texts in the interface's language: with the language set
apart from the region (LANGUAGE or LC_MESSAGES) the bankroll, the result line and what a screen
reader is told read as the region writes money (LC_ALL, else LC_MONETARY, else LANG), while
the buttons speak the language. A hand is dealt and redrawn with real keys and read through the
accessibility tree."""
import re

from harness import CheckFailed, check, run, wait_until

NNBSP = "\u202f"
NBSP = "\u00a0"
DOLLARS = r"\$\d{1,3}(,\d{3})*\.\d\d"
C_MONEY = r"\d+\.\d\d"
EUROS = r"\d{1,3}([ %s%s]\d{3})*,\d\d[%s%s]€" % (NBSP, NNBSP, NBSP, NNBSP)

# (the environment, the Deal button's caption, the money pattern, the start bankroll)
CASES = [
    ({"LANGUAGE": "de", "LANG": "en_US.UTF-8"}, "Geben", DOLLARS, "$500.00"),
    ({"LANGUAGE": "fr", "LANG": "C.UTF-8"}, "Distribuer", C_MONEY, "500.00"),
    ({"LANGUAGE": "de", "LANG": "fr_FR.UTF-8"}, "Geben", EUROS, None),
    ({"LC_MESSAGES": "fr_FR.UTF-8", "LANG": "en_US.UTF-8"}, "Distribuer", DOLLARS, "$500.00"),
    ({"LANG": "de_DE.UTF-8", "LC_MONETARY": "en_US.UTF-8"}, "Geben", DOLLARS, "$500.00"),
    ({"LANGUAGE": "de", "LC_ALL": "en_US.UTF-8", "LC_MONETARY": "fr_FR.UTF-8"}, "Geben", DOLLARS, "$500.00"),
]
UNSET = {"LC_ALL": "", "LC_MONETARY": "", "LC_MESSAGES": "", "LANGUAGE": "", "LANG": ""}


def one(app, env, deal, money, start):
    what = " ".join("%s=%s" % kv for kv in env.items())
    amount = re.compile("^%s$" % money)
    main = app.window("Pastrel")
    main.click(150, 100)
    poker = app.window("Poker")
    app.wait_gone(main)
    frame = app.a11y.find(name="Poker", showing=True, depth=1, timeout=10)
    poker.key("F2")
    go = frame.find("push button", deal, showing=True, timeout=10)
    check(go is not None, "%s: the Deal button reads %r" % (what, deal))
    try:
        score = frame.find("label", amount, showing=True, timeout=5)
    except CheckFailed:
        shown = [n.name for n in frame.find_all("label", showing=True) if re.search(r"\d[.,]\d\d", n.name)]
        raise CheckFailed("%s: the bankroll reads %r" % (what, shown)) from None
    check(start is None or score.name == start, "%s: the bankroll reads %r" % (what, score.name))
    poker.key("Return")
    wait_until(lambda: go.has("sensitive") and go.name != deal, 10, "the deal to end")
    for i in "12345":  # all five held: the hand is scored as dealt
        poker.key(i)
    poker.key("Return")
    wait_until(lambda: go.name == deal and go.has("sensitive"), 10, "the redraw to end")
    after = frame.find("label", amount, showing=True, timeout=5)
    check(after is not None, "%s: after the redraw the bankroll reads %r" % (what, after.name))
    # A winning line ends with its payout; a losing one has none.
    for line in [n.name for n in frame.find_all("label", re.compile(" - (.+)$"), showing=True)]:
        paid = line.rsplit(" - ", 1)[1]
        check(amount.match(paid), "%s: the result line's payout reads %r" % (what, paid))
    told = wait_until(lambda: [n.name for n in frame.find_all(name=re.compile(re.escape(after.name) + "$"))
                               if n.name != after.name], 5, "the result to be told")
    check(told, "%s: the screen reader is told the bankroll as shown: %r" % (what, told[0]))
    app.proc.kill()
    app.proc.wait()


def test(app):
    app.proc.kill()
    app.proc.wait()
    failed = []
    for env, deal, money, start in CASES:
        app.env.update(UNSET)
        app.env.update(env)
        app.start()
        try:
            one(app, env, deal, money, start)
        except CheckFailed as failure:
            failed.append(str(failure).split("; the tree")[0])
            app.proc.kill()
            app.proc.wait()
    check(not failed, "money follows the region in every case" + "".join("\n    " + f for f in failed))


if __name__ == "__main__":
    run(test, accessible=True)
