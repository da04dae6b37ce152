"""Runs zanto-read --cells over zone pictures and labels every candidate box it prints by the
truth of the zone: a digit when the box holds exactly that glyph, 10 when it holds part of one,
more than one, or a shape that is not a digit; boxes that are neither clearly are left out."""
import json
import os
import subprocess
import tempfile

import numpy as np

import render
import zones

NOT_DIGIT = 10


def label_box(box, spans, text, ratio, segmented):
    x0, x1 = box[0], box[1]
    # A straight bar of the line's height is what a seven-segment 1 (and many a plain 1) looks
    # like: a piece of a glyph of that shape is left unlabelled, and it is the joining of
    # neighbours that reads the digit it belongs to.
    bar = (x1 - x0) * 3 < box[3] - box[2]
    covered, touched = [], []
    for span, ch in zip(spans, text):
        if span is None:
            continue
        e0, e1 = span[0] * ratio, span[1] * ratio
        inter = max(0.0, min(x1, e1) - max(x0, e0))
        share = inter / max(e1 - e0, 1e-6)
        if share >= 0.8:
            covered.append(ch)
        elif inter > 1.5 * ratio and share > 0.15:
            touched.append((ch, share))
    if len(covered) == 1 and not touched:
        return int(covered[0]) if covered[0] in zones.DIGITS else NOT_DIGIT
    if len(covered) + len(touched) >= 2:
        return NOT_DIGIT
    # Most of a glyph: for drawn segments (whose spans are exact) a piece that is not a digit yet.
    limit = 0.8 if segmented else 0.6
    if not covered and touched and touched[0][1] < limit:
        return None if bar else NOT_DIGIT
    return None


def cells_of(zanto_read, zone_list, enlarge=True):
    """For each zone: list of (box, cells bytes)."""
    with tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") else None) as tmp:
        paths = []
        for i, z in enumerate(zone_list):
            p = os.path.join(tmp, f"{i}.bmp")
            render.save_bmp(p, z["rgb"])
            paths.append(p)
        args = [zanto_read, "--cells"] + (["--enlarge"] if enlarge else []) + paths
        out = subprocess.run(args, check=True, capture_output=True, text=True).stdout.splitlines()
    result = []
    for line in out:
        d = json.loads(line)
        result.append([(b[:4], bytes.fromhex(b[4])) for b in d["boxes"]])
    return result


def labelled_cells(zanto_read, zone_list):
    xs, ys = [], []
    for z, boxes in zip(zone_list, cells_of(zanto_read, zone_list)):
        h, w = z["rgb"].shape[:2]
        ow, _ = zones.enlarged_size(w, h)
        ratio = (ow - 1) / max(w - 1, 1)
        segmented = z["family"] in zones.SEGMENTED
        for box, cells in boxes:
            label = label_box(box, z["spans"], z["text"], ratio, segmented)
            if label is None:
                continue
            xs.append(np.frombuffer(cells, dtype=np.uint8))
            ys.append(label)
    return xs, ys
