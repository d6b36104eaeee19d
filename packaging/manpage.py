"""Writes a manual page from its template, taking the program's own texts from its catalogue.

    manpage.py TEMPLATE CATALOGUE OUTPUT [NAME=VALUE ...]

CATALOGUE is a Qt Linguist .ts file, or "-" for the program's English source texts. In the
template, @NAME@ is replaced by VALUE, and

    {{Context|source}}            the text as the program shows it, without its access-key &
                                  and without a trailing "..." ("&File" gives File, Datei, ...)
    {{key:Context|source}}        its access key as a key press: Alt+F, Alt+D, ...
    {{Context|source|a|b}}        with %1, %2 filled by a, b (which may be {{...}} themselves)

where Context and source are the message's context and source text in the catalogue. A text
the catalogue lacks, leaves unfinished or gives no access key stops the build, so a page cannot
name a menu entry or a key the program does not have."""
import re
import sys
import xml.etree.ElementTree as ET


def catalogue(path):
    """{(context, source): translation} of the finished messages; None for the English sources."""
    if path == "-":
        return None
    texts = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            texts[(name, message.findtext("source"))] = translation.text or ""
    return texts


def roff(text):
    """Program text as roff: backslashes escaped, no-break spaces as roff's own."""
    return text.replace("\\", "\\e").replace("\u00a0", "\\~")


class Page:
    def __init__(self, texts, where):
        self.texts = texts
        self.where = where

    def text(self, context, source):
        if self.texts is None:
            return source
        if (context, source) not in self.texts:
            sys.exit("%s: the catalogue has no finished text %r in %s" % (self.where, source, context))
        return self.texts[(context, source)]

    def expand(self, match):
        fields = match.group(1).split("|")
        if len(fields) < 2:
            sys.exit("%s: {{%s}} names no context and source" % (self.where, match.group(1)))
        head, source, args = fields[0], fields[1], fields[2:]
        wants_key = head.startswith("key:")
        text = self.text(head[4:] if wants_key else head, source)
        if wants_key:
            m = re.search(r"&([^&\s])", text.replace("&&", ""))
            if m is None:
                sys.exit("%s: %r in %s has no access key" % (self.where, text, head[4:]))
            return "Alt+" + m.group(1).upper()
        for n, arg in enumerate(args, 1):
            text = text.replace("%%%d" % n, arg)
        text = re.sub(r"&(.)", r"\1", text)
        text = re.sub(r"\s*(\.\.\.|\u2026)?\s*$", "", text)
        return roff(text)


def main(template, ts, output, *defines):
    page = open(template, encoding="utf-8").read()
    for define in defines:
        name, _, value = define.partition("=")
        page = page.replace("@%s@" % name, value)
    left = re.search(r"@[A-Z_]+@", page)
    if left:
        sys.exit("%s: %s is not given" % (template, left.group(0)))
    expander = Page(catalogue(ts), template)
    # Innermost first, so that an argument may itself be a text of the catalogue.
    inner = re.compile(r"\{\{([^{}]*)\}\}")
    while inner.search(page):
        page = inner.sub(expander.expand, page)
    if "{{" in page or "}}" in page:
        sys.exit("%s: an unbalanced {{ or }}" % template)
    with open(output, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
