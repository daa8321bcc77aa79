#!/usr/bin/env bash
# Sets up the machine, builds the book and runs every test, in the CI preset (warnings as
# errors) and under AddressSanitizer and UndefinedBehaviorSanitizer: each test alone through
# CTest, then each test program whole, its tests in a shuffled order (seed BOOK_TEST_SEED, 1
# when not set), so that a test that leaves state behind for the next one fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
seed="${BOOK_TEST_SEED:-1}"
status=0
for preset in ci asan; do
  echo "== $preset" >&2
  bash scripts/build.sh "$preset"
  ctest --preset "$preset" || status=1
  echo "== $preset: every test program whole, shuffled with --gtest_random_seed=$seed" >&2
  folder="build-$preset"
  logs="$folder/test-shuffled"
  rm -rf "$logs"
  mkdir -p "$logs"
  # Four programs at a time; a program that hangs is stopped after half an hour.
  if ! find "$folder" -maxdepth 1 -name 'tests_*' -type f -executable -print0 | sort -z |
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy xargs -0 -P 4 -I{} sh -c '
      name=$(basename "$1")
      if timeout 1800 "$1" --gtest_shuffle --gtest_random_seed="$2" >"$3/$name.log" 2>&1; then
        echo "passed whole: $name" >&2
      else
        echo "FAILED whole (seed $2): $name, see $3/$name.log" >&2
        grep -E "^\[  FAILED  \]" "$3/$name.log" >&2 || tail -n 20 "$3/$name.log" >&2
        exit 1
      fi' sh {} "$seed" "$logs"; then
    status=1
  fi
done
if [ -f fuzz/CMakeLists.txt ]; then
  bash scripts/fuzz.sh || status=1
fi
exit $status
