#!/usr/bin/python3
"""The system-information launcher of the Windows build against Wine's real registry.

    tests/windows/test_launcher.py BUILD_DIR

Each case writes the two lookups with `wine reg add` (or removes them), runs sysinfo_probe.exe
(the About box's launcher with the real registry and program starter) and then reads what ran:
the stand-in tool (marker_tool.exe, copied under the names the lookups give) appends a line to
a marker file saying which program it was, its command line and how its window was asked to
show. Checked: the order of the lookups, the program started with its path unchanged and a
normal window, the message when both lookups are missing, and that nothing runs from a value
that is too long, empty, without data or of another type.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine import Wine  # noqa: E402

PATH_KEY = r"HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO"
FOLDER_KEY = r"HKLM\SOFTWARE\Microsoft\Shared Tools Location"
MESSAGE = "System Information Is Unavailable At This Time"
SW_SHOWNORMAL = 1

failures = []


def check(cond, message):
    print(("ok   - " if cond else "FAIL - ") + message, flush=True)
    if not cond:
        failures.append(message)


class Launcher:
    def __init__(self, build):
        self.wine = Wine(build)
        self.wine.boot()
        self.probe = os.path.join(build, "tests", "windows", "sysinfo_probe.exe")
        marker_tool = os.path.join(build, "tests", "windows", "marker_tool.exe")
        self.scratch = tempfile.mkdtemp(prefix="pastrel-launcher-")
        # The tool by its full path (a folder and a name with spaces), and folders for the second lookup.
        self.tool_dir = os.path.join(self.scratch, "Tools and more")
        self.folder = os.path.join(self.scratch, "msinfo folder")
        self.empty_folder = os.path.join(self.scratch, "empty folder")
        self.folder_of_folder = os.path.join(self.scratch, "folder with a folder")
        self.hidden_folder = os.path.join(self.scratch, "hidden tool")
        for d in (self.tool_dir, self.folder, self.empty_folder, self.folder_of_folder, self.hidden_folder):
            os.makedirs(d)
        self.tool = os.path.join(self.tool_dir, "my tool.exe")
        shutil.copy(marker_tool, self.tool)
        shutil.copy(marker_tool, os.path.join(self.folder, "MSINFO32.EXE"))
        shutil.copy(marker_tool, os.path.join(self.hidden_folder, "MSINFO32.EXE"))
        os.makedirs(os.path.join(self.folder_of_folder, "MSINFO32.EXE"))
        self.marker = os.path.join(self.scratch, "marker.txt")
        self.result = os.path.join(self.scratch, "result.txt")
        hidden = Wine.windows_path(os.path.join(self.hidden_folder, "MSINFO32.EXE"))
        self.wine.run(["attrib", "+h", hidden], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def win(self, path):
        return Wine.windows_path(path)

    def set_values(self, path=None, folder=None):
        """path / folder: None removes the value; a tuple (type, data) writes it; a string is REG_SZ."""
        for key, name, value in ((PATH_KEY, "PATH", path), (FOLDER_KEY, "MSINFO", folder)):
            self.wine.reg("delete", key, "/f")
            if value is None:
                self.wine.reg("add", key, "/f")  # the key stays, without the value
                continue
            kind, data = ("REG_SZ", value) if isinstance(value, str) else value
            args = ["add", key, "/v", name, "/t", kind, "/f"]
            if data is not None:
                args += ["/d", data]
            if not self.wine.reg(*args):
                raise RuntimeError("wine reg add failed for %s %s" % (key, name))

    def launch(self):
        for f in (self.marker, self.result):
            if os.path.exists(f):
                os.remove(f)
        self.wine.run([self.probe, self.win(self.result)], env={"PASTREL_MARKER": self.win(self.marker)},
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        self.wine.wait_idle()  # whatever it started has ended too
        lines = open(self.result).read().splitlines() if os.path.exists(self.result) else []
        messages = [line.split("\t")[1:] for line in lines if line.startswith("message\t")]
        started = []
        if os.path.exists(self.marker):
            for line in open(self.marker, encoding="utf-8").read().splitlines():
                started.append(dict(field.split("=", 1) for field in line.split("\t")))
        return lines[-1:] == ["done"], messages, started


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-win")
    t = Launcher(build)
    tool = t.win(t.tool)
    in_folder = t.win(t.folder) + "\\MSINFO32.EXE"

    def case(name, path, folder, runs):
        """runs: the Windows path of the program that must have run, or None for the message."""
        t.set_values(path, folder)
        finished, messages, started = t.launch()
        check(finished, name + ": the launcher returned")
        if runs is None:
            check(started == [], name + ": nothing was started (%s)" % started)
            check(messages == [[MESSAGE, "Pastrel"]], name + ": the message, once (%s)" % messages)
            return
        check(messages == [], name + ": no message (%s)" % messages)
        check(len(started) == 1, name + ": one program started (%d)" % len(started))
        if started:
            s = started[0]
            check(s["module"].lower() == runs.lower(), name + ": the program started is %s (%s)" % (runs, s["module"]))
            check(s["commandline"] == '"%s"' % runs, name + ": its path unchanged: %s" % s["commandline"])
            check(s["show"] == str(SW_SHOWNORMAL), name + ": with a normal window (show %s)" % s["show"])

    long_path = "C:\\" + "x" * 1100 + ".exe"
    case("both values: the path's program, the folder never used", tool, t.win(t.folder), tool)
    case("no path: the tool in the folder", None, t.win(t.folder), in_folder)
    case("both missing", None, None, None)
    case("path over 1024 bytes counts as missing", long_path, t.win(t.folder), in_folder)
    case("path over 1024 bytes and no folder", long_path, None, None)
    case("empty path: nothing started, the folder not tried", "", t.win(t.folder), None)
    case("path without data: the message at once", ("REG_BINARY", None), t.win(t.folder), None)
    case("path of another type (expandable text): the folder not tried", ("REG_EXPAND_SZ", tool),
         t.win(t.folder), None)
    case("path as a number: no program of that name", ("REG_DWORD", "7"), t.win(t.folder), None)
    case("folder without the tool", None, t.win(t.empty_folder), None)
    case("folder whose MSINFO32.EXE is a folder", None, t.win(t.folder_of_folder), None)
    case("folder whose tool is hidden", None, t.win(t.hidden_folder), None)
    case("folder over 1024 bytes", None, "C:\\" + "y" * 1100, None)
    case("path names a missing program", t.win(os.path.join(t.scratch, "gone.exe")), t.win(t.folder), None)

    for key in (PATH_KEY, FOLDER_KEY):
        t.wine.reg("delete", key, "/f")
    shutil.rmtree(t.scratch, ignore_errors=True)
    print("launcher: %d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
