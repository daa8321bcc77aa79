#!/usr/bin/env bash
# Configures (once) and builds one preset, all of it or the targets named:
# scripts/build.sh [PRESET [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
[ $# -gt 0 ] && shift
targets=()
for t in "$@"; do targets+=(--target "$t"); done
dir="build"
case "$preset" in
  dev) dir=build ;;
  *) dir="build-$preset" ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" "${targets[@]}"
