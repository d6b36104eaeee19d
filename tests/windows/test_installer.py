#!/usr/bin/python3
"""The Windows packages under Wine, in a Wine prefix of their own.

    tests/windows/test_installer.py BUILD_DIR     (after `cpack -G "NSIS;ZIP"` in BUILD_DIR)

The NSIS installer installs silently; the installed program starts on a private X server with
no DLL path but its own folder and shows its selection window; it ends through File > Exit with
status 0; the Start-menu entry and the uninstaller's registration are there; the uninstaller
runs silently and leaves no file, no folder and no registry key of the program behind. The
ZIP, unpacked anywhere, runs as it is.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from wine import Wine  # noqa: E402
from harness import CheckFailed, Pastrel, check, wait_until  # noqa: E402

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pastrel"
# Folders of drive C: that a Wine prefix changes by itself, whatever runs in it.
NOISE = ("windows/", "users/", "programdata/microsoft/windows/start menu/programs/wine/")


def tree(root):
    found = set()
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.relpath(os.path.join(folder, name), root).lower()
            if not (path + "/").startswith(NOISE):
                found.add(path)
    return found


def start_and_exit(wine, exe, what):
    """Starts exe with no DLL path but its own folder, checks its window, ends it by File > Exit."""
    env = dict(wine.env)
    env.pop("WINEPATH", None)
    # Wine's desktop belongs to the prefix's running server: one started without a display
    # (by the commands before) would keep every window of this program off the screen.
    wine.wait_idle()
    # A program's first window in a new Wine prefix waits for Wine to set up its desktop.
    with Pastrel(binary=exe, command=[wine.wine, exe], env=env, start_title=None) as app:
        try:
            main = app.window("Pastrel", timeout=120)
        except CheckFailed:
            names = [app.xdotool("getwindowname", w).strip() for w in app.visible_ids(".*")]
            print("windows on the screen:", names, "program running:", app.alive(), flush=True)
            subprocess.run(["import", "-window", "root", "/tmp/pastrel-installer-failure.png"], env=app.env)
            raise
        check(main.visible(), what + ": the selection window shows")
        main.key("alt+f")
        main.key("x")
        code = app.wait_exit(timeout=30)
        check(code == 0, what + ": File > Exit ends it with status 0 (%s)" % code)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-win")
    installers = glob.glob(os.path.join(build, "pastrel-*-win64.exe"))
    zips = glob.glob(os.path.join(build, "pastrel-*-win64.zip"))
    if not installers or not zips:
        print("FAILED - no packages in %s: run cpack -G \"NSIS;ZIP\" there first" % build)
        return 1
    scratch = tempfile.mkdtemp(prefix="pastrel-install-")
    wine = Wine(build, prefix=os.path.join(scratch, "prefix"), with_dlls=False)
    try:
        wine.boot()
        drive = os.path.join(wine.env["WINEPREFIX"], "drive_c")
        before = tree(drive)
        program_dir = os.path.join(drive, "Program Files", "Pastrel")

        # Installing, silently.
        result = wine.run([installers[0], "/S"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        wine.wait_idle()
        check(result.returncode == 0, "the installer ends with status 0 (%d)" % result.returncode)
        exe = os.path.join(program_dir, "bin", "pastrel.exe")
        check(os.path.isfile(exe), "pastrel.exe is installed under Program Files\\Pastrel\\bin")
        installed = {os.path.relpath(os.path.join(f, n), program_dir).replace("\\", "/")
                     for f, _, names in os.walk(program_dir) for n in names}
        wanted = {"bin/pastrel.exe", "bin/Qt6Core.dll", "bin/Qt6Gui.dll", "bin/Qt6Widgets.dll",
                  "bin/libgcc_s_seh-1.dll", "bin/libstdc++-6.dll", "bin/libwinpthread-1.dll",
                  "bin/platforms/qwindows.dll", "bin/styles/qwindowsvistastyle.dll", "Uninstall.exe"}
        check(installed == wanted, "exactly the program, its run time and the uninstaller (%s)"
              % sorted(installed ^ wanted))
        links = [p for p in tree(drive) - before if p.endswith(".lnk")]
        check(any(p.endswith("pastrel/pastrel.lnk") for p in links), "a Start-menu entry (%s)" % links)
        check(wine.reg("query", UNINSTALL_KEY), "the uninstaller is registered")

        start_and_exit(wine, Wine.windows_path(exe), "the installed program")

        # Uninstalling, silently: it copies itself away and runs from there, so wait for it.
        uninstaller = Wine.windows_path(os.path.join(program_dir, "Uninstall.exe"))
        wine.run([uninstaller, "/S"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        wine.wait_idle()
        wait_until(lambda: not os.path.exists(program_dir), 30, "the program's folder to go")
        left = sorted(tree(drive) - before)
        check(left == [], "the uninstaller leaves nothing behind (%s)" % left[:10])
        check(not wine.reg("query", UNINSTALL_KEY), "and no registration")

        # The ZIP runs where it is unpacked.
        unpacked = os.path.join(scratch, "unpacked here")
        with zipfile.ZipFile(zips[0]) as z:
            z.extractall(unpacked)
        exes = glob.glob(os.path.join(unpacked, "*", "bin", "pastrel.exe"))
        check(len(exes) == 1, "the ZIP holds bin/pastrel.exe in one folder")
        start_and_exit(wine, Wine.windows_path(exes[0]), "the unpacked ZIP")
    except CheckFailed as failure:
        print("FAILED -", failure, flush=True)
        return 1
    finally:
        wine.kill()
        shutil.rmtree(scratch, ignore_errors=True)
    print("installer: all checks passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
