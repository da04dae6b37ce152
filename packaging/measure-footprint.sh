#!/usr/bin/env bash
# Measures what the Debian package costs a user: makes a minimal Debian 12 root with
# debootstrap, installs the package there with apt-get as a user would (recommended
# packages included), and prints the packages and megabytes that came with it, the largest
# of them and what pulls each one in.
# Usage, as root: packaging/measure-footprint.sh [PACKAGE.deb]
# Without a package the release package is built first, in build-release/. Not one of the
# tests: it downloads a few hundred megabytes from the Debian mirror apt is set up with
# (or ZANTO_DEBIAN_MIRROR).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) -ne 0 ]]; then
  echo "measure-footprint: debootstrap and chroot need root" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends debootstrap
fi

deb=${1:-}
if [[ -z $deb ]]; then
  bash scripts/install-deps.sh
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-release
  cpack -G DEB -B build-release/package --config build-release/CPackConfig.cmake >/dev/null
  deb=$(ls build-release/package/zanto_*_"$(dpkg --print-architecture)".deb)
fi
deb=$(realpath "$deb")

# The first source of bookworm's main archive, in deb822 or one-line form.
mirror=${ZANTO_DEBIAN_MIRROR:-$(python3 - <<'EOF'
import glob, re
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if ":" in line and not line.startswith(("#", " ")):
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.split()
        if "deb" in fields.get("types", []) and "bookworm" in fields.get("suites", []) and \
                fields.get("enabled", ["yes"]) != ["no"] and fields.get("uris"):
            print(fields["uris"][0])
            raise SystemExit
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    for line in open(path, errors="replace") if glob.glob(path) else []:
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+bookworm\s", line)
        if m:
            print(m.group(2))
            raise SystemExit
EOF
)}
if [[ -z $mirror ]]; then
  echo "measure-footprint: no bookworm source in /etc/apt; set ZANTO_DEBIAN_MIRROR" >&2
  exit 1
fi

root=$(mktemp -d /var/tmp/zanto-footprint.XXXXXX)
chmod 755 "$root"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

echo "measure-footprint: minimal Debian 12 from $mirror in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -20 "$root.debootstrap.log" >&2
  exit 1
}
rm -f "$root.debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
# No service starts inside the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C "$@"; }

in_root apt-get update -qq
installed() { in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }
installed >"$root/tmp/before"
in_root apt-get clean
disk_before=$(du -sxm "$root" | cut -f1)

cp "$deb" "$root/tmp/package.deb"
in_root apt-get install -y /tmp/package.deb >"$root/tmp/install.log" 2>&1 || {
  tail -30 "$root/tmp/install.log" >&2
  exit 1
}
rm "$root/tmp/package.deb"
installed >"$root/tmp/after"
in_root apt-get clean
disk_after=$(du -sxm "$root" | cut -f1)

added=$(comm -13 "$root/tmp/before" "$root/tmp/after" | wc -l)
echo
echo "package:        $(basename "$deb") ($(du -k "$deb" | cut -f1) KB)"
echo "added packages: $added (the package itself included)"
grep -E '^(Need to get|After this operation)' "$root/tmp/install.log" | sed 's/^/apt:            /'
echo "disk used:      $((disk_after - disk_before)) MB more (du of the root, apt's cache emptied)"
echo

# The largest added packages and the first chain of dependencies (Depends, Pre-Depends,
# Recommends: what apt installs) that brings each one from the package.
python3 - "$root" <<'EOF'
import collections, re, sys
root = sys.argv[1]
added = set(open(root + "/tmp/after").read().split()) - set(open(root + "/tmp/before").read().split())
packages, provides = {}, collections.defaultdict(list)
for stanza in open(root + "/var/lib/dpkg/status").read().split("\n\n"):
    fields, key = {}, None
    for line in stanza.splitlines():
        if line.startswith(" ") and key:
            fields[key] += " " + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    name = fields.get("Package")
    if name in added and "installed" in fields.get("Status", ""):
        packages[name] = fields
        for provided in fields.get("Provides", "").split(","):
            if provided.strip():
                provides[provided.split()[0]].append(name)

def needs(name):
    for field in ("Pre-Depends", "Depends", "Recommends"):
        for clause in packages[name].get(field, "").split(","):
            for alternative in clause.split("|"):
                target = re.sub(r"[:(].*", "", alternative).strip()
                for candidate in [target] + provides.get(target, []):
                    if candidate in packages:
                        yield candidate

start = next(name for name in packages if name == "zanto")
parent, queue = {start: None}, collections.deque([start])
while queue:
    name = queue.popleft()
    for needed in needs(name):
        if needed not in parent:
            parent[needed] = name
            queue.append(needed)

def chain(name):
    links = []
    while name:
        links.append(name)
        name = parent.get(name)
    return " > ".join(reversed(links))

size = {name: int(fields.get("Installed-Size", "0")) for name, fields in packages.items()}
through = collections.Counter()
for name in packages:
    hop = name
    while parent.get(hop) not in (start, None):
        hop = parent[hop]
    through[hop if parent.get(hop) == start else "(not reached)"] += size[name]
print("installed size by the package's own dependency that first brings it:")
for hop, kib in through.most_common():
    print(f"  {kib / 1024:7.1f} MB  {hop}")
print()
print("largest added packages:")
for name in sorted(packages, key=size.get, reverse=True)[:25]:
    print(f"  {size[name] / 1024:7.1f} MB  {chain(name)}")
EOF
