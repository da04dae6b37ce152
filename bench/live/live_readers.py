#!/usr/bin/python3
"""Black-box reading rate of the real Zanto on real programs.

Each case starts a real program showing a number on the session's X display, puts the zone
around the number as a user would (a few pixels clear of its ink), starts Zanto with a fresh
configuration and CSV output, changes the number at a program's pace and holds every CSV line
against the number that was on the screen. Run through live_readers.sh, which sets up the display.
"""
import argparse
import http.server
import io
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SHOWN = os.path.join(HERE, "shown_number.py")
ZANTO_TITLE = "Zanto? V11.80 Ostrel"
PROGRAM_AT = (40, 40)
ZANTO_PLACE = (700, 80, 560, 420)  # clear of the programs, which stay left of x = 640

PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>shown-number chromium</title>
<style>html, body { margin: 0; background: %(bg)s; }
#n { color: %(fg)s; font: %(font)s; padding: 24px 32px; }</style></head>
<body><div id="n"></div><script>
let shown = "";
async function follow() {
  try {
    const number = await (await fetch("/number", {cache: "no-store"})).text();
    if (number !== shown) { shown = number; document.getElementById("n").textContent = number; }
  } catch (e) {}
  setTimeout(follow, 50);
}
follow();
</script></body></html>"""

# Font settings of a desktop with subpixel (LCD) rendering, for the programs that follow fontconfig.
SUBPIXEL_FONTS = """<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>
<include ignore_missing="yes">/etc/fonts/fonts.conf</include>
<match target="font"><edit name="antialias" mode="assign"><bool>true</bool></edit>
<edit name="rgba" mode="assign"><const>%s</const></edit>
<edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
<edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit></match></fontconfig>"""

# name, program, its options[, font rendering: "rgb" or "bgr" subpixels]
CASES = [
    ("xterm-dejavu-mono-18", "xterm", ["-fa", "DejaVu Sans Mono", "-fs", "18"]),
    ("xterm-monospace-11", "xterm", ["-fa", "Monospace", "-fs", "11"]),
    ("xterm-dejavu-mono-14-subpixel-rgb", "xterm", ["-fa", "DejaVu Sans Mono", "-fs", "14"], "rgb"),
    ("xterm-core-10x20", "xterm", ["-fn", "10x20"]),
    ("xterm-core-fixed", "xterm", ["-fn", "fixed"]),
    ("xterm-core-9x15bold-green-on-black", "xterm", ["-fn", "9x15bold", "-fg", "green", "-bg", "black"]),
    ("gtk-label-dejavu-sans-28px", "gtk", ["font-family: 'DejaVu Sans'; font-size: 28px;"]),
    ("gtk-label-sans-bold-28px", "gtk", ["font-family: sans-serif; font-weight: bold; font-size: 28px;"]),
    ("gtk-label-default", "gtk", [""]),
    ("gtk-label-sans-20px-subpixel-bgr", "gtk", ["font-family: sans-serif; font-size: 20px;"], "bgr"),
    ("qt-label-default", "qt", ["", ""]),
    ("qt-label-default-20pt", "qt", ["Sans Serif", "20"]),
    ("qt-label-dejavu-serif-14pt", "qt", ["DejaVu Serif", "14"]),
    ("qt-label-default-subpixel-rgb", "qt", ["", ""], "rgb"),
    ("chromium-black-on-white-32px", "chromium", [{"fg": "#000", "bg": "#fff", "font": "32px sans-serif"}]),
    ("chromium-red-on-black-40px", "chromium", [{"fg": "#f00", "bg": "#000", "font": "bold 40px sans-serif"}]),
    ("chromium-red-on-black-16px", "chromium", [{"fg": "#e00", "bg": "#000", "font": "16px sans-serif"}]),
    ("chromium-white-on-blue-20px-subpixel-rgb", "chromium", [{"fg": "#fff", "bg": "#2050a0", "font": "20px sans-serif"}],
     "rgb"),
    ("chromium-grey-serif-spaced-24px", "chromium",
     [{"fg": "#555", "bg": "#f4f4f4", "font": "24px serif; letter-spacing: 5px"}]),
]


def run(words, **kw):
    return subprocess.run(words, check=False, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def screen(box):
    """The screen's pixels in box (x, y, w, h) as an RGB picture."""
    x, y, w, h = box
    out = subprocess.run(["/usr/bin/import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "png:-"],
                         check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return Image.open(io.BytesIO(out)).convert("RGB")


def wait_window(title, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        found = run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title]).stdout.split()
        if found:
            return found[0]
        time.sleep(0.2)
    return None


def geometry(window):
    shell = dict(l.split("=", 1) for l in run(["xdotool", "getwindowgeometry", "--shell", window]).stdout.split())
    return int(shell["X"]), int(shell["Y"]), int(shell["WIDTH"]), int(shell["HEIGHT"])


def ink_zone(window, margin):
    """The zone a user draws around the number: the ink's box, `margin` pixels clear of it
    (a quarter of the ink's height when `margin` is 0)."""
    inset = 3  # the window's border is not the number
    wx, wy, ww, wh = geometry(window)
    wx, wy, ww, wh = wx + inset, wy + inset, ww - 2 * inset, wh - 2 * inset
    picture = screen((wx, wy, ww, wh))
    background = max(picture.getcolors(ww * wh), key=lambda c: c[0])[1]
    pixels = picture.load()
    xs, ys = [], []
    for y in range(wh):
        for x in range(ww):
            if max(abs(a - b) for a, b in zip(pixels[x, y], background)) > 48:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    margin = margin or max(3, (max(ys) - min(ys) + 1) // 4)
    left = max(0, min(xs) - margin)
    top = max(0, min(ys) - margin)
    right = min(ww - 1, max(xs) + margin)
    bottom = min(wh - 1, max(ys) + margin)
    return wx + left, wy + top, right - left + 1, bottom - top + 1


class NumberServer(http.server.BaseHTTPRequestHandler):
    page = ""
    number = ""

    def do_GET(self):
        body = (NumberServer.number if self.path.startswith("/number") else NumberServer.page).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain" if self.path.startswith("/number") else "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Program:
    """A real program showing the numbers written to show()."""

    def __init__(self, kind, options, subpixels, work, first):
        self.kind = kind
        self.processes = []
        self.env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        if subpixels:
            fonts = os.path.join(work, "fonts.conf")
            with open(fonts, "w") as f:
                f.write(SUBPIXEL_FONTS % subpixels)
            self.env["FONTCONFIG_FILE"] = fonts
        self.fifo = os.path.join(work, "numbers.fifo")
        os.mkfifo(self.fifo)
        self.feed = os.open(self.fifo, os.O_RDWR)
        x, y = PROGRAM_AT
        self.title = "shown-number " + kind
        if kind == "xterm":
            self.title = "shown-number xterm"
            self.start(["xterm", "-T", self.title, "-geometry", "16x3+%d+%d" % (x, y)] + options +
                       ["-e", "/usr/bin/python3", SHOWN, "term", self.fifo])
        elif kind == "gtk":
            self.start(["/usr/bin/python3", SHOWN, "gtk", self.fifo, str(x), str(y)] + options)
        elif kind == "qt":
            self.start(["/usr/bin/python3", SHOWN, "qt", self.fifo, str(x), str(y)] + options)
        else:
            NumberServer.page = PAGE % options[0]
            NumberServer.number = first
            self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), NumberServer)
            threading.Thread(target=self.server.serve_forever, daemon=True).start()
            url = "http://127.0.0.1:%d/" % self.server.server_address[1]
            self.start(["chromium", "--no-sandbox", "--test-type", "--no-first-run", "--disable-gpu", "--password-store=basic",
                        "--disable-features=Translate,MediaRouter", "--disable-background-networking",
                        "--user-data-dir=" + os.path.join(work, "chromium"), "--window-position=%d,%d" % (x, y),
                        "--window-size=420,200", "--app=" + url])
        self.show(first)

    def start(self, words):
        log = open(os.path.join(os.path.dirname(self.fifo), self.kind + ".log"), "w")
        self.processes.append(subprocess.Popen(words, stdout=log, stderr=subprocess.STDOUT, env=self.env,
                                               start_new_session=True))

    def show(self, number):
        if self.kind == "chromium":
            NumberServer.number = number
        else:
            os.write(self.feed, (number + "\n").encode())

    def close(self):
        if self.kind != "chromium":
            self.show("quit")
        else:
            self.server.shutdown()
        for process in self.processes:
            try:
                process.wait(3)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait()
        os.close(self.feed)


