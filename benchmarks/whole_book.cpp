// The whole book headless on the assets the build made: three passes from the title page
// through all 23 pages and round to the title page again, with taps on the props of every page.
// Reports the frame time (median and 99th percentile) against the 22.2 ms frame budget, the
// frames each page takes to build, the peak memory and the memory after the third pass against
// the first.
//
//   build/bench_whole_book [--benchmark_...]    (needs build/app and build/expansion)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZorpAndNibbetMobileAndroid.h"
#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "app/ProgramOptions.h"
#include "control/AppStateMachine.h"
#include "control/ScreenController.h"
#include "model/GameModel.h"
#include "params/GameStates.h"
#include "vobjects/ConfigVO.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 22.2;
constexpr int kPasses = 3;
constexpr int kStepFrames = 900;
// Where the reader's fingers land on every page: props all over, away from the bar.
constexpr double kTaps[][2] = {{200, 300}, {512, 420}, {820, 300}, {300, 560}, {720, 560}};

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
  return values[i];
}

class Run {
 public:
  explicit Run(HeadlessBook& book) : _book(book) {
    CoreView::onPageBuilt = [this](int) {
      _building = true;
      _seenBuilding = false;
      _buildStart = _book.frameCount();
    };
    _book.onFrame = [this](double ms) { afterFrame(ms); };
  }
  ~Run() {
    CoreView::onPageBuilt = nullptr;
    _book.onFrame = nullptr;
  }

  bool until(const std::function<bool()>& done, int maxFrames = kStepFrames) {
    return _book.runUntil(done, maxFrames, 20);
  }

  bool idle() { return _book.onPage(); }
  bool shown() { return _book.cutsceneShown(); }

  // Title page to title page; false when a step did not finish.
  bool pass() {
    for (int page = 0; page < 23; ++page) {
      for (const auto& p : kTaps) {
        _book.tap(p[0], p[1]);
        for (int i = 0; i < 10; ++i) _book.frame();
      }
      if (page == 0) {
        _book.tap(512, 690);
      } else {
        _book.tap(974, 718);
      }
      if (!until([this] { return shown(); })) return false;
      _book.tap(974, 718);
      if (!until([this] { return idle(); })) return false;
    }
    return GameModel::getInstance().config()->screenIndex() == 0;
  }

  std::vector<double> frameMs;
  std::vector<double> buildFrames;

 private:
  // Counts the frames from a page's build request until its controller has built it.
  void afterFrame(double ms) {
    frameMs.push_back(ms);
    if (!_building) return;
    if (_book.view()->screenController()->building()) {
      _seenBuilding = true;
    } else if (_seenBuilding) {
      buildFrames.push_back(static_cast<double>(_book.frameCount() - _buildStart));
      _building = false;
    }
  }

  HeadlessBook& _book;
  bool _building = false;
  bool _seenBuilding = false;
  long _buildStart = 0;
};

void WholeBook(benchmark::State& state) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) {
    state.SkipWithError("assets not built");
    return;
  }
  const fs::path storage = fs::path(BOOK_BINARY_DIR) / "bench-scratch" / "whole-book";
  for (auto _ : state) {
    fs::remove_all(storage);
    ProgramOptions options;
    options.headless = true;
    options.storage = storage.string();
    options.settings = (fs::path(BOOK_SOURCE_DIR) / "content/settings.example").string();
    options.language = "en";
    if (BookProgram::setUp(options, std::string(BOOK_BINARY_DIR) + "/zorp-and-nibbet") != 0) {
      state.SkipWithError("set-up failed");
      return;
    }
    HeadlessBook book(BookProgram::screenWidthPx(), BookProgram::screenHeightPx(),
                      [](std::string_view) {});
    book.start();
    Run run(book);
    if (!run.until([&run] { return run.idle(); }, 3000)) {
      state.SkipWithError("the book did not reach the title page");
      return;
    }
    run.frameMs.clear();
    std::vector<double> afterPass;
    for (int p = 0; p < kPasses; ++p) {
      if (!run.pass()) {
        state.SkipWithError("a page turn did not finish");
        return;
      }
      afterPass.push_back(residentMb());
    }
    state.counters["frames"] = static_cast<double>(run.frameMs.size());
    state.counters["frame_median_of_budget"] = percentile(run.frameMs, 0.5) / kBudgetMs;
    state.counters["frame_p99_of_budget"] = percentile(run.frameMs, 0.99) / kBudgetMs;
    state.counters["page_build_frames_median"] = percentile(run.buildFrames, 0.5);
    state.counters["page_build_frames_max"] = percentile(run.buildFrames, 1.0);
    state.counters["peak_MB"] = peakMb();
    state.counters["rss_pass1_MB"] = afterPass.front();
    state.counters["rss_growth_pass3_vs_1_MB"] = afterPass.back() - afterPass.front();
  }
}

BENCHMARK(WholeBook)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
