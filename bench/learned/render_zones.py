#!/usr/bin/env python3
"""Renders the pictures of one monitor zone for the learned-reader measurements.

One zone is one font at one pixel height in one pair of colours with one kind of rendering,
as a program on the screen would draw its number. ImageMagick rasterises the text as grey
coverage; this script colours it (linear blend of ink over ground) and, for subpixel
rendering, rasterises at three times the horizontal resolution and spreads the thirds over
red, green and blue with a light filter, as LCD text rendering does. The font "segments" draws slanted seven-segment digits whose
segments stand apart with gaps between them, as an LCD or a program imitating one shows them.

Writes OUT/teach/<number>_<n>.bmp (TEACH pictures that hold every digit between them) and
OUT/test/<number>_<n>.bmp (TEST unseen pictures of two to four digits).
"""
import argparse
import os
import random
import struct
import subprocess
import tempfile

COLOURS = {
    "dark": ((0x14, 0x14, 0x14), (0xF2, 0xF2, 0xF2)),
    "bright": ((0xF0, 0xF0, 0xF0), (0x1C, 0x1C, 0x1C)),
    "red": ((0xE8, 0x20, 0x20), (0x00, 0x00, 0x00)),
}
TERMINUS_SIZES = [12, 14, 16, 18, 20, 22, 24, 28, 32]
SEGMENTS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]


class SegmentStyle:
    """One zone's LCD look: digit size, stroke, gap between segments, slant and pitch."""

    def __init__(self, rng, height):
        self.height = height * rng.uniform(0.62, 0.78)
        self.width = self.height * rng.uniform(0.5, 0.6)
        self.stroke = max(1.2, self.height * rng.uniform(0.1, 0.15))
        self.gap = max(0.6, self.stroke * rng.uniform(0.25, 0.5))
        self.slant = rng.uniform(0.12, 0.22)  # horizontal shift per pixel of height
        self.pitch = self.width + self.stroke * rng.uniform(1.5, 3.0)


def segment_polygons(style, number, zone_width, zone_height, thirds):
    """ImageMagick polygons of the number's lit segments, centred in the zone."""
    w, h, t, g = style.width, style.height, style.stroke, style.gap
    half = t / 2
    mid = h / 2

    def across(y, x0, x1):
        return [(x0, y), (x0 + half, y - half), (x1 - half, y - half), (x1, y), (x1 - half, y + half),
                (x0 + half, y + half)]

    def down(x, y0, y1):
        return [(x, y0), (x + half, y0 + half), (x + half, y1 - half), (x, y1), (x - half, y1 - half),
                (x - half, y0 + half)]

    shapes = {
        "a": across(half, half + g, w - half - g), "g": across(mid, half + g, w - half - g),
        "d": across(h - half, half + g, w - half - g),
        "f": down(half, half + g, mid - g), "b": down(w - half, half + g, mid - g),
        "e": down(half, mid + g, h - half - g), "c": down(w - half, mid + g, h - half - g),
    }
    total = style.pitch * (len(number) - 1) + w + style.slant * h
    left = (zone_width - total) / 2
    top = (zone_height - h) / 2
    polygons = []
    for index, digit in enumerate(number):
        x0 = left + index * style.pitch
        for name in SEGMENTS[int(digit)]:
            points = [((x0 + x + style.slant * (h - y)) * thirds, top + y) for x, y in shapes[name]]
            polygons.append("polygon " + " ".join(f"{x:.2f},{y:.2f}" for x, y in points))
    return polygons


def teach_numbers(rng, count):
    """`count` numbers of 3 or 4 digits that hold all ten digits between them."""
    while True:
        numbers = []
        for _ in range(count):
            length = rng.choice([3, 4])
            numbers.append(str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(length - 1)))
        if len(set("".join(numbers))) == 10:
            return numbers


