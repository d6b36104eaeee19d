#!/usr/bin/python3
"""Writes a Windows icon file from square RGBA PNG images of the application icon, or a
picture of the icon on a plain background as a Windows bitmap (the installer's pages show them).

    make_ico.py OUT.ico SIZE:IMAGE.png ...
    make_ico.py --bitmap OUT.bmp WIDTH HEIGHT RRGGBB TOP IMAGE.png

Images of 256 pixels go in as PNG, unchanged; the smaller ones as 32-bit bitmaps with an alpha
channel and a transparency mask, the form every Windows version and every icon reader knows.
The picture: WIDTH x HEIGHT of colour RRGGBB with the image centred across, TOP pixels from the
top (-1: centred down too), as a 24-bit bitmap.
"""
import struct
import sys
import zlib


def read_png(path):
    """(width, height, rows): rows of RGBA bytes, top row first. 8-bit RGBA, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError("%s: only 8-bit RGBA images without interlacing are read" % path)
    raw = zlib.decompress(b"".join(idat))
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise ValueError("%s: unknown row filter %d" % (path, kind))
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def bitmap(width, height, rows):
    """The icon image as a 32-bit device-independent bitmap: a BITMAPINFOHEADER of twice the
    height (colour and mask), the BGRA rows from the bottom up, then the mask, 1 where the
    pixel is fully transparent, each row padded to 32 bits."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    mask = bytearray()
    mask_stride = ((width + 31) // 32) * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def picture(out, width, height, background, top, path):
    """The image, blended over the background by its alpha, on a 24-bit bitmap."""
    w, h, rows = read_png(path)
    left = (width - w) // 2
    top = (height - h) // 2 if top < 0 else top
    br, bg, bb = (background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for x in range(width):
            r, g, b = br, bg, bb
            if top <= y < top + h and left <= x < left + w:
                pr, pg, pb, a = rows[y - top][4 * (x - left):4 * (x - left) + 4]
                r = (pr * a + r * (255 - a) + 127) // 255
                g = (pg * a + g * (255 - a) + 127) // 255
                b = (pb * a + b * (255 - a) + 127) // 255
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(out, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)))
        f.write(header + bytes(pixels))


def main(argv):
    if argv[1] == "--bitmap":
        picture(argv[2], int(argv[3]), int(argv[4]), int(argv[5], 16), int(argv[6]), argv[7])
        return 0
    out, entries = argv[1], []
    for item in argv[2:]:
        size, path = item.split(":", 1)
        width, height, rows = read_png(path)
        if width != int(size) or height != int(size):
            raise ValueError("%s: %d x %d, not %s" % (path, width, height, size))
        if width >= 256:
            with open(path, "rb") as f:
                image = f.read()
        else:
            image = bitmap(width, height, rows)
        entries.append((width, image))
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    images = b""
    for width, image in entries:
        side = 0 if width >= 256 else width  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset + len(images))
        images += image
    with open(out, "wb") as f:
        f.write(directory + images)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
