#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the asset builder need.
# One list, used by run.sh, test.sh and CI. Installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev libpixman-1-dev libpango1.0-dev fonts-wqy-microhei fonts-dejavu-core
  libpugixml-dev libsqlite3-dev libzip-dev zip unzip nlohmann-json3-dev
  libmp3lame-dev espeak-ng
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps python3
  # xdg-open, which a window run hands the parental gate's links to.
  xdg-utils
  # The X server's core fonts: SDL's own X11 message box draws its text with them, and Xvfb
  # has none without this (a package it only recommends).
  xfonts-base
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
  # Without a terminal sudo can ask for no password: it is used only when it needs none.
  SUDO=(sudo)
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}" >&2
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
