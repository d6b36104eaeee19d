"""Running the Windows build's programs under Wine, from a Linux shell.

    from wine import Wine
    wine = Wine(build_dir)            # reads build_dir/wine-run.json, prefix build_dir/wineprefix
    wine.run(["C:\\x.exe"], ...)      # subprocess.run of `wine ...` with the environment below
    wine.windows_path("/tmp/x")       # "Z:\\tmp\\x"

The environment: the build's own Wine prefix (made on first use), no Wine debug output
(PASTREL_WINEDEBUG, when set, is Wine's WINEDEBUG: e.g. fixme+event), no
Mono or Gecko installers, and a PATH inside Wine that holds Qt's and the MinGW-w64 run time's
DLLs, so the programs run from the build folder as they are.
"""
import json
import os
import shutil
import subprocess


class Wine:
    def __init__(self, build_dir, prefix=None, with_dlls=True):
        self.build = os.path.abspath(build_dir)
        with open(os.path.join(self.build, "wine-run.json")) as f:
            self.paths = json.load(f)
        self.wine = shutil.which("wine") or shutil.which("wine64")
        if not self.wine:
            raise RuntimeError("wine is not installed")
        self.env = dict(os.environ)
        self.env["WINEPREFIX"] = prefix or os.environ.get("WINEPREFIX") or os.path.join(self.build, "wineprefix")
        self.env["WINEDEBUG"] = os.environ.get("PASTREL_WINEDEBUG", "-all")
        self.env["WINEDLLOVERRIDES"] = "mscoree,mshtml="
        self.env.pop("QT_PLUGIN_PATH", None)
        if with_dlls:
            self.env["WINEPATH"] = ";".join(self.windows_path(d) for d in self.paths["dll_dirs"])
        else:
            self.env.pop("WINEPATH", None)
        self.env.setdefault("LC_ALL", "C.UTF-8")

    @staticmethod
    def windows_path(path):
        """The path of a Linux file as Wine's programs see it (drive Z: is the root)."""
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def boot(self):
        """Makes the prefix if it is not there yet, and waits until it is ready."""
        if not os.path.exists(os.path.join(self.env["WINEPREFIX"], "system.reg")):
            subprocess.run([self.wine, "wineboot", "-i"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=300, check=False)
        self.wait_idle()

    def wait_idle(self):
        """Waits for the prefix's wineserver to end: every program of it has ended."""
        server = shutil.which("wineserver") or "wineserver"
        subprocess.run([server, "-w"], env=self.env, timeout=300, check=False)

    @staticmethod
    def passed_on(env):
        """env with what Wine would keep from its programs passed on: Wine gives a Windows
        program no variable whose name starts with QT_ or VK_ (those are the Unix side's), but
        gives it WINEQT_X as QT_X."""
        e = dict(env)
        for name, value in env.items():
            if name.startswith(("QT_", "VK_")):
                e["WINE" + name] = value
        return e

    def run(self, args, timeout=300, env=None, **kwargs):
        e = dict(self.env)
        e.update(env or {})
        return subprocess.run([self.wine, *args], env=self.passed_on(e), timeout=timeout, **kwargs)

    def popen(self, args, env=None, **kwargs):
        e = dict(self.env)
        e.update(env or {})
        return subprocess.Popen([self.wine, *args], env=self.passed_on(e), **kwargs)

    def reg(self, *args):
        """`wine reg ...`; True when it succeeded."""
        return self.run(["reg", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                        timeout=120).returncode == 0

    def kill(self):
        server = shutil.which("wineserver") or "wineserver"
        subprocess.run([server, "-k"], env=self.env, timeout=60, check=False)
