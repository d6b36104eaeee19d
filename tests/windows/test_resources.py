#!/usr/bin/python3
"""What Windows and Explorer read from pastrel.exe itself, read back from the file.

    tests/windows/test_resources.py BUILD_DIR [EXE]       (EXE: BUILD_DIR/src/pastrel.exe)

The icon: one icon group, the one Qt gives its windows (IDI_ICON1), with every size from 16
to 256 pixels, each image the same pixels as the application's PNG icon of that size. The
version information: the version of the project() line of CMakeLists.txt, in the fixed part
and in the strings Explorer shows, with the product, the file name and the copyright of
LICENSE. The manifest: per-monitor v2 DPI awareness, version 6 of the common controls,
Windows 10 and 11 as supported systems, and the rights of whoever starts it.
"""
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from pe import PortableExecutable  # noqa: E402

SIZES = [16, 24, 32, 48, 64, 128, 256]
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
failures = []


def check(cond, message):
    print(("ok - " if cond else "FAILED - ") + message, flush=True)
    if not cond:
        failures.append(message)
    return cond


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(\s*Pastrel\s+VERSION\s+([0-9.]+)", f.read()).group(1)


def png_pixels(path):
    """RGBA bytes of a PNG file, top row first, as ImageMagick reads it."""
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout


def icon_pixels(image, size):
    """RGBA bytes, top row first, of one image of an icon group: PNG or 32-bit bitmap. Each pixel
    the bitmap's mask calls transparent must have no alpha."""
    if image[:8] == b"\x89PNG\r\n\x1a\n":
        path = "/tmp/pastrel-icon-%d-%d.png" % (os.getpid(), size)
        with open(path, "wb") as f:
            f.write(image)
        try:
            return png_pixels(path)
        finally:
            os.remove(path)
    header, width, height, _, bits = struct.unpack_from("<IiiHH", image, 0)
    if (width, height, bits) != (size, 2 * size, 32):
        return b"a %d x %d bitmap of %d bits" % (width, height // 2, bits)
    colour = image[header:header + 4 * size * size]
    mask = image[header + 4 * size * size:]
    stride = ((size + 31) // 32) * 4
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            b, g, r, a = colour[4 * (y * size + x):4 * (y * size + x) + 4]
            transparent = mask[y * stride + x // 8] & (0x80 >> (x % 8))
            if transparent and a:
                return b"pixel %d, %d: masked out but alpha %d" % (x, size - 1 - y, a)
            row += bytes((r, g, b, a))
        rows.append(bytes(row))
    return b"".join(reversed(rows))


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-win")
    exe_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(build, "src", "pastrel.exe")
    exe = PortableExecutable(exe_path)
    version = project_version()
    numbers = tuple(int(n) for n in (version.split(".") + ["0", "0", "0"])[:4])
    print("# %s, project version %s" % (exe_path, version))

    # The icon.
    groups = exe.icon_groups()
    check(list(groups) == ["IDI_ICON1"], "one icon group, IDI_ICON1 (%s)" % list(groups))
    images = groups.get("IDI_ICON1", [])
    check(sorted(w for w, _, _, _ in images) == SIZES and all(w == h for w, h, _, _ in images),
          "square images of %s pixels (%s)" % (SIZES, [(w, h) for w, h, _, _ in images]))
    for width, _, bits, image in images:
        expected = png_pixels(os.path.join(SOURCE, "data", "icons", "pastrel-%d.png" % width))
        got = icon_pixels(image, width) if image else b"no image"
        check(bits == 32 and got == expected,
              "the %d-pixel icon holds the %d-pixel application icon's pixels, with alpha (%s)"
              % (width, width, "same" if got == expected else got[:60]))

    # The version information.
    info = exe.version_info()
    if check(info is not None, "version information"):
        file_version, product_version, strings = info
        check(file_version == numbers and product_version == numbers,
              "the fixed file and product versions are %s (%s, %s)" % (numbers, file_version, product_version))
        with open(os.path.join(SOURCE, "LICENSE")) as f:
            copyright_line = next(l for l in f.read().splitlines() if l.startswith("Copyright "))
        copyright_line = re.sub(r"\s*<[^>]*>$", "", copyright_line)
        wanted = {"FileVersion": version, "ProductVersion": version, "ProductName": "Pastrel",
                  "FileDescription": "Pastrel", "CompanyName": "Pastrel", "OriginalFilename": "pastrel.exe",
                  "InternalName": "pastrel", "LegalCopyright": copyright_line}
        check(strings == wanted, "the strings Explorer shows (%s)"
              % {k: strings.get(k) for k in set(strings) | set(wanted) if strings.get(k) != wanted.get(k)})

    # The manifest.
    text = exe.manifest()
    if check(text is not None, "a manifest, resource 1"):
        root = ElementTree.fromstring(text)
        asm1, asm3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
        ws2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
        ws2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
        compat = "{urn:schemas-microsoft-com:compatibility.v1}"
        identity = root.find(asm1 + "assemblyIdentity")
        check(identity is not None and identity.get("version") == ".".join(str(n) for n in numbers)
              and identity.get("processorArchitecture") == "amd64",
              "the manifest names the program's version and processor")
        settings = root.find("%sapplication/%swindowsSettings" % (asm3, asm3))
        awareness = settings.find(ws2016 + "dpiAwareness") if settings is not None else None
        aware = settings.find(ws2005 + "dpiAware") if settings is not None else None
        check(awareness is not None and [s.strip() for s in awareness.text.split(",")][0] == "PerMonitorV2",
              "DPI awareness per monitor, version 2 first (%s)" % (awareness.text if awareness is not None else None))
        check(aware is not None and aware.text.strip() == "true/pm",
              "per-monitor awareness for the systems that read only dpiAware")
        controls = [a for a in root.iter(asm1 + "assemblyIdentity")
                    if a.get("name") == "Microsoft.Windows.Common-Controls"]
        check(len(controls) == 1 and controls[0].get("version") == "6.0.0.0"
              and controls[0].get("publicKeyToken") == "6595b64144ccf1df",
              "version 6 of the common controls")
        systems = [s.get("Id") for s in root.iter(compat + "supportedOS")]
        check(WINDOWS_10 in systems, "Windows 10 and 11 are supported systems (%s)" % systems)
        level = [r.get("level") for r in root.iter(asm3 + "requestedExecutionLevel")]
        check(level == ["asInvoker"], "it runs with the rights of whoever starts it (%s)" % level)

    if failures:
        print("resources: %d checks failed" % len(failures), flush=True)
        return 1
    print("resources: all checks passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
