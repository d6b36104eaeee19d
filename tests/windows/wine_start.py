#!/usr/bin/python3
"""Starts a Windows program under Wine with the environment it is given, as a Windows program
would get it: Wine keeps the variables whose names start with QT_ for its own side, so each of
them is passed on as WINEQT_..., which Wine gives the program under its own name.

    tests/windows/wine_start.py PROGRAM.exe [ARGUMENTS...]

It becomes `wine PROGRAM.exe ...` (the same process), so whoever started it waits for the
program and gets its exit status. The end-to-end harness uses it as $PASTREL_LAUNCHER.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine import Wine  # noqa: E402


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    wine = shutil.which("wine") or shutil.which("wine64")
    if not wine:
        print("wine_start.py: wine is not installed", file=sys.stderr)
        return 2
    os.execve(wine, [wine, *sys.argv[1:]], Wine.passed_on(os.environ))
    return 0


if __name__ == "__main__":
    sys.exit(main())
