"""Drives the real pastrel binary on a private X server with real pointer and key events.

Usage (a test is a plain script; it exits non-zero on the first failed check):

    from harness import Pastrel, check, wait_until
    with Pastrel() as app:                 # starts Xvfb and pastrel, waits for "Pastrel"
        main = app.window("Pastrel")       # a visible top-level window, by exact title
        main.move(150, 100)                # pointer to client (x, y) (below the menu bar)
        main.click(300, 100, button=3)     # press and release; button 1 left, 2 middle, 3 right
        main.press(300, 100) / main.release()
        poker = app.window("Poker")        # waits up to 10 s for it
        poker.key("F2"); poker.key("ctrl+m")   # focuses the window, then types
        box = app.other_window("Poker", poker) # a message box titled like its game window
        box.key("Escape")                      # No; "Return" is Yes (the default button)
        r, g, b = poker.pixel(10, 10)          # screen pixel at a client point
        img = poker.grab(0, 0, 71, 96)         # a region; img.pixel(x, y), img == other
        poker.screenshot("/tmp/poker.png")
        app.wait_gone(box)
        code = app.wait_exit()                 # the program's exit status
    wait_until(lambda: cond(), timeout=5, what="description")

Every position given to a window method is in client pixels of that window: the origin is the
top left of the area below the menu bar. The binary is argv[1] (CTest passes it) or $PASTREL;
with $PASTREL_LAUNCHER set, that command starts it (PASTREL_LAUNCHER=wine for a Windows build).
"""
import os
import shlex
import subprocess
import sys
import tempfile
import time

try:  # Debian's python3-xlib reads the screen in a millisecond; ImageMagick's import is the fallback
    from Xlib import X as _X, display as _xdisplay
except ImportError:
    _xdisplay = None

TABLE = (0, 64, 0)
# How long a new window takes to paint for the first time; more under Wine, whose windows
# show before their first paint is done.
SETTLE = float(os.environ.get("PASTREL_SETTLE", "0.1"))


class CheckFailed(AssertionError):
    pass


def check(cond, message):
    if not cond:
        raise CheckFailed(message)
    print("ok -", message, flush=True)