def test_numbers(rng, count):
    numbers = []
    for _ in range(count):
        length = rng.choice([2, 3, 4])
        numbers.append(str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(length - 1)))
    return numbers


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at:at + width * height]


def write_bmp(path, width, height, rgb_rows):
    row_bytes = (width * 3 + 3) & ~3
    image = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = rgb_rows[y][x]
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - width * 3)
        image += row
    header = b"BM" + struct.pack("<IHHI", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + image)


def colour(coverages, ink, ground):
    return tuple(round(g + (i - g) * c) for c, i, g in zip(coverages, ink, ground))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font", required=True)
    parser.add_argument("--height", type=int, required=True)
    parser.add_argument("--colours", choices=sorted(COLOURS), required=True)
    parser.add_argument("--render", choices=["aa", "mono", "subpixel", "bitmap"], required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--teach", type=int, default=10)
    parser.add_argument("--test", type=int, default=30)
    parser.add_argument("--teach-numbers", help="comma-separated numbers instead of random teaching ones")
    parser.add_argument("--test-numbers", help="comma-separated numbers instead of random unseen ones")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    height = args.height
    if args.render == "bitmap":
        pointsize = max([s for s in TERMINUS_SIZES if s <= max(12, round(height * 0.8))])
    else:
        pointsize = max(6, round(height * 0.75))
    width = height * 3
    thirds = 3 if args.render == "subpixel" else 1
    ink, ground = COLOURS[args.colours]

    teach = args.teach_numbers.split(",") if args.teach_numbers else teach_numbers(rng, args.teach)
    test = args.test_numbers.split(",") if args.test_numbers else test_numbers(rng, args.test)
    jobs = [("teach", n) for n in teach if n] + [("test", n) for n in test if n]
    style = SegmentStyle(rng, height) if args.font == "segments" else None
    with tempfile.TemporaryDirectory() as scratch:
        command = ["/usr/bin/convert"]
        for index, (_, number) in enumerate(jobs):
            if style:
                command += ["(", "-size", f"{width * thirds}x{height}", "xc:white", "-fill", "black"]
                if args.render == "mono":
                    command += ["+antialias"]
                for polygon in segment_polygons(style, number, width, height, thirds):
                    command += ["-draw", polygon]
                command += ["-colorspace", "Gray", "-depth", "8", "-write", f"{scratch}/{index}.pgm", "+delete", ")"]
                continue
            command += ["(", "-density", f"{72 * thirds}x72", "-background", "white", "-fill", "black",
                        "-font", args.font, "-pointsize", str(pointsize)]
            if args.render == "mono":
                command += ["+antialias"]
            command += [f"label:{number}", "-gravity", "center", "-background", "white",
                        "-extent", f"{width * thirds}x{height}", "-colorspace", "Gray", "-depth", "8",
                        "-write", f"{scratch}/{index}.pgm", "+delete", ")"]
        command += ["xc:white", "null:"]
        subprocess.run(command, check=True)

        for index, (kind, number) in enumerate(jobs):
            w, h, grey = read_pgm(f"{scratch}/{index}.pgm")
            coverage = [[1.0 - grey[y * w + x] / 255.0 for x in range(w)] for y in range(h)]
            rows = []
            for y in range(h):
                line = coverage[y]
                if thirds == 1:
                    rows.append([colour((line[x],) * 3, ink, ground) for x in range(w)])
                    continue
                row = []
                for x in range(w // 3):
                    channels = []
                    for c in range(3):
                        s = 3 * x + c
                        left = line[s - 1] if s > 0 else 0.0
                        right = line[s + 1] if s + 1 < w else 0.0
                        channels.append(min(1.0, (left + 2 * line[s] + right) / 4))
                    row.append(colour(channels, ink, ground))
                rows.append(row)
            os.makedirs(f"{args.out}/{kind}", exist_ok=True)
            write_bmp(f"{args.out}/{kind}/{number}_{index}.bmp", len(rows[0]), h, rows)


if __name__ == "__main__":
    main()
