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

For many events at once, XEvents (python3-xlib) sends them through the XTest extension with no
process per event, sends the close message a window manager sends, answers which windows are on
screen and whether the program has handled everything sent so far:

    x = XEvents(app.env)
    x.motion(300, 200); x.button(1, True); x.button(1, False); x.key("alt+f")
    x.close_box(wid)                       # WM_DELETE_WINDOW, as the title bar's close box
    x.windows()                            # TopWindow tuples, bottom to top
    x.ping(wid, timeout=1)                 # True once the program has handled all events before it

With window_manager=["openbox"] a window manager runs on the X server before the program, and
window.frame() is where it put the window's frame; with none, the frame is the X window itself
(under Wine: the window's outer rectangle as Windows has it).

Every position given to a window method is in client pixels of that window: the origin is the
top left of the area below the menu bar. The binary is argv[1] (CTest passes it) or $PASTREL;
with $PASTREL_LAUNCHER set, that command starts it (PASTREL_LAUNCHER=wine for a Windows build).
Under Wine the X window of a window whose frame Wine draws itself (a tool window) holds that
frame too: $PASTREL_WINDOW_RECTS names a command that lists, as Windows has them, each
window's outer rectangle and client area, and a window's area is taken from it (see
window_rects()).

Reading the program through its accessibility tree (what a screen reader sees):

    with Pastrel(accessible=True) as app:  # also a private D-Bus session bus and AT-SPI bus
        tree = app.a11y                    # the program's "application" node (a Node), by its pid
        dialog = tree.find(name="Options - General", showing=True, depth=1)  # a top-level window
        box = dialog.find("check box", "Show Card Animation", showing=True)  # waits up to 5 s
        box.role, box.name, box.description, box.states   # "check box", ..., {"checked", ...}
        box.has("checked")
        check(box.wait_state("checked", False), "...")    # bounded polling: True once so
        box.actions                        # e.g. ["Toggle", "SetFocus"]; box.do("Toggle")
        box.children, box.parent, box.extents()            # screen (x, y, width, height)
        box.text()                         # the Text interface's contents, or None
        box.interfaces                     # ["Accessible", "Action", "Component", ...]
        tree.find_all("push button")       # every match at this moment, no waiting
        tree.find("frame", re.compile("^Options"))         # a name may be a pattern or a predicate
        print(tree.dump())                 # the subtree, one node a line, for a failure's message

Roles and states are AT-SPI's names as screen readers use them ("push button", "page tab",
"check box", "menu item", "frame", "dialog"; "checked", "focused", "showing", "visible",
"sensitive"). Nothing is cached: every read asks the program afresh. The buses live in the
test's runtime folder and end with the Pastrel context; nothing talks to a user's session bus.
One accessible Pastrel per test script (the AT-SPI client library connects once per process);
app.start() again inside it is fine, and app.a11y then finds the new process. A screen reader
that a test starts on the same display gets the buses' addresses from app.a11y_env.
"""
import collections
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

try:  # Debian's python3-xlib reads the screen in a millisecond; ImageMagick's import is the fallback
    from Xlib import X as _X, XK as _XK, Xutil as _Xutil, display as _xdisplay
    from Xlib.ext import xtest as _xtest
    from Xlib.protocol import event as _xevent
except ImportError:
    _xdisplay = None

TABLE = (0, 64, 0)
# How long a new window takes to paint for the first time once the program has handled all
# that came before it; more under Wine, whose windows show before their first paint is done.
SETTLE = float(os.environ.get("PASTREL_SETTLE", "0.1"))
# The command that lists the windows' rectangles as Windows has them (under Wine), or None.
WINDOW_RECTS = os.environ.get("PASTREL_WINDOW_RECTS")


class CheckFailed(AssertionError):
    pass


# A window as Windows has it: its outer rectangle (right and bottom excluded) and its client
# area, in screen pixels, and its title.
WindowRect = collections.namedtuple(
    "WindowRect", "left top right bottom client_x client_y client_width client_height title")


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
        self._inset = None

    def x_geometry(self):
        """(x, y, width, height) of the top-level X window on the screen."""
        out = self.app.xdotool("getwindowgeometry", "--shell", self.id)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def inset(self):
        """(dx, dy, width, height): where the window's own area (the client area with its menu
        bar) stands in its X window, and its size; None for width and height when it is the
        whole X window. With no window manager that is so on Linux, and under Wine for the
        windows whose frame a window manager would draw; the others (tool windows) carry the
        frame that Wine draws. Taken from the window's rectangles as Windows has them: the X
        window starts at the window's outer corner or at its client area. Found once."""
        if self._inset is None:
            if not WINDOW_RECTS:
                self._inset = (0, 0, None, None)
            else:
                def found():
                    x, y, w, h = self.x_geometry()
                    for r in self.app.window_rects():
                        if r.title == self.title and (x, y) in ((r.left, r.top), (r.client_x, r.client_y)):
                            return (r.client_x - x, r.client_y - y, r.client_width, r.client_height)
                    return None
                self._inset = wait_until(found, 10, "Windows to list the window " + repr(self.title))
        return self._inset

    def frame(self):
        """(x, y, width, height) of the window's whole frame on the screen, title bar and
        borders included: as Windows has it under Wine, else the X window with the extents a
        window manager gives its frame (_NET_FRAME_EXTENTS), none without one."""
        if WINDOW_RECTS:
            x, y, _, _ = self.geometry()
            for r in self.app.window_rects():
                if r.title == self.title and (r.client_x, r.client_y) == (x, y):
                    return r.left, r.top, r.right - r.left, r.bottom - r.top
            raise CheckFailed("Windows lists no window %r with its client area at %d, %d" % (self.title, x, y))
        info = subprocess.run(["xwininfo", "-id", str(self.id)], env=self.app.env, capture_output=True,
                              text=True, check=True).stdout
        field = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", info, re.M))
        x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
        w, h = int(field["Width"]), int(field["Height"])
        extents = subprocess.run(["xprop", "-id", str(self.id), "_NET_FRAME_EXTENTS"], env=self.app.env,
                                 capture_output=True, text=True).stdout
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
        left, right, top, bottom = (int(v) for v in m.groups()) if m else (0, 0, 0, 0)
        return x - left, y - top, w + left + right, h + top + bottom

    def geometry(self):
        """(x, y, width, height) of the window's own area on the screen: its client area with
        the menu bar, without a frame (see inset())."""
        x, y, w, h = self.x_geometry()
        dx, dy, cw, ch = self.inset()
        return x + dx, y + dy, cw if cw is not None else w, ch if ch is not None else h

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
        """Gives the window the keyboard as a window manager would (ICCCM): a window that takes
        no input focus from others but asks for WM_TAKE_FOCUS (Wine's windows: the program
        then makes it its active window) is sent that message; any other gets the focus."""
        if not self.app.take_focus(self):
            self.app.xdotool("windowfocus", "--sync", self.id)
        time.sleep(0.05)

    def key(self, *keys):
        self.focus()
        for k in keys:
            self.app.xdotool("key", "--clearmodifiers", k)
            time.sleep(0.08)

    def last_tab(self, caption):
        """Shows this tab dialog's last tab by the keyboard, however many tabs come before it:
        Ctrl+Shift+Tab goes one tab back, and from the first round to the last. Gives the window
        under `caption`, the one its last tab sets."""
        for _ in range(12):
            if self.app.visible_ids(caption):
                break
            self.key("ctrl+shift+Tab")
            time.sleep(0.1)
        return self.app.window(caption)

    def click_node(self, node):
        """A click of the real pointer on the middle of an accessible object's place."""
        x, y, w, h = node.extents()
        self.click_screen(x + w // 2, y + h // 2)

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


class AccessibilityUnavailable(CheckFailed):
    """The private accessibility buses could not be started; the message says which part."""


def _matches(wanted, value):
    if wanted is None:
        return True
    if callable(wanted):
        return bool(wanted(value))
    if isinstance(wanted, re.Pattern):
        return wanted.search(value) is not None
    return wanted == value


class Node:
    """One accessible object of the program, read through AT-SPI."""

    def __init__(self, acc):
        self.acc = acc

    def __eq__(self, other):
        return isinstance(other, Node) and self.path == other.path

    def __hash__(self):
        return hash(self.path)

    def __repr__(self):
        return "<%s %r>" % (self.role, self.name)

    @property
    def path(self):
        """The object's D-Bus address in the program: the same object gives the same path."""
        return (self.acc.app.bus_name, self.acc.path)

    @property
    def role(self):
        return self.acc.get_role_name()

    @property
    def name(self):
        return self.acc.get_name() or ""

    @property
    def description(self):
        return self.acc.get_description() or ""

    @property
    def states(self):
        """The set of state names: "checked", "focused", "showing", "visible", "sensitive", ..."""
        state_set = self.acc.get_state_set()
        return {_Atspi.StateType(s).value_nick.replace("-", " ") for s in state_set.get_states()}

    def has(self, state):
        return state in self.states

    def wait_state(self, state, present=True, timeout=5.0):
        """True once the state is present (or absent, with present=False); False if it is not
        so within `timeout` seconds."""
        try:
            wait_until(lambda: self.has(state) == present, timeout, "a state")
            return True
        except CheckFailed:
            return False

    @property
    def children(self):
        return [Node(c) for c in (self.acc.get_child_at_index(i) for i in range(self.acc.get_child_count()))
                if c is not None]

    @property
    def parent(self):
        p = self.acc.get_parent()
        return Node(p) if p is not None else None

    @property
    def interfaces(self):
        """The AT-SPI interfaces the object offers: "Accessible", "Action", "Component", "Text", ..."""
        return list(self.acc.get_interfaces())

    @property
    def actions(self):
        """The names of the Action interface's actions ("Press", "Toggle", "SetFocus", ...)."""
        if "Action" not in self.interfaces:
            return []
        # The library marks this reader deprecated but offers no other under GObject introspection.
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            return [self.acc.get_action_name(i) for i in range(self.acc.get_n_actions())]

    def do(self, name):
        """Runs the action with the name, as a screen reader does; fails if there is none."""
        names = self.actions
        if name not in names:
            raise CheckFailed("%r has no action %r (it has %s)" % (self, name, names))
        if not self.acc.do_action(names.index(name)):
            raise CheckFailed("%r refused the action %r" % (self, name))

    def extents(self):
        """(x, y, width, height) on the screen, from the Component interface."""
        if "Component" not in self.interfaces:
            raise CheckFailed("%r has no place on the screen" % self)
        r = self.acc.get_extents(_Atspi.CoordType.SCREEN)
        return r.x, r.y, r.width, r.height

    def text(self):
        """The Text interface's whole contents, or None for an object without text."""
        if "Text" not in self.interfaces:
            return None
        return self.acc.get_text(0, self.acc.get_character_count())

    def _walk(self, depth):
        yield self
        if depth > 0:
            for child in self.children:
                yield from child._walk(depth - 1)

    def find_all(self, role=None, name=None, showing=None, depth=30):
        """Every descendant (not this node) with the role and name, at this moment. `name` is
        a string (exact), a compiled pattern (searched) or a predicate; `showing` True or False
        asks for that state as well."""
        found = []
        for node in self._walk(depth):
            if node is self:
                continue
            try:
                if (_matches(role, node.role) and _matches(name, node.name)
                        and (showing is None or node.has("showing") == showing)):
                    found.append(node)
            except Exception:  # an object that went away while the tree was read
                continue
        return found

    def find(self, role=None, name=None, showing=None, timeout=5.0, depth=30):
        """The first descendant that find_all() would give, waiting up to `timeout` for it."""
        def first():
            try:
                matches = self.find_all(role, name, showing, depth)
            except Exception:
                return None
            return matches[0] if matches else None
        try:
            return wait_until(first, timeout, "a %s named %r under %r" % (role or "node", name, self))
        except CheckFailed as failure:
            raise CheckFailed("%s; the tree:\n%s" % (failure, self.dump())) from None

    def dump(self, depth=30, indent=0):
        """The subtree as text: role, name, states and actions of each node."""
        lines = []
        try:
            lines.append("%s%s %r %s %s" % ("  " * indent, self.role, self.name,
                                          sorted(self.states), self.actions or ""))
            if depth > 0:
                for child in self.children:
                    lines.append(child.dump(depth - 1, indent + 1))
        except Exception as error:  # a node that went away while it was read
            lines.append("%s(gone: %s)" % ("  " * indent, error))
        return "\n".join(lines)


_Atspi = None          # the AT-SPI client library, imported once the private buses are up
_a11y_address = None   # the bus it is connected to: one per process


class _AccessibilityBuses:
    """A private D-Bus session bus, the AT-SPI bus launcher and its registry, all in one process
    group of their own, ended together."""

    LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

    def __init__(self, env, folder):
        self.env = env
        self.folder = folder
        self.group = None
        self.children = []
        self.log = os.path.join(folder, "a11y-buses.log")

    def _fail(self, what):
        try:
            with open(self.log, errors="replace") as log:
                said = log.read()[-1500:].strip()
        except OSError:
            said = ""
        raise AccessibilityUnavailable("the accessibility buses cannot start: %s%s" % (
            what, "\n  the buses said:\n" + said if said else ""))

    def start(self, timeout=15.0):
        global _Atspi, _a11y_address
        for program, package in (("dbus-daemon", "dbus-daemon"), (self.LAUNCHER, "at-spi2-core")):
            if not shutil.which(program):
                self._fail("%s is missing (Debian package %s)" % (program, package))
        if _a11y_address is not None:
            self._fail("this test process already reads another program's accessibility bus")
        if "pyatspi" in sys.modules or "gi.repository.Atspi" in sys.modules:
            self._fail("pyatspi was imported before the private buses were up; import it after")
        deadline = time.monotonic() + timeout
        log = open(self.log, "ab")
        session = "unix:path=" + os.path.join(self.folder, "session-bus")
        env = dict(self.env)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS"):
            env.pop(name, None)
        daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--address=" + session, "--print-address=1"],
            env=env, stdout=subprocess.PIPE, stderr=log, process_group=0)
        self.group = daemon.pid
        self.children.append(daemon)
        if not select.select([daemon.stdout], [], [], timeout)[0] or not daemon.stdout.readline():
            self._fail("the session bus daemon gave no address")
        env["DBUS_SESSION_BUS_ADDRESS"] = session
        # The launcher joins the daemon's group: whatever the buses start is ended with them.
        self.children.append(subprocess.Popen([self.LAUNCHER, "--launch-immediately"], env=env,
                                              stdout=log, stderr=log, process_group=self.group))
        log.close()
        try:
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Gio, GLib
        except (ImportError, ValueError) as error:
            self._fail("no AT-SPI introspection data (Debian package gir1.2-atspi-2.0): %s" % error)
        a11y = None
        flags = Gio.DBusConnectionFlags
        try:
            connection = Gio.DBusConnection.new_for_address_sync(
                session, flags.AUTHENTICATION_CLIENT | flags.MESSAGE_BUS_CONNECTION)
        except GLib.Error as error:
            self._fail("the session bus does not take connections: %s" % error.message)
        try:
            while a11y is None:
                try:
                    # No auto-start: the launcher started above must answer, not one the bus starts.
                    a11y = connection.call_sync(
                        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                        GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000).unpack()[0]
                except GLib.Error:
                    if any(c.poll() is not None for c in self.children):
                        self._fail("the session bus or the AT-SPI bus launcher ended")
                    if time.monotonic() > deadline:
                        self._fail("the AT-SPI bus launcher did not answer within %g s" % timeout)
                    time.sleep(0.05)
        finally:
            connection.close_sync()
        # The client library reads these when it is first imported.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session
        os.environ["AT_SPI_BUS_ADDRESS"] = a11y
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        try:
            import pyatspi  # noqa: F401  (sets the library up on the addresses above)
            from gi.repository import Atspi
        except ImportError as error:
            self._fail("pyatspi is missing (Debian package python3-pyatspi): %s" % error)
        _Atspi, _a11y_address = Atspi, a11y
        desktop = Atspi.get_desktop(0)
        desktop.set_cache_mask(Atspi.Cache.NONE)
        try:
            desktop.get_child_count()  # starts the registry
        except GLib.Error as error:
            self._fail("the AT-SPI registry does not answer: %s" % error.message)
        # Qt 6.4 does not register with the registry when it is handed AT_SPI_BUS_ADDRESS: it
        # finds the AT-SPI bus through the session bus.
        self.program_env = {
            "DBUS_SESSION_BUS_ADDRESS": session,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        }
        self.screen_reader_env = dict(self.program_env, AT_SPI_BUS_ADDRESS=a11y)

    def stop(self):
        if self.group is None:
            return
        try:
            os.killpg(self.group, signal.SIGTERM)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + 5
        for child in self.children:
            try:
                child.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                pass
        try:
            os.killpg(self.group, signal.SIGKILL)  # whatever did not end on the request
        except ProcessLookupError:
            pass
        for child in self.children:
            child.wait()
            if child.stdout:
                child.stdout.close()
        self.group = None


