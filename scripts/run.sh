#!/usr/bin/env bash
# Sets up the machine, builds the book's program and its assets (incrementally) and starts
# it: scripts/run.sh [OPTIONS] (the program's options; see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
for a in "$@"; do
  [ "$a" = "--headless" ] && headless=1
  [ "$a" = "--help" ] && headless=1
done
# Before anything is installed or built: a window needs a display.
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run it headless instead, for example:" >&2
  echo "  scripts/run.sh --headless --frames 600 --script examples/tour.script" >&2
  exit 2
fi
bash scripts/deps.sh
# Only what the book needs to run; the tests and benchmarks build in scripts/test.sh.
bash scripts/build.sh dev zorp-and-nibbet assets
exec build/zorp-and-nibbet "$@"
