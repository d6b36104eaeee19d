"""A link whose opener fails: with the desktop's opener (xdg-open) there but failing with each of
its failure statuses (1 to 4), a click on an address of the About box brings the failure message
("Errors occured.  Could not open label link.", a warning with OK, titled "Error") once per click;
with the opener succeeding, no message. Real pointer and keys; the message read through the
accessibility tree; the program answers while the opener runs."""
import os
import stat
import time

from harness import Pastrel, XEvents, check, run_checks, wait_until

URL1 = (156 + 40, 142 + 6)  # on lblUrl(1)
TEXT = "Errors occured.  Could not open label link."


def errors(app):
    return [n for n in app.a11y.find_all(name="Error", depth=1) if n.has("showing")]


def one_click(app, about, events, status, asked):
    before = len(open(asked).read().split("\n")) if os.path.exists(asked) else 1
    about.click(*URL1)
    wait_until(lambda: os.path.exists(asked) and len(open(asked).read().split("\n")) > before, 10,
               "the opener to be asked")
    # The opener takes half a second: the program answers meanwhile.
    check(events.ping(int(about.id), timeout=0.3), "the program answers while the opener runs")
    if status == 0:
        time.sleep(1.0)
        check(not errors(app), "opener status 0: no message")
        return
    box = wait_until(lambda: errors(app), 10, "the failure message after the opener's status %d" % status)
    check(len(box) == 1, "opener status %d: one message box" % status)
    check(box[0].find("label", TEXT, showing=True) is not None, "opener status %d: it reads %r" % (status, TEXT))
    buttons = [b.name for b in box[0].find_all("push button", showing=True)]
    check(buttons == ["OK"], "its one button is OK: %s" % buttons)
    window = app.window("Error")
    window.key("Return")
    wait_until(lambda: not errors(app), 5, "OK to close the message")
    time.sleep(1.0)
    check(not errors(app), "opener status %d: the message came once for the click" % status)


def test():
    with Pastrel(accessible=True) as app:
        folder = os.path.join(app.runtime, "bin")
        os.makedirs(folder)
        asked = os.path.join(app.runtime, "asked.txt")
        status_file = os.path.join(app.runtime, "status")
        script = os.path.join(folder, "xdg-open")
        # A stand-in for the desktop's opener: it writes down what it was asked, takes a moment
        # and ends with the status it is told.
        with open(script, "w") as f:
            f.write('#!/bin/sh\necho "$@" >> "%s"\nsleep 0.5\nexit "$(cat "%s")"\n' % (asked, status_file))
        os.chmod(script, stat.S_IRWXU)
        app.env["PATH"] = folder + os.pathsep + app.env["PATH"]
        app.proc.kill()
        app.proc.wait()
        app.start()

        main = app.window("Pastrel")
        main.key("alt+h", "a")
        about = app.window("About Pastrel")
        events = XEvents(app.env)
        for status in (3, 1, 2, 4, 0):
            with open(status_file, "w") as f:
                f.write("%d\n" % status)
            one_click(app, about, events, status, asked)
        addresses = open(asked).read().split()
        check(len(addresses) == 5 and all(a.startswith("https://") for a in addresses),
              "each click asked the opener once, for an https address: %s" % addresses)
        about.key("Escape")
        app.wait_gone(about)


if __name__ == "__main__":
    run_checks(test)
