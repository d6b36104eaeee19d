#!/usr/bin/env python3
"""Checks Pastrel's catalogues against the sources.

    check_catalogues.py <lupdate> <src dir> <translations dir>

lupdate is run over the sources into a copy of each translations/pastrel_<language>.ts (the
catalogues themselves are not touched). The test fails when the copy has a text that is new
(unfinished, with no translation), one that has gone from the sources (vanished or obsolete),
or an empty translation (or plural form); and when a translation drops or adds an access key (&)
or changes the placeholders (%1, %2, ..., %n) of its text."""
import collections
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ACCESS_KEY = re.compile(r"&(?!&)")
PLACEHOLDER = re.compile(r"%(\d+)")


def access_keys(text):
    # "&&" is a literal ampersand, not a key.
    return len(ACCESS_KEY.findall(text.replace("&&", "")))


def placeholders(text):
    return collections.Counter(PLACEHOLDER.findall(text))


def problems(ts):
    found = []
    root = ET.parse(ts).getroot()
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = "%s: %r" % (name, source)
            kind = translation.get("type") if translation is not None else "missing"
            # A text with a count (%n) has one form per plural of the language, each translated.
            if message.get("numerus") == "yes" and translation is not None:
                texts = [form.text or "" for form in translation.iter("numerusform")]
            else:
                texts = [(translation.text or "") if translation is not None else ""]
            if kind in ("vanished", "obsolete"):
                found.append("%s is no longer in the sources (%s)" % (where, kind))
                continue
            if kind == "unfinished" or not all(texts):
                found.append("%s has no finished translation" % where)
                continue
            for text in texts:
                if access_keys(source) != access_keys(text):
                    found.append("%s: the access keys differ in %r" % (where, text))
                if placeholders(source) != placeholders(text) or text.count("%n") != source.count("%n"):
                    found.append("%s: the placeholders differ in %r" % (where, text))
    if count == 0:
        found.append("no message at all")
    return found


def main():
    lupdate, src, folder = sys.argv[1:4]
    catalogues = sorted(pathlib.Path(folder).glob("pastrel_*.ts"))
    if not catalogues:
        print("no catalogue in", folder)
        return 1
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for ts in catalogues:
            copy = pathlib.Path(tmp) / ts.name
            shutil.copyfile(ts, copy)
            subprocess.run([lupdate, "-silent", "-locations", "none", src, "-ts", str(copy)], check=True)
            found = problems(copy)
            print("%s: %s" % (ts.name, "complete" if not found else "%d problems" % len(found)))
            for p in found:
                print("  " + p)
            failed = failed or bool(found)
    if failed:
        print("Update the catalogues with: lupdate -locations none -no-obsolete src -ts translations/pastrel_*.ts,"
              " then translate what is unfinished (Qt Linguist)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