class Pastrel:
    START_MARK = "--- the program starts\n"

    def __init__(self, binary=None, env=None, screen="1280x1024x24", start_title="Pastrel", accessible=False,
                 keep_stderr=False, command=None, window_manager=None):
        """keep_stderr: the program's standard error goes to a file (every start appends to it)
        that stderr_tail() reads, instead of the test's own. window_manager: the command of a
        window manager to run on the X server before the program starts (["openbox"])."""
        self.window_manager = window_manager
        self.wm = None
        self.binary = binary or (sys.argv[1] if len(sys.argv) > 1 else os.environ.get("PASTREL", "pastrel"))
        # The command line that starts the program, when it is more than the binary: given, or
        # the binary after $PASTREL_LAUNCHER ("wine" runs a Windows build).
        launcher = os.environ.get("PASTREL_LAUNCHER")
        self.command = command or (shlex.split(launcher) + [self.binary] if launcher else None)
        self.extra_env = env or {}
        self.screen = screen
        self.start_title = start_title
        self.accessible = accessible
        self.buses = None
        self.keep_stderr = keep_stderr
        self.xvfb = None
        self.proc = None
        self._stderr = None
        self._events = None

    # -- set-up --------------------------------------------------------------------------
    def __enter__(self):
        try:
            self._start_x()
            if self.window_manager:
                self._start_window_manager()
            if self.accessible:
                self.buses = _AccessibilityBuses(self.env, self.runtime)
                self.buses.start()
                self.env.pop("AT_SPI_BUS_ADDRESS", None)
                self.env.update(self.buses.program_env)
                self.a11y_env = self.buses.screen_reader_env
            self.start()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.buses:
            self.buses.stop()
            self.buses = None
        if getattr(self, "_display", None) is not None:
            self._display.close()
            self._display = None
        if self._events is not None:
            self._events.close()
            self._events = None
        if self.wm and self.wm.poll() is None:
            self.wm.kill()
            self.wm.wait()
        if self.xvfb:
            self.xvfb.kill()
            self.xvfb.wait()
            self.xvfb = None
        if self._stderr:
            self._stderr.close()
            self._stderr = None
        if getattr(self, "runtime", None):
            shutil.rmtree(self.runtime, ignore_errors=True)
            self.runtime = None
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

    def _start_window_manager(self):
        """Starts the window manager and waits until it has taken the screen: a manager that
        follows the EWMH sets _NET_SUPPORTING_WM_CHECK on the root window."""
        self.wm = subprocess.Popen(self.window_manager, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

        def running():
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                 capture_output=True, text=True).stdout
            return "window id" in out
        wait_until(running, 15, "the window manager %s to take the screen" % self.window_manager[0])

    def start(self):
        err = None
        if self.keep_stderr:
            if self._stderr is None:
                self._stderr = open(os.path.join(self.runtime, "stderr.log"), "ab")
            self._stderr.write(self.START_MARK.encode())
            self._stderr.flush()
            err = self._stderr
        self.proc = subprocess.Popen(self.command or [self.binary], env=self.env, stderr=err)
        if self.start_title:
            self.window(self.start_title, timeout=30)

    def stderr_text(self):
        """What the program started last wrote to its standard error so far (with keep_stderr)."""
        if not self._stderr:
            return ""
        self._stderr.flush()
        with open(self._stderr.name, "rb") as f:
            text = f.read().decode(errors="replace")
        mark = text.rfind(self.START_MARK)
        return text[mark + len(self.START_MARK):] if mark >= 0 else text

    def stderr_tail(self, lines=60):
        """The last lines of stderr_text(); from the start of the last sanitizer report, if there
        is one, when the whole does not fit."""
        text = self.stderr_text().splitlines()
        starts = [i for i, line in enumerate(text)
                  if "ERROR: AddressSanitizer" in line or "ERROR: LeakSanitizer" in line or "runtime error:" in line]
        if starts and len(text) - starts[-1] > lines:
            head = text[starts[-1]:starts[-1] + lines - 3]
            return "\n".join(head + ["    ..."] + text[-2:])
        return "\n".join(text[-lines:])

    # -- X helpers -----------------------------------------------------------------------
    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout

    def visible_ids(self, title):
        """The visible windows with the title. xdotool's search ends at the first X error, with
        nothing printed, when a window it walks goes meanwhile (a menu closing, say): then it
        looks again."""
        for _ in range(10):
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"],
                                    env=self.env, capture_output=True, text=True)
            if "X Error" not in result.stderr:
                break
        return [line for line in result.stdout.split() if line.strip()]

    def by_menu(self, window, keys, title):
        """The window titled `title`, opened from `window`'s menus by keys. On a busy machine a
        key can come before its menu has opened, so the keys are sent again (after Escape)
        until the window shows."""
        for _ in range(4):
            window.key(*keys)
            try:
                return self.window(title, timeout=3)
            except CheckFailed:
                window.key("Escape", "Escape")
        return self.window(title, timeout=3)

    def window(self, title, timeout=10.0):
        ids = wait_until(lambda: self.visible_ids(title), timeout, "a window titled " + repr(title))
        window = Window(self, ids[-1], title)
        self.wait_idle(window)
        time.sleep(SETTLE)  # let it paint once
        window.menu_height()
        return window

    def wait_idle(self, window, timeout=15.0):
        """Waits until the program has handled everything that came before, its window's first
        expose among it: a window can be on the screen, unpainted, while the program is still
        busy (under Wine with no window manager, hiding a window blocks for 2 s waiting for a
        window manager's answer). Two pings, the second one sent once the first is answered: a
        paint pending when the first is handled comes before the second. False when no answer
        came (the window went meanwhile); without python3-xlib it waits for nothing."""
        if _xdisplay is None:
            return False
        if self._events is None:
            self._events = XEvents(self.env)
        deadline = time.monotonic() + timeout
        for _ in range(2):
            if not self._events.ping(int(window.id), timeout=max(0.0, deadline - time.monotonic())):
                return False
        return True

    def take_focus(self, window, timeout=5.0):
        """Sends WM_TAKE_FOCUS to a window of the globally active model (WM_HINTS input False,
        WM_TAKE_FOCUS among its protocols) and waits until it has the input focus. False, and
        nothing sent, for any other window, or without python3-xlib."""
        if _xdisplay is None:
            return False
        if self._events is None:
            self._events = XEvents(self.env)
        wid = int(window.id)
        if not self._events.wants_take_focus(wid):
            return False
        self._events.take_focus(wid)
        wait_until(lambda: self._events.focused() == wid, timeout, repr(window.title) + " to take the focus")
        return True

    def window_rects(self):
        """The program's visible windows with titles as Windows has them (WindowRect tuples),
        from $PASTREL_WINDOW_RECTS (under Wine); empty when it is not set."""
        if not WINDOW_RECTS:
            return []
        # Now and then a Wine program started while the one before is still being torn down
        # never answers (seen once in many runs: the helper hung for two minutes, and the same
        # script passed at once when run again): such a run is stopped and the helper asked again.
        for attempt in range(3):
            try:
                out = subprocess.run(shlex.split(WINDOW_RECTS), env=self.env, capture_output=True, text=True,
                                     timeout=40).stdout
                break
            except subprocess.TimeoutExpired:
                if attempt == 2:
                    raise
        rects = []
        for line in out.splitlines():
            parts = line.split(" ", 8)
            if len(parts) == 9 and all(re.fullmatch(r"-?\d+", p) for p in parts[:8]):
                rects.append(WindowRect(*(int(p) for p in parts[:8]), parts[8]))
        return rects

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

    # -- the accessibility tree ----------------------------------------------------------
    @property
    def a11y(self):
        """The program's application node (a Node), found by its process id; waits up to 10 s
        for the program to register."""
        if not self.buses:
            raise CheckFailed("the program was not started with Pastrel(accessible=True)")
        desktop = _Atspi.get_desktop(0)

        def application():
            try:
                for i in range(desktop.get_child_count()):
                    app = desktop.get_child_at_index(i)
                    if app is not None and app.get_process_id() == self.proc.pid:
                        app.set_cache_mask(_Atspi.Cache.NONE)
                        return Node(app)
            except Exception:  # an application that ended while the desktop was read
                return None
            return None
        return wait_until(application, 10, "the program in the accessibility tree")

    # -- the process ---------------------------------------------------------------------
    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=15.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the program did not end")


