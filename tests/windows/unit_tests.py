#!/usr/bin/python3
"""Runs every unit test program of a Windows build under Wine and reports each one.

    tests/windows/unit_tests.py BUILD_DIR [JOBS]

The programs are the ones CTest knows in BUILD_DIR (its .exe tests), each run with the
environment CTest gives it: Qt's offscreen platform, as on Linux. On Windows that platform
reads its fonts from one folder only (QT_QPA_FONTDIR): it is given the Liberation fonts that
the program's font substitutions name, the faces its tests see on Linux. Each program writes
its report to a file (-o FILE,txt) that is read afterwards. Prints one line per program, the
failed functions of a failed one, and ends with "N passed, N failed"; exits 1 when any
program failed.
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine import Wine  # noqa: E402

TIMEOUT = 300
FONTS = Wine.windows_path("/usr/share/fonts/truetype/liberation2")


def programs(build):
    out = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True,
                         text=True, check=True).stdout
    found = []
    for test in json.loads(out)["tests"]:
        exe = [part for part in test.get("command", []) if part.lower().endswith(".exe")]
        if not exe:
            continue
        env = {}
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                env.update(item.split("=", 1) for item in prop["value"])
        found.append((test["name"], exe[0], env))
    return found


def run_one(wine, name, exe, env, scratch):
    report = os.path.join(scratch, name + ".txt")
    env = dict(env)
    env["QT_QPA_FONTDIR"] = FONTS
    try:
        result = wine.run([exe, "-o", wine.windows_path(report) + ",txt"], timeout=TIMEOUT, env=env,
                          cwd=os.path.dirname(exe), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        code = result.returncode
        output = result.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired:
        code, output = None, "timed out after %d s" % TIMEOUT
    text = ""
    if os.path.exists(report):
        with open(report, errors="replace") as f:
            text = f.read()
    totals = re.search(r"Totals: (\d+) passed, (\d+) failed, (\d+) skipped", text)
    passed = code == 0 and totals is not None and totals.group(2) == "0"
    return name, passed, code, totals, text, output


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-win")
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    wine = Wine(build)
    wine.boot()
    tests = programs(build)
    if not tests:
        print("no Windows test programs in", build)
        return 1
    scratch = tempfile.mkdtemp(prefix="pastrel-wine-tests-")
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(run_one, wine, name, exe, env, scratch) for name, exe, env in tests]
        for future in concurrent.futures.as_completed(futures):
            name, passed, code, totals, text, output = future.result()
            counts = "%s passed, %s failed, %s skipped" % totals.groups() if totals else "no totals"
            print("%-4s %-28s %s (exit %s)" % ("PASS" if passed else "FAIL", name, counts, code), flush=True)
            if not passed:
                failed += 1
                for line in text.splitlines():
                    if line.startswith(("FAIL!", "   Loc:", "   Actual", "   Expected", "QFATAL")):
                        print("     ", line)
                if not text:
                    print("      no report;", output.strip()[-2000:])
    print("Windows unit test programs under Wine:")
    print("wine: %d passed, %d failed" % (len(tests) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
