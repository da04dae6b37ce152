"""Writes the test pictures of the built-in reader (tests/builtin/fixtures): zones in the fonts,
colours and renderings the rule engine misreads, and shapes that are not digits. Run once and
commit the pictures, so the tests do not depend on the installed fonts and FreeType:
make_fixtures.py OUTDIR."""
import os
import sys

import numpy as np

import render

DV = "/usr/share/fonts/truetype/dejavu"
CASES = [  # name, font, text, pixel size, rendering, hinting, ink, background
    ("4002_dejavu-sans-mono-18", f"{DV}/DejaVuSansMono.ttf", "4002", 18, "grey", "normal", (0, 0, 0), (255, 255, 255)),
    ("1010_dejavu-sans-mono-18-terminal", f"{DV}/DejaVuSansMono.ttf", "1010", 18, "lcd-rgb", "light",
     (187, 187, 187), (0, 0, 0)),
    ("3141_dejavu-sans-28", f"{DV}/DejaVuSans.ttf", "3141", 28, "grey", "normal", (0, 0, 0), (246, 245, 244)),
    ("5096_dejavu-sans-bold-28", f"{DV}/DejaVuSans-Bold.ttf", "5096", 28, "grey", "normal", (0, 0, 0), (255, 255, 255)),
    ("2718_red-on-black-liberation-sans-20", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
     "2718", 20, "lcd-bgr", "light", (255, 0, 0), (0, 0, 0)),
    ("7105_dseg7-24", "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf", "7105", 24, "grey", "none",
     (0, 255, 0), (0, 0, 0)),
    ("1234_misc-fixed-9x15", "/usr/share/fonts/X11/misc/9x15.pcf.gz", "1234", 0, "mono", "none", (0, 0, 0),
     (255, 255, 255)),
    ("9085_terminus-16", "/usr/share/fonts/X11/misc/ter-u16n_iso-8859-1.pcf.gz", "9085", 0, "mono", "none",
     (255, 255, 255), (0, 0, 80)),
    ("none_letters-dejavu-sans-20", f"{DV}/DejaVuSans.ttf", "KaWx", 20, "grey", "normal", (0, 0, 0), (255, 255, 255)),
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = np.random.default_rng(18)
    for name, font, text, px, rendering, hinting, ink, ground in CASES:
        cov, _ = render.render_text(font, text, px, rendering, hinting, 0.0, rng)
        render.save_bmp(os.path.join(out, name + ".bmp"), render.compose(cov, ink, ground, (5, 4, 5, 4)))
    cov, _ = render.render_segments("4681", 30, "gap", rng)
    render.save_bmp(os.path.join(out, "4681_drawn-segments-30.bmp"), render.compose(cov, (255, 60, 0), (20, 0, 0),
                                                                                      (6, 5, 6, 5)))
    render.save_bmp(os.path.join(out, "none_blank.bmp"), np.full((30, 60, 3), 200, dtype=np.uint8))
    noise = rng.integers(0, 256, size=(30, 60, 3), dtype=np.uint8)
    render.save_bmp(os.path.join(out, "none_noise.bmp"), noise)
    # A zone drawn tight around its number: one pixel above and below the ink.
    cov, _ = render.render_text("/usr/share/fonts/truetype/dseg/DSEG7Modern-Light.ttf", "3752", 22, "grey", "normal",
                                0.0, np.random.default_rng(18))
    rows = np.nonzero(cov.max(axis=(1, 2)) > 0)[0]
    render.save_bmp(os.path.join(out, "3752_dseg7-light-tight-zone-22.bmp"),
                    render.compose(cov[rows[0]:rows[-1] + 1], (30, 30, 30), (210, 210, 210), (4, 1, 4, 1)))

if __name__ == "__main__":
    main()
