#!/usr/bin/python3
"""The Windows packages under Wine, in a Wine prefix of their own.

    tests/windows/test_installer.py BUILD_DIR     (after `cpack -G "NSIS;ZIP"` in BUILD_DIR)

Interactively, clicked through with the keyboard on a private X server: the installer's licence
page shows the words of LICENSE, its last page offers "Run Pastrel", checked, and Finish starts
the program; the uninstaller, clicked through too, leaves nothing (as below). With
$PASTREL_INSTALLER_SHOTS naming a folder, each page is saved there as a picture of the screen.

The NSIS installer installs silently; the installed program starts on a private X server with
no DLL path but its own folder and shows its selection window; it ends through File > Exit with
status 0. Installed are exactly the program, its run time and the uninstaller, every one of
them stripped (no debug information, no symbol table); the Start menu has the one entry
"Pastrel" and no Uninstall entry; Wine's own menu entry for it has the program's icon; the
uninstall registration names the program, its version, its publisher, its folder, its size and
an icon that is there. The uninstaller runs silently and leaves nothing of the program behind:
no file, no folder, no shortcut, and no registry key or value under HKLM\\Software or
HKCU\\Software that names it. The ZIP, unpacked anywhere, runs as it is.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from wine import Wine  # noqa: E402
from harness import CheckFailed, Pastrel, check, wait_until  # noqa: E402
from pe import PortableExecutable  # noqa: E402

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


def project_version():
    with open(os.path.join(HERE, "..", "..", "CMakeLists.txt")) as f:
        return re.search(r"project\(\s*Pastrel\s+VERSION\s+([0-9.]+)", f.read()).group(1)


def registry_mentions(wine):
    """Every key, value name or value under HKLM\\Software and HKCU\\Software (64- and 32-bit
    views) that names the program, as `wine reg query /s` lists them."""
    found = []
    for root in ("HKLM\\Software", "HKCU\\Software"):
        result = wine.run(["reg", "query", root, "/s"], capture_output=True, timeout=300)
        text = result.stdout.decode("utf-8", errors="replace")
        check(result.returncode == 0 and text.count("HKEY_") > 20,
              "wine reg query %s /s lists the registry (%d keys)" % (root, text.count("HKEY_")))
        key = ""
        for line in text.splitlines():
            if line.startswith("HKEY_"):
                key = line.strip()
                if "pastrel" in key.lower():
                    found.append(key)
            elif "pastrel" in line.lower() and "pastrel" not in key.lower():
                found.append(key + ": " + line.strip())
    return found


def registration(wine, key):
    """{value name: (type, data)} of one registry key, from `wine reg query`."""
    result = wine.run(["reg", "query", key], capture_output=True, timeout=120)
    values = {}
    for line in result.stdout.decode("utf-8", errors="replace").splitlines():
        m = re.match(r"^\s+(\S.*?)\s+(REG_\w+)\s+(.*?)\s*$", line)
        if m:
            values[m.group(1)] = (m.group(2), m.group(3))
    return values


def unix_path(drive, windows_path):
    """The file of drive C: that a C:\\ path names (any case of its parts)."""
    path = drive
    for part in windows_path.strip('"').split("\\")[1:]:
        names = {n.lower(): n for n in os.listdir(path)} if os.path.isdir(path) else {}
        path = os.path.join(path, names.get(part.lower(), part))
    return path


def controls(wine, app, title):
    """The controls of the visible window whose title starts with `title` (a page adds its own
    name to it), as Windows has them (window_texts.exe): a list of (class, visible, checked, text)."""
    tool = Wine.windows_path(os.path.join(wine.build, "tests", "windows", "window_texts.exe"))
    out = wine.run([tool, title], capture_output=True, timeout=120, env={"DISPLAY": app.env["DISPLAY"]}).stdout
    rows = []
    for line in out.decode("utf-8", errors="replace").splitlines():
        parts = line.split(" ", 3)
        if len(parts) >= 3 and parts[1] in ("0", "1") and parts[2] in ("0", "1"):
            text = re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), parts[3] if len(parts) > 3 else "")
            rows.append((parts[0], parts[1] == "1", parts[2] == "1", text))
    return rows


def click_through(wine, app, title, shots, name, on_page):
    """Goes through the pages of the NSIS window `title` with Return (its default button), once
    each page stands still; on_page(rows) sees each page first and returns False to stop there
    (before pressing). A page with a progress bar is waited out. The pages seen, in order."""
    pattern = re.escape(title) + ".*"
    window = app.window(pattern, timeout=120)
    pages, previous = [], None
    for _ in range(12):
        def settled():
            first = [r for r in controls(wine, app, title) if r[1]]
            time.sleep(0.5)
            second = [r for r in controls(wine, app, title) if r[1]]
            if not first and not second and not app.visible_ids(pattern):
                return "gone"
            return second if second and first == second and second != previous else None
        rows = wait_until(settled, 120, "the next page of " + title)
        if rows == "gone":
            break
        heading = next((r[3] for r in rows if r[0] == "Static" and r[3].strip()
                        and not r[3].startswith("Nullsoft Install System")), "")
        pages.append(heading)
        if shots:
            subprocess.run(["import", "-window", "root", os.path.join(shots, "%s-%d.png" % (name, len(pages)))],
                           env=app.env)
        # A page at work is waited out, until it says it is done.
        if any(r[0] == "msctls_progress32" for r in rows) and not any(r[3] == "Completed" for r in rows):
            previous = rows
            continue
        if on_page(rows) is False:
            return window, pages
        window.key("Return")
        previous = rows
    return window, pages


def new_session(wine):
    """Starts Wine once more and waits until it ends: Wine takes its menu entries of shortcuts
    that were deleted away (and their registry values) when a session starts."""
    wine.wait_idle()
    wine.run(["cmd", "/c", "exit"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    wine.wait_idle()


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
    # Wine's menu entries for the Start menu's shortcuts go here, not to the user's desktop.
    menus = os.path.join(scratch, "xdg-data")
    wine.env["XDG_DATA_HOME"] = menus
    wine.env["XDG_CONFIG_HOME"] = os.path.join(scratch, "xdg-config")
    version = project_version()
    try:
        wine.boot()
        drive = os.path.join(wine.env["WINEPREFIX"], "drive_c")
        before = tree(drive)
        program_dir = os.path.join(drive, "Program Files", "Pastrel")
        mentions = registry_mentions(wine)
        check(mentions == [], "before installing, the registry names no Pastrel (%s)" % mentions[:5])

        # Installing and uninstalling as a user does, through the pages.
        shots = os.environ.get("PASTREL_INSTALLER_SHOTS")
        if shots:
            os.makedirs(shots, exist_ok=True)
        with open(os.path.join(HERE, "..", "..", "LICENSE")) as f:
            licence = f.read().strip()
        env = dict(wine.env)
        env.pop("WINEPATH", None)
        wine.wait_idle()
        seen = {}

        def install_page(rows):
            texts = [r[3] for r in rows]
            edits = [r[3] for r in rows if r[0].lower().startswith("richedit")]
            if edits:
                seen["licence"] = edits[0].strip()
            runs = [r for r in rows if r[0] == "Button" and r[3].replace("&", "") == "Run Pastrel"]
            if runs:
                seen["run"] = runs[0]
            if any("completing" in t.lower() for t in texts) and not runs:
                seen["run"] = None
            return True

        with Pastrel(binary=installers[0], command=[wine.wine, installers[0]], env=env, start_title=None) as app:
            _, pages = click_through(wine, app, "Pastrel Setup", shots, "installer", install_page)
            print("# installer pages: %s" % pages, flush=True)
            check(seen.get("licence") == licence, "the licence page shows LICENSE (%r)" % seen.get("licence", "")[:120])
            check(seen.get("run") is not None and seen["run"][2],
                  "the last page offers Run Pastrel, checked (%s)" % (seen.get("run"),))
            main = app.window("Pastrel", timeout=120)
            check(main.visible(), "Finish with Run Pastrel starts the program")
            if shots:
                subprocess.run(["import", "-window", "root", os.path.join(shots, "installed-program.png")], env=app.env)
            main.key("alt+f")
            main.key("x")
            app.wait_gone(main, timeout=30)
        wine.wait_idle()
        check(os.path.isfile(os.path.join(program_dir, "bin", "pastrel.exe")), "the pages installed the program")
        uninstaller = Wine.windows_path(os.path.join(program_dir, "Uninstall.exe"))
        with Pastrel(binary=uninstaller, command=[wine.wine, uninstaller], env=env, start_title=None) as app:
            _, pages = click_through(wine, app, "Pastrel Uninstall", shots, "uninstaller", lambda rows: True)
            print("# uninstaller pages: %s" % pages, flush=True)
        wine.wait_idle()
        wait_until(lambda: not os.path.exists(program_dir), 30, "the program's folder to go")
        new_session(wine)
        left = sorted(tree(drive) - before)
        check(left == [], "the uninstaller's pages leave no file, folder or shortcut behind (%s)" % left[:10])
        mentions = registry_mentions(wine)
        check(mentions == [], "nor anything in the registry that names Pastrel (%s)" % mentions[:10])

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
        size = 0
        for name in sorted(installed):
            path = os.path.join(program_dir, name)
            size += os.path.getsize(path)
            binary = PortableExecutable(path)
            debug = [n for n in binary.section_names() if n.startswith(".debug")]
            if name != "Uninstall.exe":
                check(not debug and binary.symbol_count == 0, "%s is stripped (%s, %d symbols)"
                      % (name, debug, binary.symbol_count))
        print("# installed: %.1f MiB" % (size / 1048576), flush=True)
        links = sorted(p for p in tree(drive) - before if p.endswith(".lnk"))
        check(links == ["programdata/microsoft/windows/start menu/programs/pastrel/pastrel.lnk"],
              "the one Start-menu entry Pastrel, no Uninstall entry (%s)" % links)
        # Wine turns the shortcut into a desktop entry with the icon it takes from the program.
        entries = glob.glob(os.path.join(menus, "applications", "wine", "Programs", "Pastrel", "*.desktop"))
        check([os.path.basename(e) for e in entries] == ["Pastrel.desktop"],
              "Wine's menu has the entry Pastrel alone (%s)" % entries)
        entries = [e for e in entries if os.path.basename(e) == "Pastrel.desktop"]
        if entries:
            with open(entries[0]) as f:
                icon = re.search(r"^Icon=(.*)$", f.read(), re.M)
            icons = glob.glob(os.path.join(menus, "icons", "hicolor", "*", "apps", icon.group(1) + ".png")) if icon else []
        else:
            icon, icons = None, []
        check(bool(entries and icon and icons), "Wine's menu entry Pastrel shows the program's icon (%s, %s)"
              % (icon.group(0) if icon else "no Icon=", [os.path.relpath(i, menus) for i in icons][:3]))

        # The uninstall registration: what Apps & Features shows.
        values = registration(wine, UNINSTALL_KEY)
        check(values.get("DisplayName") == ("REG_SZ", "Pastrel"), "registered as Pastrel (%s)" % (values.get("DisplayName"),))
        check(values.get("DisplayVersion") == ("REG_SZ", version), "its version %s (%s)" % (version, values.get("DisplayVersion")))
        check(values.get("Publisher") == ("REG_SZ", "Pastrel"), "its publisher (%s)" % (values.get("Publisher"),))
        location = values.get("InstallLocation", ("", ""))
        folder = unix_path(drive, location[1])
        check(location[0] == "REG_SZ" and os.path.isdir(folder) and os.path.samefile(folder, program_dir),
              "its folder, Program Files\\Pastrel (%s)" % (location,))
        icon = values.get("DisplayIcon", ("", ""))
        icon_file = unix_path(drive, icon[1].split(",")[0])
        check(os.path.isfile(icon_file) and "IDI_ICON1" in PortableExecutable(icon_file).icon_groups(),
              "its icon, a file that holds the program's icon (%s)" % (icon,))
        estimated = values.get("EstimatedSize", ("", "0"))
        kib = int(estimated[1], 0) if estimated[0] == "REG_DWORD" else 0
        check(abs(kib - size / 1024) <= size / 1024 / 100 + 4,
              "its size, %d KiB, what the files take (%.0f KiB)" % (kib, size / 1024))
        mentions = registry_mentions(wine)
        written = {m.lower() for m in mentions}
        check({"hkey_local_machine\\software\\pastrel",
               "hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\pastrel"} <= written,
              "the registry search finds the keys the installer wrote (%s)" % mentions[:6])

        start_and_exit(wine, Wine.windows_path(exe), "the installed program")

        # Uninstalling, silently: it copies itself away and runs from there, so wait for it.
        uninstaller = Wine.windows_path(os.path.join(program_dir, "Uninstall.exe"))
        wine.run([uninstaller, "/S"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        wine.wait_idle()
        wait_until(lambda: not os.path.exists(program_dir), 30, "the program's folder to go")
        new_session(wine)
        left = sorted(tree(drive) - before)
        check(left == [], "the uninstaller leaves no file, folder or shortcut behind (%s)" % left[:10])
        check(not wine.reg("query", UNINSTALL_KEY), "and no registration")
        # (Wine leaves the entry's emptied folder, which no menu shows.)
        entries = [p for p in glob.glob(os.path.join(menus, "applications", "**", "*"), recursive=True)
                   + glob.glob(os.path.join(wine.env["XDG_CONFIG_HOME"], "menus", "**", "*"), recursive=True)
                   if "pastrel" in p.lower() and os.path.isfile(p) and p.endswith((".desktop", ".menu"))]
        check(entries == [], "Wine's menu has no entry of it left (%s)" % entries)
        mentions = registry_mentions(wine)
        check(mentions == [], "nor any key or value that names Pastrel in HKLM\\Software or HKCU\\Software (%s)"
              % mentions[:10])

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
