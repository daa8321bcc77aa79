#!/usr/bin/env bash
# Sets up the machine, builds the book (incrementally) and starts it: scripts/run.sh [OPTIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh dev
if [ ! -x build/zorp-and-nibbet ]; then
  echo "The build is done; the book's program is not part of it yet." >&2
  exit 0
fi
headless=0
settings=0
for a in "$@"; do
  [ "$a" = "--headless" ] && headless=1
  [ "$a" = "--settings" ] && settings=1
done
# Without deployment settings of its own, the book runs with the example's placeholders.
if [ $settings -eq 0 ]; then
  set -- --settings content/settings.example "$@"
fi
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run it headless instead, for example:" >&2
  echo "  scripts/run.sh --headless --frames 600 --script my.script --trace" >&2
  exit 2
fi
exec build/zorp-and-nibbet "$@"
