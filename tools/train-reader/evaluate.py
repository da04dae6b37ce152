"""Reads evaluation zones with zanto-read --builtin and prints the share of exact readings,
admitted unknowns and wrong numbers, overall and per font family, rendering, colour pair and
height class: evaluate.py --zones N --seed S --zanto-read PATH [--weights FILE] [--keep DIR].
The seeds differ from the training seeds, the numbers and placements are drawn anew, and the
left-out families are included."""
import argparse
import collections
import json
import multiprocessing
import os
import subprocess
import tempfile

import numpy as np

import fonts
import render
import zones


def height_class(h):
    return "08-12 px" if h <= 12 else "13-20 px" if h <= 20 else "21-35 px" if h <= 35 else "36-60 px"


def read_zones(zanto_read, weights, zone_list, keep=None, tag=""):
    with tempfile.TemporaryDirectory(dir="/dev/shm") as tmp:
        paths = []
        for i, z in enumerate(zone_list):
            p = os.path.join(keep or tmp, f"{tag}{i}.bmp")
            render.save_bmp(p, z["rgb"])
            paths.append(p)
        args = [zanto_read, "--builtin", "--enlarge", "--json"] + (["--weights", weights] if weights else []) + paths
        out = subprocess.run(args, check=True, capture_output=True, text=True).stdout.splitlines()
    return [json.loads(line) for line in out]


def worker(task):
    seed, count, zanto_read, weights, keep = task
    rng = np.random.default_rng(seed)
    families = dict(fonts.catalogue(held_out=False))
    families.update(fonts.catalogue(held_out=True))
    zone_list = []
    while len(zone_list) < count:
        z = zones.make_zone(rng, families, negatives=False)
        if z is not None and z["text"]:
            zone_list.append(z)
    results = read_zones(zanto_read, weights, zone_list, keep, f"{seed}-")
    rows = []
    for index, (z, r) in enumerate(zip(zone_list, results)):
        digits = r["digits"] if r["rc"] == 0 else []
        truth = [int(c) for c in z["text"]]
        outcome = "exact" if digits == truth else "unknown" if (not digits or -1 in digits) else "wrong"
        rows.append({"family": z["family"], "rendering": z["rendering"], "colours": z["colours"].replace(" (swapped)", ""),
                     "polarity": "swapped" if "swapped" in z["colours"] else "as named",
                     "height": height_class(z["height"]), "hinting": z["hinting"], "outcome": outcome,
                     "text": z["text"], "read": digits, "file": z["file"], "picture": f"{seed}-{index}.bmp"})
    return rows


def table(rows, key):
    groups = collections.defaultdict(collections.Counter)
    for r in rows:
        groups[r[key]][r["outcome"]] += 1
    lines = []
    for name in sorted(groups):
        c = groups[name]
        n = sum(c.values())
        lines.append(f"  {name:32s} {n:6d}  exact {100 * c['exact'] / n:6.2f} %  unknown {100 * c['unknown'] / n:5.2f} %"
                     f"  wrong {100 * c['wrong'] / n:5.2f} %")
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zones", type=int, default=20000)
    ap.add_argument("--seed", type=int, default=900)
    ap.add_argument("--zanto-read", required=True)
    ap.add_argument("--weights")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--keep", help="directory to keep the zone pictures in")
    ap.add_argument("--failures", help="file to list the misread zones in (JSON lines)")
    a = ap.parse_args()
    chunk = 250
    tasks = [(a.seed * 1000003 + i, min(chunk, a.zones - i * chunk), a.zanto_read, a.weights, a.keep)
             for i in range((a.zones + chunk - 1) // chunk)]
    with multiprocessing.Pool(a.jobs) as pool:
        rows = [r for part in pool.map(worker, tasks) for r in part]
    c = collections.Counter(r["outcome"] for r in rows)
    n = len(rows)
    print(f"overall {n} readings: exact {100 * c['exact'] / n:.2f} %, unknown {100 * c['unknown'] / n:.2f} %, "
          f"wrong {100 * c['wrong'] / n:.2f} %")
    for key in ("family", "rendering", "hinting", "colours", "polarity", "height"):
        print(f"by {key}:")
        print("\n".join(table(rows, key)))
    if a.failures:
        with open(a.failures, "w") as f:
            for r in rows:
                if r["outcome"] != "exact":
                    f.write(json.dumps(r) + "\n")


if __name__ == "__main__":
    main()
