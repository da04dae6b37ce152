"""Zone pictures as screens draw them: FreeType at its anti-aliasing, hinting and LCD modes at
fractional pen positions (bitmap fonts at their one size), blended onto a background colour,
plus seven-segment digits drawn as separate polygons."""
import functools

import freetype
import numpy as np
from PIL import Image, ImageDraw

RENDERINGS = ("grey", "mono", "lcd-rgb", "lcd-bgr")
HINTINGS = ("normal", "light", "none")

COLOUR_PAIRS = [  # (name, ink, background)
    ("black on white", (0, 0, 0), (255, 255, 255)),
    ("white on black", (255, 255, 255), (0, 0, 0)),
    ("red on black", (255, 0, 0), (0, 0, 0)),
    ("green on black", (0, 255, 0), (0, 0, 0)),
    ("amber on black", (255, 176, 0), (0, 0, 0)),
    ("cyan on dark blue", (0, 255, 255), (0, 0, 96)),
    ("white on blue", (255, 255, 255), (0, 64, 160)),
    ("blue on white", (0, 0, 200), (255, 255, 255)),
    ("red on white", (200, 0, 0), (255, 255, 255)),
    ("dark grey on light grey", (48, 48, 48), (220, 220, 220)),
    ("light grey on dark grey", (200, 200, 200), (40, 40, 40)),
    ("black on yellow", (0, 0, 0), (255, 230, 0)),
    ("white on red", (255, 255, 255), (190, 0, 0)),
    ("green on white", (0, 130, 0), (255, 255, 255)),
    ("yellow on grey", (255, 255, 0), (90, 90, 90)),
    ("terminal grey on black", (187, 187, 187), (0, 0, 0)),
]


@functools.lru_cache(maxsize=None)
def _face(path):
    face = freetype.Face(path)
    return face


def _lcd_filter():
    try:
        freetype.FT_Library_SetLcdFilter(freetype.get_handle(), freetype.FT_LCD_FILTER_DEFAULT)
    except Exception:  # FreeType built without the filter: LCD still renders, unfiltered
        pass


_lcd_filter()


def is_bitmap(path):
    return path.endswith(".pcf.gz") or path.endswith(".pcf")


def bitmap_size(path):
    face = _face(path)
    return face.available_sizes[0].height if face.available_sizes else 0


def _glyph_coverage(face, ch, rendering, hinting, frac):
    """Coverage (h, w, 3) float in 0..1, its left and top, and the advance in pixels."""
    bitmap_font = not face.is_scalable
    if bitmap_font:
        flags = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO
    else:
        hint = {"normal": freetype.FT_LOAD_TARGET_NORMAL, "light": freetype.FT_LOAD_TARGET_LIGHT,
                "none": freetype.FT_LOAD_NO_HINTING}[hinting]
        if rendering == "mono":
            flags = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO | (
                freetype.FT_LOAD_NO_HINTING if hinting == "none" else 0)
        elif rendering.startswith("lcd"):
            flags = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_LCD | (
                freetype.FT_LOAD_NO_HINTING if hinting == "none" else 0)
        else:
            flags = freetype.FT_LOAD_RENDER | hint
        matrix = freetype.Matrix(0x10000, 0, 0, 0x10000)
        face.set_transform(matrix, freetype.Vector(int(round(frac * 64)), 0))
    face.load_char(ch, flags)
    g = face.glyph
    bm = g.bitmap
    rows, width, pitch = bm.rows, bm.width, bm.pitch
    buf = np.array(bm.buffer, dtype=np.uint8)
    if rows == 0 or width == 0:
        cov = np.zeros((0, 0, 3))
    elif bm.pixel_mode == freetype.FT_PIXEL_MODE_MONO:
        bits = np.unpackbits(buf.reshape(rows, abs(pitch)), axis=1)[:, :width].astype(float)
        cov = np.repeat(bits[:, :, None], 3, axis=2)
    elif bm.pixel_mode == freetype.FT_PIXEL_MODE_LCD:
        sub = buf.reshape(rows, abs(pitch))[:, :width].astype(float) / 255.0
        w3 = width // 3
        cov = sub[:, :w3 * 3].reshape(rows, w3, 3)
        if rendering == "lcd-bgr":
            cov = cov[:, :, ::-1]
    else:
        grey = buf.reshape(rows, abs(pitch))[:, :width].astype(float) / 255.0
        cov = np.repeat(grey[:, :, None], 3, axis=2)
    if bitmap_font or hinting != "none":
        advance = g.advance.x / 64.0
    else:
        advance = g.linearHoriAdvance / 65536.0
    return cov, g.bitmap_left, g.bitmap_top, advance


