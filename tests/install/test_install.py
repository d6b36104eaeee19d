"""The installed program and its Debian package: files in their standard places, valid metadata,
a .deb that lintian passes with its copyright file, changelog and manual page, one licence said
the same everywhere, and a start of the installed binary through its desktop entry's Exec."""
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from harness import CheckFailed, Pastrel, check

ID = "org.pastrel.Pastrel"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
DEP5 = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
# The terms the About box states, word for word.
TERMS = "may not be copied, changed or passed on without the author's permission"
# The three languages, as each language names them.
LANGUAGE_NAMES = {
    "en": ("English", "German", "French"),
    "de": ("Englisch", "Deutsch", "Französisch"),
    "fr": ("anglais", "allemand", "français"),
}
# Debian's PATH for a login, where /etc/login.defs does not say.
DEBIAN_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def run(*cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


def words(text):
    return " ".join(text.split())


def login_path():
    """The PATH a Debian login starts with: what a desktop session runs an Exec line with."""
    try:
        for line in open("/etc/login.defs"):
            m = re.match(r"\s*ENV_PATH\s+(?:PATH=)?(\S+)", line)
            if m:
                return m.group(1)
    except OSError:
        pass
    return DEBIAN_PATH


def desktop_exec(entry):
    """The program the entry's Exec line starts (field codes such as %U dropped)."""
    m = re.search(r"^Exec=(.*)$", entry, re.M)
    check(m is not None, "the desktop entry has an Exec line")
    args = [a for a in m.group(1).split() if not re.fullmatch(r"%[a-zA-Z]", a)]
    return args[0]


def gunzip_debian(path, what):
    """The text of a file compressed as Debian wants: gzip -9n (best ratio, no name, no time)."""
    raw = open(path, "rb").read()
    check(raw[:3] == b"\x1f\x8b\x08", "%s is gzip data" % what)
    check(raw[3] & 0x08 == 0 and raw[4:8] == b"\0\0\0\0", "%s keeps no file name or time stamp (gzip -n)" % what)
    check(raw[8] == 2, "%s is compressed with the best ratio (gzip -9)" % what)
    return gzip.decompress(raw).decode("utf-8")


def dep5(text):
    """The paragraphs of a machine-readable copyright file: a list of {field: value}, where a
    multi-line value keeps its first line and then its continuation lines ("." for a blank)."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t"):
                if name is None:
                    raise CheckFailed("copyright: a paragraph starts with a continuation line: %r" % line)
                fields[name].append("" if line.strip() == "." else line.strip())
            else:
                name, sep, value = line.partition(":")
                if not sep:
                    raise CheckFailed("copyright: %r is neither a field nor a continuation line" % line)
                fields[name] = [value.strip()]
        paragraphs.append(fields)
    return paragraphs


def check_tree(prefix):
    """The scratch install: every file in its place, the metadata valid. Returns the desktop
    entry, the metainfo and the binary's path."""
    share = os.path.join(prefix, "share")
    desktop = os.path.join(share, "applications", ID + ".desktop")
    metainfo = os.path.join(share, "metainfo", ID + ".metainfo.xml")
    binary = os.path.join(prefix, "games", "pastrel")
    check(os.access(binary, os.X_OK), "the binary is installed in games/")
    check(not os.path.exists(os.path.join(prefix, "bin")), "nothing is installed in bin/")
    check(os.path.isfile(desktop), "the desktop entry is installed")
    check(os.path.isfile(metainfo), "the AppStream metadata is installed")
    check(os.path.isfile(os.path.join(share, "icons/hicolor/scalable/apps", ID + ".svg")), "the SVG icon is installed")
    for size in SIZES:
        png = os.path.join(share, "icons/hicolor/%dx%d/apps" % (size, size), ID + ".png")
        check(os.path.isfile(png), "the %d px icon is installed" % size)
    for doc in ("doc/pastrel/copyright", "doc/pastrel/changelog.gz", "man/man6/pastrel.6.gz",
                "man/de/man6/pastrel.6.gz", "man/fr/man6/pastrel.6.gz"):
        check(os.path.isfile(os.path.join(share, doc)), "share/%s is installed" % doc)
    run("desktop-file-validate", desktop)
    check(True, "desktop-file-validate accepts the entry")
    entry = open(desktop).read()
    check("Name=Pastrel" in entry and "Categories=Game;CardGame;" in entry, "the entry names Pastrel, Game;CardGame;")
    run("appstreamcli", "validate", "--no-net", metainfo)
    check(True, "appstreamcli accepts the metadata")
    # The languages the program speaks besides English: the entry and the metadata speak them too.
    info = ET.parse(metainfo).getroot()
    for language in ("de", "fr"):
        for key in ("Name", "Comment"):
            line = re.search(r"^%s\[%s\]=(.+)$" % (key, language), entry, re.M)
            check(line is not None and line.group(1).strip(), "the entry has %s[%s]" % (key, language))
        for tag in ("name", "summary"):
            texts = [e.text for e in info.findall(tag)
                     if e.get("{http://www.w3.org/XML/1998/namespace}lang") == language and (e.text or "").strip()]
            check(len(texts) == 1, "the metadata has one %s in xml:lang=%s" % (tag, language))
    # Each language's description and the entry's comment say which languages Pastrel speaks.
    comments = {lang or "en": text for lang, text in re.findall(r"^Comment(?:\[(\w+)\])?=(.+)$", entry, re.M)}
    for language, names in LANGUAGE_NAMES.items():
        paragraphs = [" ".join(e.itertext()) for e in info.find("description").findall("p")
                      if e.get("{http://www.w3.org/XML/1998/namespace}lang", "en") == language]
        for where, text in (("the metadata's description", " ".join(paragraphs)),
                            ("the entry's Comment", comments.get(language, ""))):
            missing = [n for n in names if n not in text]
            check(not missing, "%s in %s names the languages Pastrel speaks: missing %s" % (where, language, missing))

    # The entry's Exec finds the installed binary on the PATH of a login with games/ on it.
    program = desktop_exec(entry)
    found = shutil.which(program, path=os.path.join(prefix, "games") + os.pathsep + login_path())
    check(found is not None and os.path.samefile(found, binary),
          "the entry's Exec '%s' finds the installed binary (found %s)" % (program, found))
    return entry, open(metainfo).read(), found


def build_deb(build):
    for old in glob.glob(os.path.join(build, "pastrel_*.deb")):
        os.remove(old)
    run("cpack", "-G", "DEB", cwd=build)
    debs = glob.glob(os.path.join(build, "pastrel_*.deb"))
    check(len(debs) == 1, "cpack builds one .deb")
    return debs[0]


def check_lintian(deb, fortified):
    """lintian, with its informational tags shown: no error, no warning, no hardening tag. A
    build that does not fortify (Debug, or the sanitizers' build) may lack only that."""
    done = subprocess.run(["lintian", "--display-info", "--fail-on", "error,warning", deb],
                          capture_output=True, text=True)
    tags = [line for line in done.stdout.splitlines() if re.match(r"[EWIPXOC]: ", line)]
    for tag in tags or ["no tags"]:
        print("  lintian:", tag)
    allowed = () if fortified else ("hardening-no-fortify-functions",)
    bad = [t for t in tags if t[0] in "EW" or (re.search(r": hardening-", t) and t.split()[2] not in allowed)]
    if not fortified:
        print("  (a build without _FORTIFY_SOURCE: hardening-no-fortify-functions is expected)")
    check(not bad, "lintian reports no error, warning or hardening tag (%d found)" % len(bad))
    check(done.returncode == 0, "lintian ends with status 0 (%d: %s)" % (done.returncode, done.stderr.strip()))


def check_fields(deb):
    depends = run("dpkg-deb", "--field", deb, "Depends")
    names = {re.sub(r"\s*\(.*\)", "", d).strip() for d in depends.split(",")}
    for name in ("libc6", "libgcc-s1", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6"):
        check(name in names, "dpkg-shlibdeps adds %s to Depends" % name)
    check(re.search(r"libc6 \(>= [0-9.]+\)", depends) is not None, "libc6 comes with the version the binary needs")
    for name in ("qt6-qpa-plugins", "fonts-liberation2", "fontconfig"):
        check(name in names, "Depends names %s, loaded at run time" % name)
    check(run("dpkg-deb", "--field", deb, "Section").strip() == "games", "the package's section is games")
    recommends = {r.strip() for r in run("dpkg-deb", "--field", deb, "Recommends").split(",")}
    for name in ("qt6-translations-l10n", "qt6-wayland"):
        check(name in recommends, "Recommends names %s (%s)" % (name, sorted(recommends)))
    description = run("dpkg-deb", "--field", deb, "Description").rstrip("\n").split("\n")
    missing = [n for n in LANGUAGE_NAMES["en"] if n not in " ".join(description)]
    check(not missing, "the description names the languages Pastrel speaks: missing %s" % missing)
    check(len(description) >= 3, "the description has an extended part of more than one line")
    long = [line for line in description if len(line) > 80]
    check(not long, "no description line is over 80 characters: %s" % long)


def check_binary(tree, contents):
    check("./usr/games/pastrel\n" in contents and "./usr/bin/" not in contents,
          "the .deb holds the binary in /usr/games and nothing in /usr/bin")
    sections = run("readelf", "--section-headers", "--wide", os.path.join(tree, "usr/games/pastrel"))
    for name in (".symtab", ".debug_info", ".debug_line", ".comment"):
        check(" %s " % name not in sections, "the packaged binary has no %s section" % name)


def check_exec(tree, entry):
    """The Exec line, run by a desktop session with Debian's PATH, starts the packaged binary."""
    program = desktop_exec(entry)
    first = None
    for folder in login_path().split(":"):
        candidate = os.path.join(tree, folder.lstrip("/"), program)
        if os.path.isfile(candidate) and os.access(candidate, os.X_OK):
            first = folder
            break
    check(first == "/usr/games", "the entry's Exec '%s' is found in /usr/games on Debian's PATH (%s)" % (program, first))


# The manual page of each language where man looks for it, with the headings of its sections
# and the first words of its FILES section.
MANUALS = {
    "en": ("usr/share/man/man6", ("NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "ENVIRONMENT", "FILES"), "FILES None."),
    "de": ("usr/share/man/de/man6", ("NAME", "ÜBERSICHT", "BESCHREIBUNG", "TASTEN", "UMGEBUNG", "DATEIEN"),
           "DATEIEN Keine."),
    "fr": ("usr/share/man/fr/man6", ("NOM", "SYNOPSIS", "DESCRIPTION", "TOUCHES", "ENVIRONNEMENT", "FICHIERS"),
           "FICHIERS Aucun."),
}
# The menus and buttons whose access keys the pages give: (context, source text).
ACCESS_KEYS = (("GameWindow", "&File"), ("GameWindow", "&Help"), ("FrmPoker", "&Deal"), ("FrmPoker", "Re&draw"))


def program_text(source, language, context, text):
    """A text as the program shows it in a language: the English source, or its translation in
    the language's catalogue (which must be finished)."""
    if language == "en":
        return text
    root = ET.parse(os.path.join(source, "translations", "pastrel_%s.ts" % language)).getroot()
    for c in root.iter("context"):
        if c.findtext("name") != context:
            continue
        for m in c.iter("message"):
            if m.findtext("source") == text:
                t = m.find("translation")
                check(t is not None and t.get("type") is None and t.text,
                      "the %s catalogue has a finished %r in %s" % (language, text, context))
                return t.text
    raise CheckFailed("the %s catalogue has no %r in %s" % (language, text, context))


def render(page, what):
    gunzip_debian(page, what)
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80", MANPAGER="cat", PAGER="cat")
    done = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True, env=env)
    check(done.returncode == 0 and not done.stderr.strip(),
          "man -l renders %s without a warning (status %d: %s)" % (what, done.returncode, done.stderr.strip()))
    return done.stdout


def check_manual(tree, source):
    shipped = sorted(os.path.relpath(p, tree) for p in glob.glob(os.path.join(tree, "usr/share/man/**/*"),
                                                                  recursive=True) if os.path.isfile(p))
    wanted = sorted(os.path.join(folder, "pastrel.6.gz") for folder, _, _ in MANUALS.values())
    check(shipped == wanted, "the package's manual pages are %s (%s)" % (wanted, shipped))
    for language, (folder, headings, files) in MANUALS.items():
        what = "the %s manual page" % language
        rendered = render(os.path.join(tree, folder, "pastrel.6.gz"), what)
        text = words(rendered)
        check(re.search(r"\b(pastrel) - \S", text) is not None, "%s's NAME says what pastrel is" % what)
        for heading in headings:
            check(re.search(r"^%s$" % heading, rendered, re.M) is not None, "%s has a %s section" % (what, heading))
        check(files in text, "%s says Pastrel uses no files (%r)" % (what, files))

        # The access keys as the program has them in this language, each beside its menu or button.
        named = set()
        for context, caption in ACCESS_KEYS:
            shown = program_text(source, language, context, caption)
            key = "Alt+" + re.search(r"&(.)", shown).group(1).upper()
            name = words(re.sub(r"&(.)", r"\1", shown).rstrip(". "))
            named.add(key)
            check(re.search(re.escape(key) + r".{0,100}?\b" + re.escape(name) + r"\b", text) is not None,
                  "%s gives %s for %s" % (what, key, name))
        others = sorted(set(re.findall(r"\bAlt\+\S\b", text)) - named)
        check(not others, "%s names no access key the program lacks in its language: %s" % (what, others))

        # What How to Play shows, and the options set back at every return to the selection window.
        how = words(program_text(source, language, "MainMod", "This is how to play %1")
                    .replace("%1", program_text(source, language, "Games", "Poker")))
        check(how in text, "%s quotes what How to Play shows (%r)" % (what, how))
        back = words(program_text(source, language, "CardNames", "Red medallion"))
        files_section = text.split(files, 1)[1]
        check(back in files_section, "%s's %s section names the back the options return to (%r)"
              % (what, files.split()[0], back))
    # man finds the page of the reader's language, English for any other.
    for locale, language in (("de_DE.UTF-8", "de"), ("fr_FR.UTF-8", "fr"), ("C.UTF-8", "en"), ("it_IT.UTF-8", "en")):
        env = dict(os.environ, LANG=locale, LC_ALL="", LC_MESSAGES="", LANGUAGE="",
                   MANPATH=os.path.join(tree, "usr/share/man"))
        found = subprocess.run(["man", "-w", "pastrel"], capture_output=True, text=True, env=env).stdout.strip()
        wanted = os.path.join(tree, MANUALS[language][0], "pastrel.6.gz")
        check(found == wanted, "man pastrel under LANG=%s finds the %s page (%s)" % (locale, language, found))
    english = words(render(os.path.join(tree, MANUALS["en"][0], "pastrel.6.gz"), "the English manual page"))
    for claim in ("rules of each game", "last until it ends"):
        check(claim not in english, "the English manual page does not claim %r" % claim)

    # Every key of the README's Keyboard table is in the English page.
    readme = open(os.path.join(source, "README.md")).read()
    table = readme.split("## Keyboard", 1)[1].split("\n\n", 2)[1]
    keys = set()
    for row in table.splitlines()[2:]:
        cells = [c.strip() for c in row.strip("|").split("|")]
        keys.update(k.strip() for k in cells[1].split(","))
    check("F2" in keys, "the README's Keyboard table is read (%s)" % sorted(keys))
    missing = sorted(k for k in keys if k not in english)
    check(not missing, "the manual page names every key of the README: missing %s" % missing)


def check_changelog(tree, deb, metainfo):
    text = gunzip_debian(os.path.join(tree, "usr/share/doc/pastrel/changelog.gz"), "the changelog")
    with tempfile.NamedTemporaryFile("w", suffix=".changelog") as plain:
        plain.write(text)
        plain.flush()
        source = run("dpkg-parsechangelog", "-l", plain.name, "-S", "Source").strip()
        version = run("dpkg-parsechangelog", "-l", plain.name, "-S", "Version").strip()
    check(source == "pastrel", "the changelog is pastrel's")
    package = run("dpkg-deb", "--field", deb, "Version").strip()
    check(version == package, "the changelog's newest entry is the package's version %s (%s)" % (package, version))
    m = re.search(r'<release version="([^"]+)"', metainfo)
    check(m is not None and m.group(1) == version, "the metainfo's release is the changelog's version")


def check_licence(tree, source, metainfo):
    """The About box's terms, said the same in the binary, the copyright file, the LICENSE file
    and the metainfo."""
    paragraphs = dep5(open(os.path.join(tree, "usr/share/doc/pastrel/copyright")).read())
    header = paragraphs[0]
    check(header.get("Format") == [DEP5], "the copyright file is machine-readable (Format: %s)" % header.get("Format"))
    check(header.get("Upstream-Name") == ["Pastrel"], "the copyright file names Pastrel")
    files = [p for p in paragraphs[1:] if "Files" in p]
    texts = {p["License"][0]: p["License"][1:] for p in paragraphs[1:] if "Files" not in p and "License" in p}
    check(files and files[0]["Files"] == ["*"], "the first Files paragraph covers every file")
    for p in files:
        check(p.get("Copyright", [""])[0] != "", "Files %s has a copyright" % p["Files"])
        name = p.get("License", [""])[0]
        check(name in texts or len(p.get("License", [])) > 1, "the licence %s of %s is written out" % (name, p["Files"]))
    name = files[0]["License"][0]
    terms = words(" ".join(texts.get(name, files[0]["License"][1:])))
    check(TERMS in terms, "the copyright file's licence %s states the About box's terms" % name)

    m = re.search(r"<project_license>([^<]+)</project_license>", metainfo)
    check(m is not None and m.group(1) == name, "the metainfo's project_license is the copyright file's %s (%s)"
          % (name, m and m.group(1)))
    licence = words(open(os.path.join(source, "LICENSE")).read())
    check(terms in licence, "LICENSE states the copyright file's licence text word for word")

    binary = open(os.path.join(tree, "usr/games/pastrel"), "rb").read()
    check(TERMS.encode("utf-8") in binary or TERMS.encode("utf-16-le") in binary,
          "the program's About text states the same terms")


def main(build, prefix, source, fortified):
    shutil.rmtree(prefix, ignore_errors=True)
    run("cmake", "--install", build, "--prefix", prefix)
    entry, metainfo, binary = check_tree(prefix)

    deb = build_deb(build)
    check_lintian(deb, fortified)
    check_fields(deb)
    with tempfile.TemporaryDirectory() as tree:
        run("dpkg-deb", "--extract", deb, tree)
        contents = run("dpkg-deb", "--contents", deb)
        contents = "\n".join(line.split()[-1] for line in contents.splitlines()) + "\n"
        check_binary(tree, contents)
        check_exec(tree, entry)
        check_manual(tree, source)
        check_changelog(tree, deb, metainfo)
        check_licence(tree, source, metainfo)

    # The installed binary, as the entry's Exec finds it, starts and ends through its menu.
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
        check(sys.argv[4] in ("fortified", "unfortified"), "the build says whether it fortifies")
        main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "fortified")
    except (CheckFailed, subprocess.CalledProcessError) as failure:
        print("FAILED -", failure, getattr(failure, "stderr", ""), flush=True)
        sys.exit(1)
    print("install: all checks passed")
