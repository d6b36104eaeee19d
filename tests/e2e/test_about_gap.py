"""On the real screen, in English, German and French and at scale factors 1 and 2: in the About
box the pale yellow "Visit my web site at:" (or its translation) ends at least a space's width
before the blue address on its right, and the address stands where it always has."""
from harness import Pastrel, check, run_checks

ADDRESS_X = 156      # lblUrl(1)'s left edge
ROW = (142, 14)      # the line of Label1 and lblUrl(1): top and height
# A space of the box's 8.25 pt text, at the least: 3 logical pixels.
SPACE = 3
LANGUAGES = {
    "en_US.UTF-8": (("alt+h", "a"), "About Pastrel"),
    "de_DE.UTF-8": (("alt+h", "b"), "Über Pastrel"),
    "fr_FR.UTF-8": (("alt+a", "p"), "À propos de Pastrel"),
}


def pale_yellow(p):
    # RGB(255, 255, 192) laid over the dark green RGB(0, 64, 0), at any coverage worth seeing.
    r, g, b = p
    return r >= 64 and g >= 96 and abs(r - g) < 40 + (255 - r) // 3 and b < r


def blue(p):
    # RGB(0, 0, 255) over the green.
    r, g, b = p
    return b >= 64 and r < 40 and b > g


def columns(image, test):
    return [x for x in range(image.width) if any(test(image.pixel(x, y)) for y in range(image.height))]


def measure(locale, factor):
    keys, title = LANGUAGES[locale]
    env = {"LANG": locale, "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "", "QT_SCALE_FACTOR": str(factor)}
    with Pastrel(env=env, screen="2560x2048x24") as app:
        main = app.window("Pastrel")
        about = app.by_menu(main, keys, title)
        about.move(200 * factor, 8 * factor)  # away from the links
        row = about.grab(0, ROW[0] * factor, 382 * factor, ROW[1] * factor)
        label = columns(row, pale_yellow)
        address = columns(row, blue)
        check(label and address, "%s at %d: the label and the address are on their line" % (locale, factor))
        label_end = max(label)
        gap = address[0] - label_end - 1
        where = "%s at factor %d: label ink ends at %d, address starts at %d (device pixels)" % (
            locale, factor, label_end, address[0])
        check(gap >= SPACE * factor, "%s: a gap of %d, at least a space (%d)" % (where, gap, SPACE * factor))
        check(ADDRESS_X * factor <= address[0] <= (ADDRESS_X + 1) * factor,
              "%s: the address starts at its place, x %d" % (where, ADDRESS_X))
        check(label[0] >= 0, "%s: the label starts inside the box" % where)
        about.key("Escape")
        app.wait_gone(about)


def main():
    for factor in (1, 2):
        for locale in LANGUAGES:
            measure(locale, factor)


if __name__ == "__main__":
    run_checks(main)
