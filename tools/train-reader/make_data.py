"""Renders training zones from a seed and stores the labelled glyph pictures the reader would
classify: make_data.py OUT.npz --zones N --seed S --zanto-read PATH [--jobs J]."""
import argparse
import multiprocessing

import numpy as np

import cells
import fonts
import zones


def worker(args):
    seed, count, zanto_read, keep, favoured, small_share, single_share = args
    rng = np.random.default_rng(seed)
    families = fonts.catalogue(held_out=False)
    zone_list = []
    while len(zone_list) < count:
        z = zones.make_zone(rng, families, favoured=favoured, small_share=small_share, single_share=single_share)
        if z is not None:
            zone_list.append(z)
    xs, ys = cells.labelled_cells(zanto_read, zone_list)
    x, y = np.array(xs, dtype=np.uint8).reshape(-1, 480), np.array(ys, dtype=np.int8)
    # Most candidate boxes are parts of glyphs: keep a share of them.
    chosen = (y != 10) | (rng.random(len(y)) < keep)
    return x[chosen], y[chosen]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--zones", type=int, default=100000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--zanto-read", required=True)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--keep-negatives", type=float, default=0.4, help="share of not-a-digit boxes kept")
    # Seven-segment pieces and the thin lucida bitmaps are the hard part: drawn more often.
    ap.add_argument("--favour", action="append", default=None, metavar="FAMILY=TIMES",
                    help="draw a family TIMES as often as the others (default: the seven-segment ones twice)")
    ap.add_argument("--small-share", type=float, default=0.5, help="share of zones with digits 8 to 20 pixels high")
    ap.add_argument("--single-share", type=float, default=0.08, help="share of zones with a single character")
    a = ap.parse_args()
    favour = a.favour if a.favour is not None else [f"{n}=2" for n in zones.SEGMENTED]
    favoured = {}
    for item in favour:
        name, times = item.rsplit("=", 1)
        favoured[name] = float(times)
    chunk = 500
    tasks = [(a.seed * 1000003 + i, min(chunk, a.zones - i * chunk), a.zanto_read, a.keep_negatives, favoured,
              a.small_share, a.single_share)
             for i in range((a.zones + chunk - 1) // chunk)]
    with multiprocessing.Pool(a.jobs) as pool:
        parts = pool.map(worker, tasks)
    x = np.concatenate([p[0] for p in parts])
    y = np.concatenate([p[1] for p in parts])
    np.savez_compressed(a.out, x=x, y=y)
    print(f"{len(y)} glyph pictures, per class {np.bincount(y, minlength=11).tolist()}")


if __name__ == "__main__":
    main()
