"""Random zone pictures with their truth, and the monitor's enlargement factor."""
import functools

import numpy as np

import fonts
import render

DIGITS = "0123456789"
SEGMENTED = ("DSEG7", "DSEG14", "Drawn segments")
# Letters and signs a number zone may also show; shapes that screens draw like a digit (O, l, I,
# S, Z, B ...) stay out, as nothing can tell them apart.
OTHERS = "ACEFHKMNPRTUVWXYacdefhkmnprtuvwxy%#+=()[]:?!<>*&@"


def zone_scale(height):
    if height <= 16:
        return 4.0
    if height <= 24:
        return 3.0
    if height <= 50:
        return 2.0
    return 50.0 / height


def enlarged_size(width, height):
    s = zone_scale(height)
    return int(width * s), int(s * height)


@functools.lru_cache(maxsize=None)
def digit_ratio(path):
    """Height of the digits per pixel of font size."""
    rng = np.random.default_rng(0)
    cov, _ = render.render_text(path, "0123456789", 100, "grey", "none", 0, rng)
    rows = np.nonzero(cov.max(axis=(1, 2)) > 0.25)[0]
    return (rows[-1] - rows[0] + 1) / 100.0 if rows.size else 0.7


def random_text(rng, negatives, single_share=0.08):
    # A lone digit has no neighbours to tell its height and stroke from: a share of its own.
    shares = [0.08, 0.2, 0.3, 0.27, 0.1, 0.05]
    if single_share != shares[0]:
        shares = [single_share, *(np.array(shares[1:]) * (1.0 - single_share) / (1.0 - shares[0]))]
    length = int(rng.choice([1, 2, 3, 4, 5, 6], p=shares))
    text = "".join(rng.choice(list(DIGITS), size=length))
    if negatives and rng.random() < 0.3:
        chars = list(text)
        for _ in range(int(rng.integers(1, 3))):
            chars.insert(int(rng.integers(0, len(chars) + 1)), str(rng.choice(list(OTHERS))))
        text = "".join(chars)
    return text


def random_height(rng, small_share=0.5):
    # Small sizes are the hard ones: by default half of the zones at 8..20 pixels.
    if rng.random() < small_share:
        return int(rng.integers(8, 21))
    return int(rng.integers(21, 61))


def make_zone(rng, families, negatives=True, colours=None, favoured=None, small_share=0.5, single_share=0.08):
    """A zone picture and its truth: dict with rgb, text, spans (zone columns) and the dimensions.
    favoured: family -> how many times as often as the others it is drawn."""
    names = sorted(families)
    favoured = favoured or {}
    weights = np.array([favoured.get(n, 1.0) for n in names])
    family = str(rng.choice(names, p=weights / weights.sum()))
    path = str(rng.choice(families[family]))
    text = random_text(rng, negatives and not path.startswith("drawn:"), single_share)
    rendering = str(rng.choice(render.RENDERINGS))
    hinting = str(rng.choice(render.HINTINGS))
    pairs = colours or render.COLOUR_PAIRS
    pair = pairs[int(rng.integers(0, len(pairs)))]
    name, ink, ground = pair
    if rng.random() < 0.5 and colours is None:  # either polarity of every pair
        ink, ground = ground, ink
        name = name + " (swapped)"
    height = random_height(rng, small_share)
    if path.startswith("drawn:"):
        cov, spans = render.render_segments(text, height, path[6:], rng)
        rendering, hinting = "grey", "none"
        if text and not all(c in DIGITS for c in text):
            return None
    else:
        if render.is_bitmap(path):
            px = 0
            rendering = "mono" if rendering == "mono" else rendering
        else:
            px = max(6, int(round(height / digit_ratio(path))))
        spacing = 0.0 if rng.random() < 0.6 else float(rng.uniform(0.0, 0.25)) * max(px, 8)
        cov, spans = render.render_text(path, text, px, rendering, hinting, spacing, rng)
        if render.is_bitmap(path):
            rendering, hinting = "bitmap", "none"
    if cov.size == 0 or all(s is None for s in spans):
        return None
    margins = (int(rng.integers(1, 12)), int(rng.integers(1, 8)), int(rng.integers(1, 12)), int(rng.integers(1, 8)))
    rgb = render.compose(cov, ink, ground, margins)
    spans = [None if s is None else (s[0] + margins[0], s[1] + margins[0]) for s in spans]
    rows = np.nonzero(cov.max(axis=(1, 2)) > 0.25)[0]
    digit_height = int(rows[-1] - rows[0] + 1) if rows.size else 0
    return {"rgb": rgb, "text": text, "spans": spans, "family": family, "file": path.rsplit("/", 1)[-1],
            "rendering": rendering, "hinting": hinting, "colours": name, "height": digit_height}
