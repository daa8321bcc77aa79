// A scripted headless run of a million taps: reading the script, and finding each frame's
// commands as the run goes (by frame, not by a scan of the whole script each frame).

#include <benchmark/benchmark.h>

#include <string>

#include "app/HeadlessScript.h"

namespace {

std::string millionTaps() {
  std::string text;
  text.reserve(26u << 20);
  for (int i = 0; i < 1000000; ++i) text += "at " + std::to_string(i) + " tap 512 384\n";
  return text;
}

void BM_ReadAScriptOfAMillionTaps(benchmark::State& state) {
  const std::string text = millionTaps();
  for (auto _ : state) {
    std::string error;
    auto script = HeadlessScript::parse(text, &error);
    if (!script) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(script);
  }
}
BENCHMARK(BM_ReadAScriptOfAMillionTaps)->Unit(benchmark::kMillisecond);

void BM_EveryFramesCommandsOfAMillionTaps(benchmark::State& state) {
  std::string error;
  const auto script = HeadlessScript::parse(millionTaps(), &error);
  for (auto _ : state) {
    std::size_t due = 0;
    for (long frame = 0; frame <= script->lastFrame(); ++frame) due += script->dueAt(frame).size();
    if (due != 2000000) state.SkipWithError("commands lost");
  }
}
BENCHMARK(BM_EveryFramesCommandsOfAMillionTaps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
