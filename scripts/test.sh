#!/usr/bin/env bash
# Sets up the machine, builds the book and runs every test, in the CI preset (warnings as
# errors) and under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
status=0
for preset in ci asan; do
  echo "== $preset" >&2
  bash scripts/build.sh "$preset"
  ctest --preset "$preset" || status=1
done
if [ -f fuzz/CMakeLists.txt ]; then
  bash scripts/fuzz.sh || status=1
fi
exit $status
