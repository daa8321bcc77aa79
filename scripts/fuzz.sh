#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs the package loader's target (the
# loader, then the class space building every symbol's first frames) for a bounded time with its
# seed corpus: scripts/fuzz.sh [SECONDS]. One input may take 10 s and 2 GB at most.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ -f build-fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_package_loader
work="build-fuzz/corpus/package_loader"
mkdir -p "$work" build-fuzz/artifacts
cp fuzz/corpus/package_loader/* "$work/"
# A container seed too, made here so that no binary file is kept in the repository.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp fuzz/corpus/package_loader/prop.json "$tmp/symbols.json"
mkdir -p "$tmp/bitmaps"
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x00\x00\x00\x00\x3a\x7e\x9b\x55\x00\x00\x00\x0aIDATx\x9cc`\x00\x00\x00\x02\x00\x01\x48\xaf\xa4\x71\x00\x00\x00\x00IEND\xaeB`\x82' >"$tmp/bitmaps/dot.png"
(cd "$tmp" && zip -q -X -r seed.zip symbols.json bitmaps)
cp "$tmp/seed.zip" "$work/container.zip"
build-fuzz/fuzz/fuzz_package_loader -max_total_time="$seconds" -max_len=65536 \
  -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 "$work"
