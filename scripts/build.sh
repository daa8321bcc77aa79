#!/usr/bin/env bash
# Configures (once) and builds one preset: scripts/build.sh [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
dir="build"
case "$preset" in
  dev) dir=build ;;
  *) dir="build-$preset" ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset"
