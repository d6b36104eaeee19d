"""A display that cannot be opened ends in one line on stderr that says how to run under Xvfb,
with status 2 and no abort; the offscreen platform and a working display start as before."""
import os
import subprocess
import sys
import tempfile
import time

from harness import Pastrel, check, run_checks

BINARY = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.environ.get("PASTREL", "pastrel"))


def unused_display():
    n = 999
    while os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
        n += 1
    return ":%d" % n


# Each environment on top of one with no DISPLAY, no WAYLAND_DISPLAY and no QT_QPA_PLATFORM, and
# an empty runtime folder: no Wayland compositor can answer.
BAD = [
    ("an X display nobody serves", {"DISPLAY": unused_display()}),
    ("a malformed DISPLAY", {"DISPLAY": "garbage"}),
    ("a malformed DISPLAY across two lines", {"DISPLAY": "garbage\nmore"}),
    ("WAYLAND_DISPLAY without a compositor, no DISPLAY", {"WAYLAND_DISPLAY": "wayland-9"}),
    ("QT_QPA_PLATFORM=XCB in capitals, no DISPLAY", {"QT_QPA_PLATFORM": "XCB"}),
    ("QT_QPA_PLATFORM=XCB in capitals on a display nobody serves",
     {"QT_QPA_PLATFORM": "XCB", "DISPLAY": unused_display()}),
    ("QT_QPA_PLATFORM=wayland, no compositor, no DISPLAY", {"QT_QPA_PLATFORM": "wayland"}),
    ("QT_QPA_PLATFORM=wayland with WAYLAND_DISPLAY and no compositor",
     {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-9"}),
    ("QT_QPA_PLATFORM=wayland, no compositor, DISPLAY set",
     {"QT_QPA_PLATFORM": "wayland", "DISPLAY": unused_display()}),
]


def bare_env(extra, runtime):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_RUNTIME_DIR"] = runtime
    env["LC_ALL"] = "C.UTF-8"
    env.update(extra)
    return env


def run_bad(what, extra):
    with tempfile.TemporaryDirectory(prefix="pastrel-display-") as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        try:
            result = subprocess.run([BINARY], env=bare_env(extra, runtime), cwd=folder, capture_output=True,
                                    text=True, timeout=30)
        except subprocess.TimeoutExpired:
            check(False, what + ": the program ends")
        cores = [name for name in os.listdir(folder) if name.startswith("core")]
    lines = result.stderr.splitlines()
    check(result.returncode == 2, "%s: status 2 (%d)" % (what, result.returncode))
    check(len(lines) == 1 and result.stderr.endswith("\n"),
          "%s: exactly one line on stderr (%r)" % (what, result.stderr))
    check("xvfb-run" in lines[0] and "display" in lines[0], "%s: the line names the display and xvfb-run" % what)
    check(result.stdout == "", "%s: nothing on stdout (%r)" % (what, result.stdout))
    check(not cores, "%s: no core file (%s)" % (what, cores))


def offscreen_starts():
    """Offscreen needs no display: the program keeps running, and what Qt says while it starts
    (here that no runtime folder is set) still reaches stderr."""
    env = bare_env({"QT_QPA_PLATFORM": "offscreen"}, "")
    del env["XDG_RUNTIME_DIR"]
    proc = subprocess.Popen([BINARY], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    time.sleep(2)
    running = proc.poll() is None
    proc.kill()
    out, err = proc.communicate()
    check(running, "offscreen: the program is still running after 2 s")
    check(out == "", "offscreen: nothing on stdout")
    check("XDG_RUNTIME_DIR" in err, "offscreen: Qt's start-up warning is passed on (%r)" % err)


def capitals_on_a_real_display():
    with Pastrel(env={"QT_QPA_PLATFORM": "XCB"}) as app:
        check(app.window("Pastrel").visible(), "QT_QPA_PLATFORM=XCB on a working display opens the selection window")


def main():
    for what, extra in BAD:
        run_bad(what, extra)
    offscreen_starts()
    capitals_on_a_real_display()


if __name__ == "__main__":
    run_checks(main)
