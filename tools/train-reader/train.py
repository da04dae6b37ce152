"""Trains the reader's network on glyph pictures from make_data.py and writes the weights file:
train.py DATA.npz [DATA.npz ...] --out zanto-reader.weights --seed S --epochs E."""
import argparse
import time

import numpy as np
import torch
from torch import nn

import network


def augment(x, rng):
    """Small ink-level changes, so the network does not lean on exact grey values."""
    gain = torch.tensor(rng.uniform(0.8, 1.1, size=(x.shape[0], 1, 1, 1)), dtype=torch.float32)
    return torch.clamp(x * gain, 0.0, 1.0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("data", nargs="+")
    ap.add_argument("--out", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--epochs", type=int, default=12)
    ap.add_argument("--accept", type=int, default=900, help="accepting probability per mille")
    ap.add_argument("--threads", type=int, default=6)
    ap.add_argument("--negatives", type=float, default=1.0, help="not-a-digit pictures per digit picture")
    ap.add_argument("--batch", type=int, default=1024)
    ap.add_argument("--limit", type=int, default=None, help="digit pictures to train on at most")
    ap.add_argument("--init", help="weights of a earlier run (torch state) to start from")
    a = ap.parse_args()
    torch.manual_seed(a.seed)
    torch.set_num_threads(a.threads)
    torch.use_deterministic_algorithms(True)
    rng = np.random.default_rng(a.seed)
    xs, ys = [], []
    for path in a.data:
        d = np.load(path)
        xs.append(d["x"])
        ys.append(d["y"])
    x = np.concatenate(xs)
    y = np.concatenate(ys).astype(np.int64)
    # As many not-a-digit shapes as digits at most: most candidate boxes are parts of glyphs.
    negatives = np.nonzero(y == 10)[0]
    positives = rng.permutation(np.nonzero(y != 10)[0])[:a.limit]
    keep = rng.permutation(negatives)[:int(len(positives) * a.negatives)]
    chosen = np.concatenate([positives, keep])
    x, y = x[chosen], y[chosen]
    order = rng.permutation(len(y))
    x, y = x[order], y[order]
    held = max(len(y) // 20, 1)
    xv, yv, xt, yt = x[:held], y[:held], x[held:], y[held:]
    print(f"training on {len(yt)} pictures, checking on {held}")
    model = network.DigitNet()
    if a.init:
        model.load_state_dict(torch.load(a.init))
    # Wrong digits cost more than not-a-digit: weight the classes alike overall.
    counts = np.bincount(yt, minlength=network.CLASSES).astype(np.float64)
    weights = torch.tensor(counts.sum() / (network.CLASSES * np.maximum(counts, 1)), dtype=torch.float32)
    loss_fn = nn.CrossEntropyLoss(weight=weights ** 0.5)
    opt = torch.optim.Adam(model.parameters(), lr=2e-3)
    steps = a.epochs * ((len(yt) + a.batch - 1) // a.batch)
    sched = torch.optim.lr_scheduler.OneCycleLR(opt, max_lr=3e-3, total_steps=steps)
    xt_t = torch.tensor(xt, dtype=torch.float32).reshape(-1, 1, network.ROWS, network.COLUMNS) / 255.0
    yt_t = torch.tensor(yt)
    for epoch in range(a.epochs):
        start = time.time()
        model.train()
        perm = torch.tensor(rng.permutation(len(yt)))
        total = 0.0
        for i in range(0, len(yt), a.batch):
            idx = perm[i:i + a.batch]
            out = model(augment(xt_t[idx], rng))
            loss = loss_fn(out, yt_t[idx])
            opt.zero_grad()
            loss.backward()
            opt.step()
            sched.step()
            total += float(loss) * len(idx)
        model.eval()
        with torch.no_grad():
            pv = model(torch.tensor(xv, dtype=torch.float32).reshape(-1, 1, network.ROWS, network.COLUMNS) / 255.0)
        acc = float((pv.argmax(1).numpy() == yv).mean())
        print(f"epoch {epoch + 1}: loss {total / len(yt):.4f}, check accuracy {acc:.4f}, {time.time() - start:.0f} s",
              flush=True)
    torch.save(model.state_dict(), a.out + ".pt")
    layers = network.quantise(model, xt[:20000])
    best, conf = network.integer_classify(layers, xv)
    sure = (conf >= a.accept) & (best != 10)
    digit = yv != 10
    print(f"integer network on the check pictures: class right {np.mean(best == yv):.4f}; "
          f"digits read sure and right {np.mean(sure[digit] & (best[digit] == yv[digit])):.4f}, "
          f"sure and wrong {np.mean(sure & (best != yv)):.5f}")
    data = network.encode(layers, a.accept)
    with open(a.out, "wb") as f:
        f.write(data)
    print(f"wrote {a.out}, {len(data)} bytes")


if __name__ == "__main__":
    main()
