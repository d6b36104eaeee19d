#!/usr/bin/python3
"""pastrel.exe under Wine on a private X server, driven with the real pointer and keys.

    tests/windows/test_e2e.py BUILD_DIR

Runs the end-to-end scripts of tests/e2e that play the main paths (Poker: New Game, deal,
hold, redraw; Solitaire; Options; About) against the Windows build, each with a fresh program
started by `wine pastrel.exe`, then checks that File > Exit ends the program with status 0.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.normpath(os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)
sys.path.insert(0, E2E)
from wine import Wine  # noqa: E402

SCRIPTS = ["test_poker.py", "test_solitaire.py", "test_options.py", "test_about.py"]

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
    wine = Wine(build)
    wine.boot()
    env = dict(wine.env)
    env["PASTREL_LAUNCHER"] = wine.wine
    env["PYTHONPATH"] = E2E
    env["PASTREL_SETTLE"] = "1.0"
    exe = wine.paths["pastrel"]
    failed = []
    runs = [(s, [sys.executable, os.path.join(E2E, s), exe]) for s in SCRIPTS]
    runs.append(("exit", [sys.executable, "-c", EXIT_CHECK, exe]))
    for name, command in runs:
        print("== %s under Wine" % name, flush=True)
        try:
            code = subprocess.run(command, env=env, timeout=600).returncode
        except subprocess.TimeoutExpired:
            code = "timeout"
        wine.kill()  # nothing of one script outlives it
        if code != 0:
            failed.append(name)
    print("e2e under Wine: %d of %d scripts passed%s" % (len(runs) - len(failed), len(runs),
          "; failed: " + ", ".join(failed) if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
