#!/usr/bin/env bash
# Installs the Debian packages a build needs:
#   deps.sh play   what building and playing the game needs, and nothing more;
#   deps.sh        that and what developing adds: the tests, the benchmarks and
#                  the end-to-end tests' X server, window managers, Wayland
#                  compositors and tools.
# Runs apt-get only when a package is missing, so a second run is a no-op.
set -euo pipefail

# The compiler and build tools, the libraries the game and its artwork tool
# link (Xlib for the window's X11 connection, libxkbcommon for the guards of
# SDL's Wayland keyboard), the fonts both draw with, and the title bar SDL
# draws on Wayland where the compositor draws none (GNOME's, through
# libdecor's plugin).
play=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
  libpixman-1-dev libgif-dev libx11-dev libxkbcommon-dev
  libdecor-0-plugin-1-cairo
  fonts-inter fonts-dejavu-core
)
develop=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils libxcb1-dev libxtst-dev
  openbox icewm xfwm4 metacity wmctrl
  sway wtype grim jq libwayland-dev libwayland-bin mutter dbus-daemon
)

case "${1:-all}" in
  play) packages=("${play[@]}") ;;
  all) packages=("${play[@]}" "${develop[@]}") ;;
  *)
    echo "usage: deps.sh [play]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps.sh: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "deps.sh: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
