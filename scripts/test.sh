#!/usr/bin/env bash
# Sets up the machine, builds the book and runs every test, in the CI preset (warnings as
# errors) and under AddressSanitizer and UndefinedBehaviorSanitizer: each test alone through
# CTest, then each test program whole, its tests in a shuffled order (seed BOOK_TEST_SEED, 1
# when not set), so that a test that leaves state behind for the next one fails the run.
# The run ends with a summary of every step that failed, so that the last lines of a long log
# say what went wrong.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# A full disk fails a build or a test with little to say why: the free space is printed
# before and again after the run fails.
free_space() { df -h --output=avail,target . | tail -n 1; }
echo "== free disk space: $(free_space)" >&2
seed="${BOOK_TEST_SEED:-1}"
summary="$(mktemp)"
trap 'rm -f "$summary"' EXIT
for preset in ci asan; do
  echo "== $preset" >&2
  folder="build-$preset"
  if ! bash scripts/build.sh "$preset"; then
    echo "$preset: the build FAILED (its errors are above)" >>"$summary"
    continue
  fi
  if ! ctest --preset "$preset"; then
    {
      echo "$preset: CTest failed:"
      sed 's/^/  /' "$folder/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true
    } >>"$summary"
  fi
  echo "== $preset: every test program whole, shuffled with --gtest_random_seed=$seed" >&2
  logs="$folder/test-shuffled"
  rm -rf "$logs"
  mkdir -p "$logs"
  # Four programs at a time; a program that hangs is stopped after half an hour.
  find "$folder" -maxdepth 1 -name 'tests_*' -type f -executable -print0 | sort -z |
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy xargs -0 -P 4 -I{} sh -c '
      name=$(basename "$1")
      if timeout 1800 "$1" --gtest_shuffle --gtest_random_seed="$2" >"$3/$name.log" 2>&1; then
        echo "passed whole: $name" >&2
      else
        {
          echo "$4: FAILED whole (seed $2): $name, see $3/$name.log"
          grep -E "^\[  FAILED  \]" "$3/$name.log" || tail -n 20 "$3/$name.log"
        } | tee -a "$5" >&2
      fi' sh {} "$seed" "$logs" "$preset" "$summary"
done
if [ -f fuzz/CMakeLists.txt ]; then
  bash scripts/fuzz.sh || echo "fuzz: FAILED (see build-fuzz/artifacts/)" >>"$summary"
fi
if [ -s "$summary" ]; then
  echo "== FAILED" >&2
  cat "$summary" >&2
  echo "free disk space: $(free_space)" >&2
  exit 1
fi
echo "== every test passed" >&2
