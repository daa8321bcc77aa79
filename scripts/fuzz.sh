#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs the package loader's target (the
# loader, then the class space building every symbol's first frames) for a bounded time:
# scripts/fuzz.sh [SECONDS]. One input may take 10 s and 2 GB at most.
#
# Every run starts from the kept corpus (fuzz/corpus/, plus a container seed made here) and the
# random seed FUZZ_SEED (1 when not set), so that a run can be repeated. An input that crashes,
# leaks, runs out of time or memory is saved in build-fuzz/artifacts/ with the fuzzer's report
# beside it (NAME.log), and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
seed="${FUZZ_SEED:-1}"
[ -f build-fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_package_loader
work="build-fuzz/corpus/package_loader"
artifacts="build-fuzz/artifacts"
# What an earlier run added to the working corpus would make this run another one.
rm -rf "$work" "$artifacts"
mkdir -p "$work" "$artifacts"
cp fuzz/corpus/package_loader/* "$work/"
# A container seed too, made here so that no binary file is kept in the repository.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp fuzz/corpus/package_loader/prop.json "$tmp/symbols.json"
mkdir -p "$tmp/bitmaps"
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x00\x00\x00\x00\x3a\x7e\x9b\x55\x00\x00\x00\x0aIDATx\x9cc`\x00\x00\x00\x02\x00\x01\x48\xaf\xa4\x71\x00\x00\x00\x00IEND\xaeB`\x82' >"$tmp/bitmaps/dot.png"
(cd "$tmp" && TZ=UTC touch -t 202001010000 symbols.json bitmaps bitmaps/dot.png &&
  zip -q -X -r seed.zip symbols.json bitmaps)
cp "$tmp/seed.zip" "$work/container.zip"

echo "fuzz: seed $seed, $seconds s, corpus $work" >&2
log="$artifacts/fuzz.log"
status=0
build-fuzz/fuzz/fuzz_package_loader -seed="$seed" -max_total_time="$seconds" -max_len=65536 \
  -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$work" >"$log" 2>&1 || status=1
# The fuzzer's progress lines stay in the log; its last lines say how the run went.
grep -E "^(INFO: Seed|#[0-9]+[[:space:]]+DONE|Done [0-9]+ runs|SUMMARY)" "$log" >&2 || true
# A report: its first lines, where the sanitizer or the fuzzer says what it found.
grep -m 1 -A 40 -E "^(==[0-9]+==ERROR|ERROR: libFuzzer)" "$log" >&2 || true
found=0
for input in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* \
   "$artifacts"/oom-*; do
  [ -f "$input" ] || continue
  case "$input" in *.log) continue ;; esac
  cp "$log" "$input.log"
  echo "fuzz: FOUND $input (report: $input.log); repeat it with:" >&2
  echo "  build-fuzz/fuzz/fuzz_package_loader $input" >&2
  found=1
done
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
  echo "fuzz: FAILED (seed $seed)" >&2
  exit 1
fi
