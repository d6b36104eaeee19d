"""A display that cannot be opened ends in one line on stderr that says how to run under Xvfb,
with status 2 and no abort; a Wayland desktop without X and without Qt's Wayland plugin ends in
one line that names the package to install; the offscreen platform and a working display start
as before."""
import glob
import os
import shutil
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


def qt_plugins():
    """Where this machine's Qt keeps its plugins."""
    for tool in ("qtpaths6", "qtpaths"):
        if shutil.which(tool):
            done = subprocess.run([tool, "--query", "QT_INSTALL_PLUGINS"], capture_output=True, text=True)
            if done.returncode == 0 and done.stdout.strip():
                return done.stdout.strip()
    return "/usr/lib/x86_64-linux-gnu/qt6/plugins"


PLUGINS = qt_plugins()
WAYLAND_INSTALLED = bool(glob.glob(os.path.join(PLUGINS, "platforms", "*qwayland*")))

# Each environment on top of one with no DISPLAY, no WAYLAND_DISPLAY and no QT_QPA_PLATFORM, and
# an empty runtime folder: no Wayland compositor can answer. Where Qt is to open a Wayland
# desktop, the line is about the display only when this machine has the Wayland plugin (Debian's
# qt6-wayland); without it, about the plugin.
WAYLAND_CASES = [
    ("WAYLAND_DISPLAY without a compositor, no DISPLAY", {"WAYLAND_DISPLAY": "wayland-9"}),
    ("QT_QPA_PLATFORM=wayland with WAYLAND_DISPLAY and no compositor",
     {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-9"}),
]
BAD = [
    ("an X display nobody serves", {"DISPLAY": unused_display()}),
    ("a malformed DISPLAY", {"DISPLAY": "garbage"}),
    ("a malformed DISPLAY across two lines", {"DISPLAY": "garbage\nmore"}),
    ("QT_QPA_PLATFORM=XCB in capitals, no DISPLAY", {"QT_QPA_PLATFORM": "XCB"}),
    ("QT_QPA_PLATFORM=XCB in capitals on a display nobody serves",
     {"QT_QPA_PLATFORM": "XCB", "DISPLAY": unused_display()}),
    ("QT_QPA_PLATFORM=wayland, no compositor, no DISPLAY", {"QT_QPA_PLATFORM": "wayland"}),
    ("QT_QPA_PLATFORM=wayland, no compositor, DISPLAY set",
     {"QT_QPA_PLATFORM": "wayland", "DISPLAY": unused_display()}),
    ("WAYLAND_DISPLAY and DISPLAY, neither served", {"WAYLAND_DISPLAY": "wayland-9", "DISPLAY": unused_display()}),
] + (WAYLAND_CASES if WAYLAND_INSTALLED else [])


def bare_env(extra, runtime):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_RUNTIME_DIR"] = runtime
    env["LC_ALL"] = "C.UTF-8"
    env.update(extra)
    return env


def one_line(what, extra, binary=BINARY):
    """Runs the program in the bare environment plus `extra`: it ends with status 2 and one line
    on stderr, nothing on stdout and no core file. Returns the line."""
    with tempfile.TemporaryDirectory(prefix="pastrel-display-") as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        try:
            result = subprocess.run([binary], env=bare_env(extra, runtime), cwd=folder, capture_output=True,
                                    text=True, timeout=30)
        except subprocess.TimeoutExpired:
            check(False, what + ": the program ends")
        cores = [name for name in os.listdir(folder) if name.startswith("core")]
    lines = result.stderr.splitlines()
    check(result.returncode == 2, "%s: status 2 (%d: %r)" % (what, result.returncode, result.stderr))
    check(len(lines) == 1 and result.stderr.endswith("\n"),
          "%s: exactly one line on stderr (%r)" % (what, result.stderr))
    check(result.stdout == "", "%s: nothing on stdout (%r)" % (what, result.stdout))
    check(not cores, "%s: no core file (%s)" % (what, cores))
    return lines[0]


def run_bad(what, extra, binary=BINARY):
    line = one_line(what, extra, binary)
    check("xvfb-run" in line and "display" in line, "%s: the line names the display and xvfb-run (%r)" % (what, line))
    check("qt6-wayland" not in line, "%s: the line does not blame the Wayland plugin (%r)" % (what, line))


def run_no_plugin(what, extra, binary=BINARY):
    line = one_line(what, extra, binary)
    check("Wayland" in line and "install the package qt6-wayland" in line,
          "%s: the line says the Wayland plugin is missing and to install qt6-wayland (%r)" % (what, line))
    check("xvfb-run" not in line, "%s: the line does not send the user to xvfb-run (%r)" % (what, line))


def without_wayland_plugin():
    """A copy of the program beside a qt.conf whose plugin folder has every plugin of this
    machine's Qt but the Wayland ones (and, to show that the copy uses it, the minimal one)."""
    with tempfile.TemporaryDirectory(prefix="pastrel-noplugin-") as folder:
        plugins = os.path.join(folder, "plugins")
        for kind in os.listdir(PLUGINS):
            source = os.path.join(PLUGINS, kind)
            if not os.path.isdir(source):
                continue
            os.makedirs(os.path.join(plugins, kind))
            for name in os.listdir(source):
                if kind == "platforms" and ("qwayland" in name or "qminimal." in name):
                    continue
                os.symlink(os.path.join(source, name), os.path.join(plugins, kind, name))
        binary = os.path.join(folder, "pastrel")
        shutil.copy2(BINARY, binary)
        with open(os.path.join(folder, "qt.conf"), "w") as conf:
            conf.write("[Paths]\nPlugins=%s\n" % plugins)
        # The copy looks for its plugins in its own folder: the minimal platform is not there.
        line = one_line("the copy without the minimal plugin", {"QT_QPA_PLATFORM": "minimal"}, binary)
        check("cannot open" in line, "the copy does not find the minimal plugin (%r)" % line)
        for what, extra in WAYLAND_CASES:
            run_no_plugin("no Wayland plugin: " + what, extra, binary)
        run_no_plugin("no Wayland plugin: QT_QPA_PLATFORM=wayland with WAYLAND_DISPLAY and a DISPLAY",
                      {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-9", "DISPLAY": unused_display()},
                      binary)
        # With an X display asked for beside it, Qt goes to X, and the display is what fails.
        run_bad("no Wayland plugin: WAYLAND_DISPLAY and an X display nobody serves",
                {"WAYLAND_DISPLAY": "wayland-9", "DISPLAY": unused_display()}, binary)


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
    if not WAYLAND_INSTALLED:
        for what, extra in WAYLAND_CASES:
            run_no_plugin(what, extra)
    without_wayland_plugin()
    offscreen_starts()
    capitals_on_a_real_display()


if __name__ == "__main__":
    run_checks(main)