def render_text(path, text, px, rendering, hinting, spacing, rng):
    """Coverage of the whole line (H, W, 3), the baseline row, per character its column span
    [x0, x1) in the coverage (None for a blank), and the line's ascent/descent."""
    face = _face(path)
    if face.is_scalable:
        face.set_pixel_sizes(0, px)
    else:
        face.set_pixel_sizes(0, face.available_sizes[0].height) if False else None
        try:
            face.set_char_size(face.available_sizes[0].size)
        except Exception:
            face.select_size(0)
    pen = rng.uniform(0, 1) if face.is_scalable else 0.0
    pieces = []
    for ch in text:
        whole = int(np.floor(pen))
        frac = pen - whole
        cov, left, top, advance = _glyph_coverage(face, ch, rendering, hinting, frac)
        pieces.append((whole + left, top, cov))
        pen += advance + spacing
    ascent = max([t for _, t, c in pieces if c.size] + [1])
    descent = max([c.shape[0] - t for _, t, c in pieces if c.size] + [0])
    x_min = min([x for x, _, c in pieces if c.size] + [0])
    x_max = max([x + c.shape[1] for x, _, c in pieces if c.size] + [int(np.ceil(pen))])
    height = ascent + descent
    width = x_max - x_min
    line = np.zeros((height, width, 3))
    spans = []
    for (x, top, cov), ch in zip(pieces, text):
        if not cov.size or ch == " ":
            spans.append(None)
            continue
        y0 = ascent - top
        x0 = x - x_min
        h, w = cov.shape[:2]
        region = line[y0:y0 + h, x0:x0 + w]
        np.maximum(region, cov[:region.shape[0], :region.shape[1]], out=region)
        inked = np.nonzero(cov.max(axis=(0, 2)) > 0.25)[0]
        spans.append((x0 + int(inked[0]), x0 + int(inked[-1]) + 1) if inked.size else None)
    return line, spans


SEGMENTS = {  # a b c d e f g
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg",
    "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def render_segments(text, height, style, rng):
    """Seven-segment digits drawn as separate bars with gaps, anti-aliased by supersampling."""
    ss = 4
    h = height * ss
    w = int(h * rng.uniform(0.45, 0.6))
    thick = max(ss, int(h * rng.uniform(0.08, 0.14)))
    gap = max(ss, int(thick * rng.uniform(0.3, 0.8)))
    pitch = w + int(h * rng.uniform(0.15, 0.35))
    slant = 0.12 if style == "slant" else 0.0
    total_w = pitch * len(text) + int(h * slant) + ss
    canvas = Image.new("L", (total_w, h + ss), 0)
    draw = ImageDraw.Draw(canvas)
    spans = []
    half = h // 2
    for i, ch in enumerate(text):
        ox = i * pitch
        if ch not in SEGMENTS:
            spans.append(None)
            continue
        bars = {
            "a": (ox + gap, 0, ox + w - gap, thick), "d": (ox + gap, h - thick, ox + w - gap, h),
            "g": (ox + gap, half - thick // 2, ox + w - gap, half + thick // 2),
            "f": (ox, gap, ox + thick, half - gap // 2), "b": (ox + w - thick, gap, ox + w, half - gap // 2),
            "e": (ox, half + gap // 2, ox + thick, h - gap), "c": (ox + w - thick, half + gap // 2, ox + w, h - gap),
        }
        for s in SEGMENTS[ch]:
            x0, y0, x1, y1 = bars[s]
            sh0 = slant * (h - y0)
            sh1 = slant * (h - y1)
            draw.polygon([(x0 + sh0, y0), (x1 + sh0, y0), (x1 + sh1, y1), (x0 + sh1, y1)], fill=255)
        spans.append((ox // ss, (ox + w + int(h * slant)) // ss + 1))
    small = canvas.resize((total_w // ss, (h + ss) // ss), Image.BOX)
    cov = np.asarray(small, dtype=float) / 255.0
    # Tight spans from the drawn coverage of each digit's cell.
    tight = []
    for i, span in enumerate(spans):
        if span is None:
            tight.append(None)
            continue
        x0, x1 = span
        x1 = min(x1, cov.shape[1])
        if i + 1 < len(spans) and spans[i + 1]:
            x1 = min(x1, spans[i + 1][0])
        inked = np.nonzero(cov[:, x0:x1].max(axis=0) > 0.25)[0]
        tight.append((x0 + int(inked[0]), x0 + int(inked[-1]) + 1) if inked.size else None)
    return np.repeat(cov[:, :, None], 3, axis=2), tight


def compose(cov, ink, ground, margins):
    """The zone picture (uint8 RGB) of coverage blended from the ground colour to the ink."""
    left, top, right, bottom = margins
    h, w = cov.shape[:2]
    full = np.zeros((h + top + bottom, w + left + right, 3))
    full[top:top + h, left:left + w] = cov
    ink = np.array(ink, dtype=float)
    ground = np.array(ground, dtype=float)
    rgb = ground + (ink - ground) * full
    return np.clip(np.rint(rgb), 0, 255).astype(np.uint8)


def save_bmp(path, rgb):
    Image.fromarray(rgb, "RGB").save(path, "BMP")