def settings_record(path, zone, digits, directory):
    """A settings record as a user leaves it who has only set the zone, 4 digits and CSV output."""
    record = bytearray(1132)

    def put(offset, value):
        struct.pack_into("<i", record, offset, value)

    for offset, value in zip((0, 16, 32, 48), ZANTO_PLACE):
        put(offset, value)
    x, y, w, h = zone
    put(72, x), put(76, y), put(80, x + w - 1), put(84, y + h - 1)
    for offset, value in ((88, 10), (92, 10), (96, 4), (100, 1), (236, 2), (248, 255)):
        put(offset, value)
    put(112, 0)  # normal Z-order
    put(260, 0)  # not iconised while monitoring
    encoded = directory.encode()
    record[520:520 + len(encoded)] = encoded
    record[776:776 + len(encoded)] = encoded
    for offset, value in ((1032, 200), (1040, 3), (1048, digits), (1052, 100), (1056, 1)):
        put(offset, value)
    with open(path, "wb") as f:
        f.write(record)


class Zanto:
    def __init__(self, bin_dir, work, zone, digits, rules):
        self.dir = os.path.join(work, "zanto")
        os.makedirs(self.dir, mode=0o700)
        for name in ("Zanto", "ZantoCall", "zanto-reader.weights"):
            shutil.copy2(os.path.join(bin_dir, name), self.dir)
        settings_record(os.path.join(self.dir, "SetteiZT.bin"), zone, digits, self.dir)
        if rules:  # the user's explicit choice of the rule engine, as 設定 → 読取り方式 → 規則 stores it
            os.makedirs(os.path.join(work, "config", "zanto"))
            with open(os.path.join(work, "config", "zanto", "zanto.conf"), "w") as f:
                f.write("[reader]\nkind=rules\n")
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
                   QT_QPA_PLATFORM="xcb")
        self.log = open(os.path.join(work, "zanto.log"), "w")
        self.process = subprocess.Popen(["./Zanto"], cwd=self.dir, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.window = wait_window(r"Zanto\? V11\.80 Ostrel")
        if not self.window:
            raise RuntimeError("Zanto's window did not come up")
        time.sleep(1)
        run(["xdotool", "windowfocus", "--sync", self.window, "key", "alt+m"])
        time.sleep(0.4)
        run(["xdotool", "key", "s"])
        self.csv = os.path.join(self.dir, "RsltZanto.csv")
        self.lines = []

    def new_lines(self):
        """The result lines written since the last call, oldest first (the file keeps the newest three)."""
        try:
            with open(self.csv, "rb") as f:
                text = f.read().decode("latin-1")
        except FileNotFoundError:
            return []
        if not text.endswith("\r\n"):
            return []  # caught between the rewrite's truncation and its write
        lines = [line for line in text.split("\r\n") if line]  # the first rewrites pad with empty lines
        fresh = len(lines)
        for k in range(0, len(lines) + 1):
            if lines[k:] == self.lines[:len(lines) - k]:
                fresh = k
                break
        self.lines = lines
        return list(reversed(lines[:fresh]))

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def save_bmp(picture, path):
    picture.save(path, "BMP")


def offline_reading(reader, path, digits, rules):
    out = run([reader] + ([] if rules else ["--builtin"]) + ["--enlarge", "--json", "--digits", str(digits), path]).stdout
    try:
        data = json.loads(out)
    except ValueError:
        return None, out
    entry = data[0] if isinstance(data, list) else data
    return entry.get("digits"), out


def measure(case, args, rng):
    name, kind, options = case[:3]
    subpixels = case[3] if len(case) > 3 else None
    work = os.path.join(args.out, name)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "zones"))
    widest = "8" * args.digits
    program = Program(kind, options, subpixels, work, widest)
    result = {"case": name, "changes": 0, "right": 0, "unknown": 0, "wrong": 0, "late": 0, "events": []}
    zanto = None
    try:
        window = wait_window(program.title)
        if not window:
            raise RuntimeError("the %s window did not come up" % kind)
        time.sleep(1.5)  # painted, fonts loaded
        zone = ink_zone(window, args.margin)
        if not zone:
            raise RuntimeError("no number to be seen in the %s window" % kind)
        result["zone"] = zone
        save_bmp(screen(zone), os.path.join(work, "zones", "first_%s.bmp" % widest))
        zanto = Zanto(args.bin, work, zone, args.digits, args.rules)
        shown, previous, changed_at = widest, None, time.time()
        low, high = 10 ** (args.digits - 1), 10 ** args.digits - 1
        for change in range(args.changes + 1):
            if change > 0:
                previous = shown
                while shown == previous:
                    shown = str(rng.randint(low, high))
                program.show(shown)
                changed_at = time.time()
            stay = rng.uniform(args.pace * 0.6, args.pace * 1.4)
            event = {"shown": shown, "lines": [], "saved": None}
            while time.time() - changed_at < stay:
                for line in zanto.new_lines():
                    value = line.split(",")[2] if line.count(",") >= 2 else ""
                    event["lines"].append([round(time.time() - changed_at, 3), value, line])
                if event["saved"] is None and time.time() - changed_at > min(1.0, stay * 0.6):
                    event["saved"] = os.path.join(work, "zones", "%02d_%s.bmp" % (change, shown))
                    save_bmp(screen(zone), event["saved"])
                time.sleep(0.025)
            if change == 0:
                continue  # the widest number, shown while Zanto started
            result["changes"] += 1
            verdict = "unknown"
            for at, value, _ in event["lines"]:
                if value.isdigit() and int(value) == int(shown):
                    verdict = "right" if verdict == "unknown" else verdict
                elif value.isdigit() and int(value) == int(previous) and at < args.grace:
                    result["late"] += 1
                else:
                    verdict = "WRONG"
            event["verdict"] = verdict
            result[verdict.lower()] += 1
            digits, _ = offline_reading(args.reader, event["saved"], args.digits, args.rules) if args.reader else (None, "")
            event["offline"] = digits
            if verdict != "right":
                print("  %s: shown %s, lines %s, zanto-read on the zone: %s"
                      % (verdict, shown, [v for _, v, _ in event["lines"]], digits), flush=True)
            result["events"].append(event)
    except RuntimeError as error:
        result["error"] = str(error)
        print("  %s: %s" % (name, error), flush=True)
    finally:
        if zanto:
            zanto.close()
        program.close()
    with open(os.path.join(work, "events.json"), "w") as f:
        json.dump(result, f, indent=1)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", required=True, help="directory with Zanto, ZantoCall and zanto-reader.weights")
    parser.add_argument("--reader", help="zanto-read, to read each saved zone picture offline as well")
    parser.add_argument("--out", default="out/live-readers", help="where each case keeps its log, zone pictures and events")
    parser.add_argument("--changes", type=int, default=40, help="changes of the number per program")
    parser.add_argument("--pace", type=float, default=2.5, help="mean seconds between changes")
    parser.add_argument("--digits", type=int, default=4)
    parser.add_argument("--margin", type=int, default=0,
                        help="pixels between the ink and the zone's edge (default: a quarter of the digits' height)")
    parser.add_argument("--grace", type=float, default=0.6,
                        help="seconds after a change in which a line of the previous number is a late reading")
    parser.add_argument("--seed", type=int, default=18)
    parser.add_argument("--rules", action="store_true",
                        help="read with the rule engine (chosen in zanto.conf) instead of the default built-in reader")
    parser.add_argument("--cases", help="comma-separated case names (default: all)")
    parser.add_argument("--list", action="store_true", help="list the cases and exit")
    args = parser.parse_args()
    if args.list:
        for case in CASES:
            print(*case)
        return 0
    chosen = [c for c in CASES if not args.cases or c[0] in args.cases.split(",")]
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    results = []
    for case in chosen:
        print("%s ..." % case[0], flush=True)
        results.append(measure(case, args, rng))
    header = "%-42s %7s %6s %8s %6s %5s  %s" % ("program", "changes", "right", "unknown", "WRONG", "late", "offline")
    table = [header]
    for r in results:
        offline = [e.get("offline") for e in r["events"]]
        exact = sum(1 for e in r["events"] if e.get("offline") == [int(c) for c in e["shown"]])
        note = r.get("error", "%d/%d exact" % (exact, len(offline)) if args.reader else "")
        table.append("%-42s %7d %6d %8d %6d %5d  %s" % (r["case"], r["changes"], r["right"], r["unknown"], r["wrong"],
                                                       r["late"], note))
    print("\n".join(table))
    with open(os.path.join(args.out, "table.txt"), "w") as f:
        f.write("\n".join(table) + "\n")
    return 1 if any(r["wrong"] or "error" in r for r in results) else 0


if __name__ == "__main__":
    sys.exit(main())
