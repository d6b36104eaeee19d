"""The installed program: files in their standard places, valid metadata, a .deb, and a start."""
import glob
import os
import shutil
import subprocess
import sys

from harness import CheckFailed, Pastrel, check

ID = "org.pastrel.Pastrel"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def run(*cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


def main(build, prefix):
    shutil.rmtree(prefix, ignore_errors=True)
    run("cmake", "--install", build, "--prefix", prefix)
    share = os.path.join(prefix, "share")
    desktop = os.path.join(share, "applications", ID + ".desktop")
    metainfo = os.path.join(share, "metainfo", ID + ".metainfo.xml")
    binary = os.path.join(prefix, "games", "pastrel")
    check(os.access(binary, os.X_OK), "the binary is installed in games/")
    check(os.path.isfile(desktop), "the desktop entry is installed")
    check(os.path.isfile(metainfo), "the AppStream metadata is installed")
    check(os.path.isfile(os.path.join(share, "icons/hicolor/scalable/apps", ID + ".svg")), "the SVG icon is installed")
    for size in SIZES:
        png = os.path.join(share, "icons/hicolor/%dx%d/apps" % (size, size), ID + ".png")
        check(os.path.isfile(png), "the %d px icon is installed" % size)
    run("desktop-file-validate", desktop)
    check(True, "desktop-file-validate accepts the entry")
    entry = open(desktop).read()
    check("Name=Pastrel" in entry and "Categories=Game;CardGame;" in entry, "the entry names Pastrel, Game;CardGame;")
    run("appstreamcli", "validate", "--no-net", metainfo)
    check(True, "appstreamcli accepts the metadata")

    # The Debian package and its dependencies.
    for old in glob.glob(os.path.join(build, "pastrel_*.deb")):
        os.remove(old)
    run("cpack", "-G", "DEB", cwd=build)
    debs = glob.glob(os.path.join(build, "pastrel_*.deb"))
    check(len(debs) == 1, "cpack builds one .deb")
    info = run("dpkg-deb", "--field", debs[0], "Depends")
    check("libqt6widgets6" in info and "fonts-liberation2" in info, "the .deb depends on Qt 6 Widgets and the fonts")
    contents = run("dpkg-deb", "--contents", debs[0])
    check("./usr/games/pastrel" in contents and ID + ".desktop" in contents, "the .deb holds the binary and the entry")

    # The installed binary starts and ends through its menu.
    app = Pastrel(binary=binary)
    with app:
        main_window = app.window("Pastrel")
        props = run("xprop", "-id", main_window.id, "_NET_WM_ICON", env=app.env) if shutil.which("xprop") else ""
        if props:
            check("_NET_WM_ICON(CARDINAL)" in props, "the window carries the application icon")
        main_window.key("alt+f", "x")
        check(app.wait_exit() == 0, "the installed binary starts and exits cleanly")


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except (CheckFailed, subprocess.CalledProcessError) as failure:
        print("FAILED -", failure, getattr(failure, "stderr", ""), flush=True)
        sys.exit(1)
    print("install: all checks passed")