class TopWindow(tuple):
    """A viewable child of the root window: (title, x, y, width, height, id, popup); popup is
    True for override-redirect windows (menus, tool tips), which carry no title."""
    __slots__ = ()
    title = property(lambda self: self[0])
    x = property(lambda self: self[1])
    y = property(lambda self: self[2])
    width = property(lambda self: self[3])
    height = property(lambda self: self[4])
    id = property(lambda self: self[5])
    popup = property(lambda self: self[6])


class XEvents:
    """Real pointer and key events in bulk through the X server's XTest extension, the messages a
    window manager would send, and fast looks at the windows on the screen. Events are queued
    on the connection and go out at flush(), sync() or ping()."""

    MODIFIERS = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L"}

    def __init__(self, env):
        if _xdisplay is None:
            raise RuntimeError("python3-xlib is needed for XEvents")
        self.d = _xdisplay.Display(env["DISPLAY"])
        self.root = self.d.screen().root
        self.sent = 0           # events sent: motions, presses, releases, client messages
        self.x_errors = 0       # requests the server refused (a window gone meanwhile)
        self.d.set_error_handler(self._error)
        self.buttons = len(self.d.get_pointer_mapping())
        self._atoms = {}
        self._keycodes = {}
        self._serial = 0
        # The program answers a ping on the root window, for clients that listen to its structure.
        self.root.change_attributes(event_mask=_X.StructureNotifyMask | _X.SubstructureNotifyMask)
        self.d.sync()

    def _error(self, error, request):
        self.x_errors += 1

    def close(self):
        self.d.close()

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.d.intern_atom(name)
        return self._atoms[name]

    def keycode(self, name):
        if name not in self._keycodes:
            code = self.d.keysym_to_keycode(_XK.string_to_keysym(name))
            if not code:
                raise ValueError("no key for " + repr(name))
            self._keycodes[name] = code
        return self._keycodes[name]

    # -- looking ---------------------------------------------------------------------------
    def windows(self):
        """Every viewable top-level window, bottom of the stack first. Titled windows only,
        besides popups; a window that goes away while it is looked at is left out."""
        out = []
        try:
            children = self.root.query_tree().children
        except Exception:
            return out
        for w in children:
            try:
                attributes = w.get_attributes()
                if attributes.map_state != _X.IsViewable:
                    continue
                popup = bool(attributes.override_redirect)
                name = w.get_wm_name() or ""
                if not name and not popup:
                    continue
                g = w.get_geometry()
                out.append(TopWindow((name, g.x, g.y, g.width, g.height, w.id, popup)))
            except Exception:
                pass
        return out

    # -- sending ---------------------------------------------------------------------------
    def motion(self, x, y):
        _xtest.fake_input(self.d, _X.MotionNotify, x=int(x), y=int(y))
        self.sent += 1

    def button(self, number, down):
        _xtest.fake_input(self.d, _X.ButtonPress if down else _X.ButtonRelease, detail=number)
        self.sent += 1

    def click(self, x, y, number=1, times=1):
        self.motion(x, y)
        for _ in range(times):
            self.button(number, True)
            self.button(number, False)

    def key_down(self, name, down=True):
        _xtest.fake_input(self.d, _X.KeyPress if down else _X.KeyRelease, detail=self.keycode(name))
        self.sent += 1

    def key(self, combo):
        """A key with its modifiers held: "F2", "Return", "1", "ctrl+m", "alt+f"."""
        parts = combo.split("+")
        held = [self.MODIFIERS[p] for p in parts[:-1]]
        last = parts[-1]
        for m in held:
            self.key_down(m)
        self.key_down(last)
        self.key_down(last, False)
        for m in reversed(held):
            self.key_down(m, False)

    def focus(self, wid):
        self.d.set_input_focus(wid, _X.RevertToPointerRoot, _X.CurrentTime)

    def wants_take_focus(self, wid):
        """True for a window of ICCCM's globally active input model: its WM_HINTS say it takes
        no input focus set by others, and WM_TAKE_FOCUS is one of its protocols."""
        try:
            window = self.d.create_resource_object("window", wid)
            hints = window.get_wm_hints()
            protocols = window.get_wm_protocols() or []
        except Exception:  # a window gone meanwhile
            return False
        if hints is None or not (hints.flags & _Xutil.InputHint) or hints.input:
            return False
        return self.atom("WM_TAKE_FOCUS") in protocols

    def take_focus(self, wid):
        """What a window manager sends to such a window when the user gives it the keyboard."""
        self._protocol_message(wid, "WM_TAKE_FOCUS")
        self.d.flush()

    def focused(self):
        """The window that has the input focus (its id)."""
        focus = self.d.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def _protocol_message(self, wid, protocol, data1=0, data2=0):  # 0: CurrentTime
        window = self.d.create_resource_object("window", wid)
        message = _xevent.ClientMessage(window=window, client_type=self.atom("WM_PROTOCOLS"),
                                        data=(32, [self.atom(protocol), data1, data2, 0, 0]))
        window.send_event(message, event_mask=0)

    def close_box(self, wid):
        """What a window manager sends when the user clicks the window's close box."""
        self._protocol_message(wid, "WM_DELETE_WINDOW")
        self.sent += 1

    def raise_window(self, wid):
        self.d.create_resource_object("window", wid).configure(stack_mode=_X.Above)

    def move_window(self, wid, x, y):
        self.d.create_resource_object("window", wid).configure(x=int(x), y=int(y))

    def flush(self):
        self.d.flush()

    def sync(self):
        self.d.sync()

    def ping(self, wid, timeout=1.0):
        """Sends _NET_WM_PING to one of the program's windows and waits for the answer, which the
        program gives from its event loop once it has handled everything sent before. False if
        no answer came in time (the window may have gone meanwhile)."""
        self._serial += 1
        serial = self._serial
        self._protocol_message(wid, "_NET_WM_PING", serial, wid)
        self.d.flush()
        deadline = time.monotonic() + timeout
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == _X.ClientMessage and e.data[1][1] == serial and e.data[1][0] == self.atom("_NET_WM_PING"):
                    return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.002)


def run_checks(checks):
    """Runs checks(); prints a summary line and exits with its status."""
    try:
        checks()
    except CheckFailed as failure:
        print("FAILED -", failure, flush=True)
        sys.exit(1)
    print("e2e: all checks passed", flush=True)


def run(test, **options):
    """Runs test(app) with a fresh program on a fresh X server (see run_checks); the options go
    to Pastrel (accessible=True, env=..., ...)."""
    def with_app():
        with Pastrel(**options) as app:
            test(app)
    run_checks(with_app)
