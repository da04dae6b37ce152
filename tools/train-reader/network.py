"""The reader's network, its quantisation to the integer layers of the weights file, and an
exact integer model of the C++ inference to check the quantised network."""
import struct
import zlib

import numpy as np
import torch
from torch import nn

ROWS, COLUMNS = 24, 20
FIRST, SECOND, HIDDEN, CLASSES = 8, 16, 64, 11
LOGIT_UNITS = 32
VERSION = 1


class DigitNet(nn.Module):
    def __init__(self):
        super().__init__()
        self.conv1 = nn.Conv2d(1, FIRST, 3, padding=1)
        self.conv2 = nn.Conv2d(FIRST, SECOND, 3, padding=1)
        self.fc1 = nn.Linear(SECOND * (ROWS // 4) * (COLUMNS // 4), HIDDEN)
        self.fc2 = nn.Linear(HIDDEN, CLASSES)

    def forward(self, x, taps=None):
        a1 = torch.max_pool2d(torch.relu(self.conv1(x)), 2)
        a2 = torch.max_pool2d(torch.relu(self.conv2(a1)), 2)
        a3 = torch.relu(self.fc1(a2.flatten(1)))
        if taps is not None:
            taps.extend([a1, a2, a3])
        return self.fc2(a3)


def _quantise_layer(weight, bias, s_in, s_out):
    """int8 weights, int32 biases and shifts per output: out = (w.x + b) >> shift in s_out units."""
    w = weight.reshape(weight.shape[0], -1).astype(np.float64)
    b = bias.astype(np.float64)
    ws, bs, shifts = [], [], []
    for o in range(w.shape[0]):
        scale = s_in / s_out
        biggest = np.abs(w[o]).max() * scale
        shift = 1
        while shift < 24 and biggest * 2 ** (shift + 1) <= 127:
            shift += 1
        wi = np.clip(np.rint(w[o] * scale * 2 ** shift), -127, 127).astype(np.int8)
        bi = int(np.rint(b[o] / s_out * 2 ** shift))
        ws.append(wi)
        bs.append(bi)
        shifts.append(shift)
    return np.array(ws), np.array(bs, dtype=np.int64), np.array(shifts, dtype=np.int64)


def quantise(model, calibration):
    """Integer layers, activation scales from the calibration pictures (uint8, N x 480)."""
    model.eval()
    taps = []
    with torch.no_grad():
        model(torch.tensor(calibration, dtype=torch.float32).reshape(-1, 1, ROWS, COLUMNS) / 255.0, taps)
    scales = [1.0 / 255.0]
    for t in taps:
        top = float(np.quantile(t.numpy().ravel(), 0.9999))
        scales.append(max(top, 1e-3) / 255.0)
    scales.append(1.0 / LOGIT_UNITS)
    layers = []
    for i, layer in enumerate([model.conv1, model.conv2, model.fc1, model.fc2]):
        layers.append(_quantise_layer(layer.weight.detach().numpy(), layer.bias.detach().numpy(), scales[i],
                                      scales[i + 1]))
    return layers


def _rescale(acc, shift):
    return (acc + (1 << (shift - 1))) >> shift


def _conv_pool(planes, w, b, shift):
    """planes: N x C x H x W int64; 3x3 zero-padded convolution, then 2x2 max pool, then scale."""
    n, c, h, wd = planes.shape
    pad = np.zeros((n, c, h + 2, wd + 2), dtype=np.int64)
    pad[:, :, 1:-1, 1:-1] = planes
    k = w.shape[0]
    wk = w.reshape(k, c, 3, 3).astype(np.int64)
    out = np.zeros((n, k, h, wd), dtype=np.int64)
    for ky in range(3):
        for kx in range(3):
            patch = pad[:, :, ky:ky + h, kx:kx + wd]
            out += np.einsum("nchw,kc->nkhw", patch, wk[:, :, ky, kx])
    out += b[None, :, None, None]
    pooled = out.reshape(n, k, h // 2, 2, wd // 2, 2).max(axis=(3, 5))
    return np.clip(_rescale(pooled, shift[None, :, None, None]), 0, 255)


EXP_STEPS = LOGIT_UNITS * 16
EXP_TABLE = np.array([int(np.exp(-d / LOGIT_UNITS) * 65536.0 + 0.5) for d in range(EXP_STEPS)], dtype=np.int64)


def integer_classify(layers, cells):
    """The C++ inference in numpy: (best class, confidence per mille) per picture."""
    (w1, b1, s1), (w2, b2, s2), (w3, b3, s3), (w4, b4, s4) = layers
    x = cells.astype(np.int64).reshape(-1, 1, ROWS, COLUMNS)
    a1 = _conv_pool(x, w1, b1, s1)
    a2 = _conv_pool(a1, w2, b2, s2).reshape(len(x), -1)
    a3 = np.clip(_rescale(a2 @ w3.T.astype(np.int64) + b3, s3), 0, 255)
    logits = _rescale(a3 @ w4.T.astype(np.int64) + b4, s4)
    best = logits.argmax(axis=1)
    d = logits.max(axis=1, keepdims=True) - logits
    total = np.where(d < EXP_STEPS, EXP_TABLE[np.minimum(d, EXP_STEPS - 1)], 0).sum(axis=1)
    return best, (65536 * 1000) // total


def encode(layers, accept_per_mille):
    body = b"ZANTOBIR" + struct.pack("<I", VERSION)
    payload = struct.pack("<7H", ROWS, COLUMNS, FIRST, SECOND, HIDDEN, CLASSES, accept_per_mille)
    for w, b, s in layers:
        payload += w.astype(np.int8).tobytes() + b.astype("<i4").tobytes() + s.astype(np.uint8).tobytes()
    size = len(body) + 4 + len(payload) + 4
    data = body + struct.pack("<I", size) + payload
    return data + struct.pack("<I", zlib.crc32(data) & 0xFFFFFFFF)


def with_accept(data, accept_per_mille):
    """The same weights file with another accepting probability (and its checksum)."""
    body = bytearray(data[:-4])
    struct.pack_into("<H", body, 16 + 12, accept_per_mille)
    return bytes(body) + struct.pack("<I", zlib.crc32(bytes(body)) & 0xFFFFFFFF)


if __name__ == "__main__":
    import sys

    # network.py IN OUT ACCEPT: rewrites the accepting probability of a weights file.
    with open(sys.argv[1], "rb") as f:
        original = f.read()
    with open(sys.argv[2], "wb") as f:
        f.write(with_accept(original, int(sys.argv[3])))