def wait_until(predicate, timeout=5.0, what="condition", interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed("timed out waiting for " + what)
        time.sleep(interval)


def close(a, b, tolerance=3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Image:
    """A grabbed RGB region."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def __eq__(self, other):
        return (self.width, self.height, self.data) == (other.width, other.height, other.data)

    def differing(self, other):
        """Number of pixels that differ from another image of the same size."""
        return sum(1 for i in range(0, len(self.data), 3) if self.data[i:i + 3] != other.data[i:i + 3])


class Window:
    def __init__(self, app, wid, title):
        self.app, self.id, self.title = app, wid, title
        self._menu = None

    def geometry(self):
        """(x, y, width, height) of the whole top-level window on the screen."""
        out = self.app.xdotool("getwindowgeometry", "--shell", self.id)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def menu_height(self):
        """Height of the menu bar: the first row of the table's green, taken over a few columns
        (a card or an outline may stand in one of them). Measured once, when first asked;
        Pastrel.window() asks as soon as it finds the window."""
        if self._menu is None:
            x, y, w, h = self.geometry()
            rows = []
            for cx in sorted({2, w // 3, w // 2, w - 3}):
                column = self.app.grab_screen(x + cx, y, 1, min(h, 120))
                for row in range(column.height):
                    if close(column.pixel(0, row), TABLE, 2):
                        rows.append(row)
                        break
            self._menu = min(rows) if rows else 0
        return self._menu

    def client_size(self):
        x, y, w, h = self.geometry()
        return w, h - self.menu_height()

    def to_screen(self, cx, cy):
        x, y, _, _ = self.geometry()
        return x + cx, y + self.menu_height() + cy

    def move(self, cx, cy):
        sx, sy = self.to_screen(cx, cy)
        # No --sync: it waits for a motion that never comes when the pointer is already there.
        self.app.xdotool("mousemove", str(sx), str(sy))
        time.sleep(0.05)

    def press(self, cx, cy, button=1):
        self.move(cx, cy)
        self.app.xdotool("mousedown", str(button))
        time.sleep(0.05)

    def release(self, button=1):
        self.app.xdotool("mouseup", str(button))
        time.sleep(0.05)

    def click(self, cx, cy, button=1):
        self.press(cx, cy, button)
        self.release(button)

    def click_screen(self, sx, sy, button=1):
        self.app.xdotool("mousemove", str(sx), str(sy))
        self.app.xdotool("click", str(button))
        time.sleep(0.05)

    def focus(self):
        self.app.xdotool("windowfocus", "--sync", self.id)
        time.sleep(0.05)

    def key(self, *keys):
        self.focus()
        for k in keys:
            self.app.xdotool("key", "--clearmodifiers", k)
            time.sleep(0.08)

    def type(self, text):
        self.focus()
        self.app.xdotool("type", "--delay", "30", text)

    def pixel(self, cx, cy):
        sx, sy = self.to_screen(cx, cy)
        return self.app.grab_screen(sx, sy, 1, 1).pixel(0, 0)

    def grab(self, cx, cy, w, h):
        sx, sy = self.to_screen(cx, cy)
        return self.app.grab_screen(sx, sy, w, h)

    def screenshot(self, path):
        subprocess.run(["import", "-window", self.id, path], check=True, env=self.app.env)

    def visible(self):
        return self.id in self.app.visible_ids(self.title)


class Pastrel:
    def __init__(self, binary=None, env=None, screen="1280x1024x24", start_title="Pastrel", command=None):
        self.binary = binary or (sys.argv[1] if len(sys.argv) > 1 else os.environ.get("PASTREL", "pastrel"))
        # The command line that starts the program, when it is more than the binary: given, or
        # the binary after $PASTREL_LAUNCHER ("wine" runs a Windows build).
        launcher = os.environ.get("PASTREL_LAUNCHER")
        self.command = command or (shlex.split(launcher) + [self.binary] if launcher else None)
        self.extra_env = env or {}
        self.screen = screen
        self.start_title = start_title
        self.xvfb = None
        self.proc = None

    # -- set-up --------------------------------------------------------------------------
    def __enter__(self):
        self._start_x()
        self.start()
        return self

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if getattr(self, "_display", None) is not None:
            self._display.close()
            self._display = None
        if self.xvfb:
            self.xvfb.kill()
            self.xvfb.wait()
        return False

    def _start_x(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_fd)
        self.env = dict(os.environ)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.runtime = tempfile.mkdtemp(prefix="pastrel-e2e-")
        os.chmod(self.runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.env.setdefault("LC_ALL", "C.UTF-8")
        self.env.update(self.extra_env)

    def start(self):
        self.proc = subprocess.Popen(self.command or [self.binary], env=self.env)
        if self.start_title:
            self.window(self.start_title, timeout=30)

    # -- X helpers -----------------------------------------------------------------------
    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout

    def visible_ids(self, title):
        out = self.xdotool("search", "--onlyvisible", "--name", "^" + title + "$")
        return [line for line in out.split() if line.strip()]

    def window(self, title, timeout=10.0):
        ids = wait_until(lambda: self.visible_ids(title), timeout, "a window titled " + repr(title))
        window = Window(self, ids[-1], title)
        time.sleep(SETTLE)  # let it paint once
        window.menu_height()
        return window

    def windows(self, title):
        return [Window(self, wid, title) for wid in self.visible_ids(title)]

    def other_window(self, title, than, timeout=10.0):
        """A visible window with the title that is not `than` (a message box over its window)."""
        def find():
            return [w for w in self.visible_ids(title) if w != than.id]
        ids = wait_until(find, timeout, "a second window titled " + repr(title))
        return Window(self, ids[-1], title)

    def wait_gone(self, window, timeout=10.0):
        wait_until(lambda: not window.visible(), timeout, repr(window.title) + " to close")

    def grab_screen(self, x, y, w, h):
        if _xdisplay is not None:
            if getattr(self, "_display", None) is None:
                self._display = _xdisplay.Display(self.env["DISPLAY"])
            raw = self._display.screen().root.get_image(x, y, w, h, _X.ZPixmap, 0xFFFFFFFF).data
            rgb = bytearray(w * h * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
            return Image(w, h, bytes(rgb))
        out = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                              "-depth", "8", "rgb:-"], env=self.env, capture_output=True, check=True).stdout
        return Image(w, h, out)

    # -- the process ---------------------------------------------------------------------
    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=15.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the program did not end")


def run_checks(checks):
    """Runs checks(); prints a summary line and exits with its status."""
    try:
        checks()
    except CheckFailed as failure:
        print("FAILED -", failure, flush=True)
        sys.exit(1)
    print("e2e: all checks passed", flush=True)


def run(test):
    """Runs test(app) with a fresh program on a fresh X server (see run_checks)."""
    def with_app():
        with Pastrel() as app:
            test(app)
    run_checks(with_app)
