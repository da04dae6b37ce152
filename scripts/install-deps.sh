#!/usr/bin/env bash
# Installs the Debian packages Zanto needs to build (and, with --test, to run its tests).
# Idempotent: packages already present are skipped, and apt is not touched when nothing is missing.
set -euo pipefail

build_pkgs=(
  build-essential cmake ninja-build pkgconf git
  qt6-base-dev libqt6svg6
  libsndfile1-dev libpulse-dev  # voice files: decoded, then played on the sound server
  libx11-dev libxext-dev
  fonts-ipafont-gothic
  librsvg2-bin file  # the menu icon's sizes; cpack's dependency scan
  openssl ca-certificates  # TLS for the version check (Qt loads libssl at run time) and the system's CAs
  libpipewire-0.3-dev qt6-wayland  # a Wayland session: the screen as a PipeWire stream, the windows as Wayland clients
)
test_pkgs=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils pulseaudio pulseaudio-utils xdotool sox imagemagick espeak-ng
  openbox  # the window manager under which iconising and restoring are tested
  dbus-daemon at-spi2-core  # end-to-end tests read widget texts over the accessibility bus
  fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf clang ccache
  g++-mingw-w64-x86-64-posix wine64  # the Windows programs are cross-built and checked under Wine
  dpkg-dev xz-utils qt6-base-dev-tools  # Qt for Windows, built from Debian's source when no prebuilt one is there
  lintian desktop-file-utils appstream man-db  # the packaging check
  fonts-dseg fonts-inconsolata xfonts-terminus python3  # rendered zones of the learned-reader measurements
  sway xwayland xdg-desktop-portal xdg-desktop-portal-wlr pipewire wireplumber  # the headless Wayland test session
)

want=("${build_pkgs[@]}")
if [[ "${1:-}" == "--test" ]]; then
  want+=("${test_pkgs[@]}")
fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
