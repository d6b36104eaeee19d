#!/usr/bin/python3
"""pastrel.exe under Wine on a private X server, driven with the real pointer and keys.

    tests/windows/test_e2e.py BUILD_DIR [SCRIPT...]

Runs the end-to-end scripts of tests/e2e against the Windows build, each with a fresh program
started by `wine pastrel.exe` (through wine_start.py, which passes the scripts' QT_ variables
on), then checks that File > Exit ends the program with status 0. The scripts play the main
paths with the real pointer and keys (Poker: New Game, deal, hold, redraw; Solitaire; Options;
About) and the rest that means the same on Windows; the others are named with the reason they
are left out. With SCRIPT names, only those run.

Under Wine the harness reads each window's client area from Windows (window_rects.exe): Wine
draws the frame of a tool window such as the About box inside its X window.
"""
import os
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.normpath(os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)
sys.path.insert(0, E2E)
from wine import Wine  # noqa: E402

SCRIPTS = ["test_poker.py", "test_solitaire.py", "test_options.py", "test_about.py", "test_shell.py",
           "test_questions.py", "test_last_window.py", "test_options_reset.py", "test_about_card.py",
           "test_discard_label.py", "test_hidpi.py", "test_about_gap.py", "test_frame.py"]

# What does not run under Wine, and why.
LEFT_OUT = {
    "test_a11y_keyboard.py": "reads the accessibility tree through AT-SPI, which a Windows program does not serve",
    "test_a11y_options.py": "reads the accessibility tree through AT-SPI, which a Windows program does not serve",
    "test_questions_a11y.py": "reads the accessibility tree through AT-SPI, which a Windows program does not serve",
    "test_languages.py": "reads the menus, the questions and the result through AT-SPI, which a Windows program does"
                         " not serve; the catalogues and Qt's own under Wine are tested by test_translations.exe",
    "test_orca_poker.py": "needs the Orca screen reader, which reads Linux programs through AT-SPI only",
    "test_a11y_states.py": "compares what a second AT-SPI client holds with the program's AT-SPI tree, which a"
                           " Windows program does not serve",
    "test_focus_mark.py": "finds the tabs and the menu entry it looks at through AT-SPI, which a Windows program"
                          " does not serve; the mark's keys and tabs are tested by test_frames.exe and"
                          " test_options.exe",
    "test_hands_count.py": "reads the hands label through AT-SPI, which a Windows program does not serve; the"
                           " label's caption is tested by test_frmpoker.exe",
    "test_money.py": "reads the bankroll and the result through AT-SPI, which a Windows program does not serve;"
                     " and it sets the regional settings through LC_ALL, LC_MONETARY and LANG, which a Windows"
                     " program does not read (it takes the system's regional settings)",
    "test_link_opener.py": "stands in for the Linux desktop's opener (xdg-open) and reads the message through"
                           " AT-SPI; the Windows build opens links through the shell, whose answer is immediate",
    "test_hidden_controls.py": "asks the actions of hidden controls through AT-SPI, which a Windows program does"
                               " not serve; the same accessible interfaces, which UI Automation reads, are tested"
                               " by test_frames.exe",
    "test_bands.py": "reads the back picker's choice through AT-SPI, which a Windows program does not serve; the"
                     " pointer's pixels at each ratio are tested by test_surface_ratio.exe",
    "test_shrink.py": "resizes the program's X window from outside (xdotool windowsize), which has not been tried"
                      " under Wine's own window handling; the picture that only grows is tested by"
                      " test_surface_ratio.exe",
    "test_display.py": "tests the X11 and Wayland platform choice of the Linux build; Wine itself opens the display",
    "test_monkey.py": "its 20,000 events would take about 20 minutes under Wine (some 15 a second, against"
                      " about 180 on Linux), beyond the few minutes of the Windows tests",
}

EXIT_CHECK = """
from harness import check, run
def test(app):
    main = app.window("Pastrel")
    main.key("alt+f")
    main.key("x")
    code = app.wait_exit(timeout=30)
    check(code == 0, "File > Exit ends the program with status 0 (%s)" % code)
run(test)
"""


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-win")
    chosen = sys.argv[2:]
    wine = Wine(build)
    wine.boot()
    env = dict(wine.env)
    env["PASTREL_LAUNCHER"] = " ".join(shlex.quote(p) for p in (sys.executable, os.path.join(HERE, "wine_start.py")))
    env["PYTHONPATH"] = E2E
    env["PASTREL_SETTLE"] = "1.0"
    rects = os.path.join(build, "tests", "windows", "window_rects.exe")
    env["PASTREL_WINDOW_RECTS"] = " ".join(shlex.quote(part) for part in (wine.wine, rects))
    exe = wine.paths["pastrel"]
    failed = []
    unplaced = []
    if chosen:
        names = [os.path.basename(c) for c in chosen]
        runs = [(s, [sys.executable, os.path.join(E2E, s), exe]) for s in names if s != "exit"]
        if "exit" in names:
            runs.append(("exit", [sys.executable, "-c", EXIT_CHECK, exe]))
    else:
        runs = [(s, [sys.executable, os.path.join(E2E, s), exe]) for s in SCRIPTS]
        runs.append(("exit", [sys.executable, "-c", EXIT_CHECK, exe]))
        for script, reason in sorted(LEFT_OUT.items()):
            print("== %s left out under Wine: %s" % (script, reason), flush=True)
        # A new script runs under Wine or is left out with its reason, never silently.
        unplaced = sorted(f for f in os.listdir(E2E) if f.startswith("test_") and f.endswith(".py")
                          and f not in SCRIPTS and f not in LEFT_OUT)
        if unplaced:
            print("e2e under Wine: neither run nor left out with a reason: " + ", ".join(unplaced), flush=True)
            failed += unplaced
    for name, command in runs:
        print("== %s under Wine" % name, flush=True)
        try:
            code = subprocess.run(command, env=env, timeout=600).returncode
        except subprocess.TimeoutExpired:
            code = "timeout"
        wine.kill()  # nothing of one script outlives it
        if code != 0:
            failed.append(name)
    print("e2e under Wine: %d of %d scripts passed%s" % (len(runs) - len(failed) + len(unplaced), len(runs),
          "; failed: " + ", ".join(failed) if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
