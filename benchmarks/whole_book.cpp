// The whole book headless on the assets the build made, frame costs in CPU time of the thread
// that runs the book.
//
// WholeBook: three passes from the title page through all 23 pages and round to the title page
// again, with taps on the props of every page. Reports the frame time (median and 99th
// percentile) against the 22.2 ms frame budget, the frames each page takes to build, the peak
// memory, the memory after the third pass against the first, and the heap in use after each
// pass (flat when nothing accumulates from turn to turn).
//
// ScreenSizes: one such pass at 1024 x 768 and one at 2048 x 1536. Per size, story-page frames
// and cut-scene frames apart: median, 99th percentile and maximum; the share of frames that show
// the same picture as the one before and what those cost, apart the frames not drawn at all
// (nothing uploaded) and how many were drawn and uploaded anyway; the window's present (the
// upload of the rows drawn, under SDL's dummy video driver) of the frames drawn; and, on a few
// pages, the frame drawn in full against the limit: the same frame's drawing calls recorded and
// replayed directly with Cairo. Also per size: the frames over the 60 Hz (16.7 ms) and the
// 45 Hz (22.2 ms) budget at start-up (up to the title page) and after it (the pass), with the
// worst frame, the page faults of the pass, and the frames drawn whole by reason.
//
//   build/bench_whole_book [--benchmark_filter=ScreenSizes]    (needs build/app and
//   build/expansion)
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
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
#include "runtime/display/Stage.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Renderer.h"
#include "runtime/window/SdlWindow.h"
#include "vobjects/ConfigVO.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 22.2;
// A frame at 60 Hz.
constexpr double kSmoothMs = 16.7;
constexpr int kPasses = 3;
constexpr int kStepFrames = 900;
// Where the reader's fingers land on every page (design units): props all over, away from the
// bar.
constexpr double kTaps[][2] = {{200, 300}, {512, 420}, {820, 300}, {300, 560}, {720, 560}};

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The heap in use now (what the program holds, apart from what the allocator keeps free).
double heapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

double peakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long pageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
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
    _book.onFrame = [this](double ms) {
      afterFrame(ms);
      if (onFrame) onFrame(ms);
    };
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
        tap(p[0], p[1]);
        for (int i = 0; i < 10; ++i) _book.frame();
      }
      if (page == 0) {
        tap(512, 690);
      } else {
        tap(974, 718);
      }
      if (onPageIdle) onPageIdle(page);
      if (!until([this] { return shown(); })) return failed(page, "cut-scene");
      tap(974, 718);
      if (!until([this] { return idle(); })) return failed(page, "page");
    }
    return GameModel::getInstance().config()->screenIndex() == 0;
  }

  std::vector<double> frameMs;
  std::vector<double> buildFrames;
  std::string failure;
  // After every frame, with its CPU time; on every page after its taps.
  std::function<void(double ms)> onFrame;
  std::function<void(int page)> onPageIdle;

 private:
  // A tap at a point of the 1024 x 768 design frame, whatever the screen's size.
  void tap(double x, double y) {
    const double k = _book.pixelsPerUnit();
    _book.tap(x * k, y * k);
  }

  bool failed(int page, const char* what) {
    failure = std::string("page ") + std::to_string(page) + ": the " + what + " never came";
    return false;
  }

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

// A fresh start of the book headless at a screen size; false (and the reason) when it fails.
bool setUpBook(benchmark::State& state, int widthPx, int heightPx) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) {
    state.SkipWithError("assets not built");
    return false;
  }
  const fs::path storage = fs::path(BOOK_BINARY_DIR) / "bench-scratch" / "whole-book";
  fs::remove_all(storage);
  ProgramOptions options;
  options.headless = true;
  options.storage = storage.string();
  options.settings = (fs::path(BOOK_SOURCE_DIR) / "content/settings.example").string();
  options.language = "en";
  options.screenWidth = widthPx;
  options.screenHeight = heightPx;
  if (BookProgram::setUp(options, std::string(BOOK_BINARY_DIR) + "/zorp-and-nibbet") != 0) {
    state.SkipWithError("set-up failed");
    return false;
  }
  return true;
}

void WholeBook(benchmark::State& state) {
  for (auto _ : state) {
    if (!setUpBook(state, 1024, 768)) return;
    HeadlessBook book(BookProgram::screenWidthPx(), BookProgram::screenHeightPx(),
                      [](std::string_view) {});
    book.start();
    Run run(book);
    if (!run.until([&run] { return run.idle(); }, 3000)) {
      state.SkipWithError("the book did not reach the title page");
      return;
    }
    run.frameMs.clear();
    // Room for every pass's frames (about 6,200 each), so that the heap after each pass shows
    // the book's memory, not this list growing.
    run.frameMs.reserve(kPasses * 10000);
    std::vector<double> afterPass, heapAfterPass;
    for (int p = 0; p < kPasses; ++p) {
      if (!run.pass()) {
        state.SkipWithError(("a page turn did not finish: " + run.failure).c_str());
        return;
      }
      afterPass.push_back(residentMb());
      heapAfterPass.push_back(heapMb());
    }
    state.counters["frames"] = static_cast<double>(run.frameMs.size());
    state.counters["frame_median_of_budget"] = percentile(run.frameMs, 0.5) / kBudgetMs;
    state.counters["frame_p99_of_budget"] = percentile(run.frameMs, 0.99) / kBudgetMs;
    state.counters["page_build_frames_median"] = percentile(run.buildFrames, 0.5);
    state.counters["page_build_frames_max"] = percentile(run.buildFrames, 1.0);
    state.counters["peak_MB"] = peakMb();
    state.counters["rss_pass1_MB"] = afterPass.front();
    state.counters["rss_growth_pass3_vs_1_MB"] = afterPass.back() - afterPass.front();
    for (std::size_t p = 0; p < heapAfterPass.size(); ++p) {
      state.counters["heap_pass" + std::to_string(p + 1) + "_MB"] = heapAfterPass[p];
    }
  }
}

BENCHMARK(WholeBook)->Iterations(1)->Unit(benchmark::kSecond);

// The pages whose frame is also drawn in full and replayed from a recording.
const std::set<int> kLimitPages = {1, 8, 15};
constexpr int kLimitRepeats = 15;

struct Spread {
  double median = 0, p99 = 0, max = 0;
  static Spread of(const std::vector<double>& v) {
    return {percentile(v, 0.5), percentile(v, 0.99), percentile(v, 1.0)};
  }
};

// Frames over the budgets, and the worst.
struct OverBudget {
  long smooth = 0, budget = 0;
  double worst = 0;
  static OverBudget of(const std::vector<double>& frames) {
    OverBudget o;
    for (double ms : frames) {
      if (ms > kSmoothMs) ++o.smooth;
      if (ms > kBudgetMs) ++o.budget;
      o.worst = std::max(o.worst, ms);
    }
    return o;
  }
};

struct SizeFigures {
  int width = 0, height = 0;
  long frames = 0;
  OverBudget startUp, afterTitle;
  long passFaults = 0;
  double peakMb = 0;
  Spread all, story, cutscene;
  double identicalShare = 0;
  Spread identical, skipped;
  long drawnIdentical = 0;
  Spread present;
  double fullMs = 0, replayMs = 0;
  std::array<long, rt::Renderer::kWholeFrameReasons> whole{};
};

std::vector<SizeFigures> g_sizes;

// The frame drawn in full by the renderer and its drawing calls replayed from a Cairo
// recording, each the median of kLimitRepeats.
void limitOf(HeadlessBook& book, double& fullMs, double& replayMs) {
  rt::Renderer& renderer = book.renderer();
  const int w = renderer.width(), h = renderer.height();
  std::vector<double> full, replay;
  for (int i = 0; i < kLimitRepeats; ++i) {
    renderer.invalidate();
    const double t0 = threadCpuMs();
    renderer.render(book.stage());
    full.push_back(threadCpuMs() - t0);
  }
  const cairo_rectangle_t extents{0, 0, double(w), double(h)};
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  cairo_t* rc = cairo_create(recording);
  renderer.drawTree(rc, book.stage());
  cairo_destroy(rc);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  for (int i = 0; i < kLimitRepeats; ++i) {
    const double t0 = threadCpuMs();
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    replay.push_back(threadCpuMs() - t0);
  }
  cairo_surface_destroy(target);
  cairo_surface_destroy(recording);
  fullMs += percentile(full, 0.5);
  replayMs += percentile(replay, 0.5);
}

void ScreenSizes(benchmark::State& state) {
  // The window's present without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (auto _ : state) {
    g_sizes.clear();
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}}) {
      if (!setUpBook(state, w, h)) return;
      rt::SdlWindow::Options windowOptions;
      windowOptions.width = w;
      windowOptions.height = h;
      windowOptions.resizable = false;
      std::string error;
      auto window = rt::SdlWindow::open(windowOptions, &error);
      if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
      }
      HeadlessBook book(w, h, [](std::string_view) {});
      book.start();
      Run run(book);
      if (!run.until([&run] { return run.idle(); }, 3000)) {
        state.SkipWithError("the book did not reach the title page");
        return;
      }
      SizeFigures f;
      f.width = w;
      f.height = h;
      f.startUp = OverBudget::of(run.frameMs);
      run.frameMs.clear();
      const long faultsBefore = pageFaults();
      std::vector<double> story, cutscene, identical, skipped, present;
      std::vector<uint32_t> last;
      run.onFrame = [&](double ms) {
        auto* machine = book.view()->machine();
        (machine && machine->turning() ? cutscene : story).push_back(ms);
        ++f.frames;
        const bool drawn = book.renderer().frameChanged();
        if (!drawn) {
          // Nothing was drawn into the picture: the same as the last, and nothing to upload.
          identical.push_back(ms);
          skipped.push_back(ms);
          return;
        }
        const rt::RenderSurface& s = book.renderer().surface();
        s.flush();
        const size_t words = size_t(s.strideWords()) * size_t(s.height());
        const bool same = last.size() == words &&
                          std::memcmp(last.data(), s.data(), words * sizeof(uint32_t)) == 0;
        if (same) {
          identical.push_back(ms);
          ++f.drawnIdentical;
        }
        last.assign(s.data(), s.data() + words);
        const double t0 = threadCpuMs();
        window->present(s, book.renderer().changedRows());
        present.push_back(threadCpuMs() - t0);
      };
      run.onPageIdle = [&](int page) {
        if (kLimitPages.count(page)) limitOf(book, f.fullMs, f.replayMs);
      };
      if (!run.pass()) {
        state.SkipWithError(("a page turn did not finish: " + run.failure).c_str());
        return;
      }
      run.onFrame = nullptr;
      f.passFaults = pageFaults() - faultsBefore;
      // From the start: the frames before the title page count too.
      f.whole = book.renderer().wholeFrames();
      f.peakMb = peakMb();
      f.afterTitle = OverBudget::of(run.frameMs);
      f.all = Spread::of(run.frameMs);
      f.story = Spread::of(story);
      f.cutscene = Spread::of(cutscene);
      f.identical = Spread::of(identical);
      f.skipped = Spread::of(skipped);
      f.identicalShare = f.frames ? double(identical.size()) / double(f.frames) : 0;
      f.present = Spread::of(present);
      g_sizes.push_back(f);
      const std::string tag = "_" + std::to_string(w);
      state.counters["story_median_ms" + tag] = f.story.median;
      state.counters["story_p99_ms" + tag] = f.story.p99;
      state.counters["cutscene_median_ms" + tag] = f.cutscene.median;
      state.counters["identical_share" + tag] = f.identicalShare;
    }
  }
}

BENCHMARK(ScreenSizes)->Iterations(1)->Unit(benchmark::kSecond);

void printSizes() {
  if (g_sizes.empty()) return;
  std::printf("\nFrame cost in thread CPU ms (median / p99 / max)\n");
  for (const auto& f : g_sizes) {
    std::printf("%d x %d, %ld frames\n", f.width, f.height, f.frames);
    std::printf("  all frames      %6.2f / %6.2f / %6.2f\n", f.all.median, f.all.p99, f.all.max);
    std::printf("  story page      %6.2f / %6.2f / %6.2f\n", f.story.median, f.story.p99,
                f.story.max);
    std::printf("  cut-scene       %6.2f / %6.2f / %6.2f\n", f.cutscene.median, f.cutscene.p99,
                f.cutscene.max);
    std::printf("  identical       %5.1f %% of frames, %6.3f / %6.3f / %6.3f\n",
                100 * f.identicalShare, f.identical.median, f.identical.p99, f.identical.max);
    std::printf("    not drawn     %6.3f / %6.3f / %6.3f, nothing uploaded\n", f.skipped.median,
                f.skipped.p99, f.skipped.max);
    std::printf("    drawn anyway  %ld frames, uploaded\n", f.drawnIdentical);
    std::printf("  present         %6.3f / %6.3f / %6.3f (changed frames)\n", f.present.median,
                f.present.p99, f.present.max);
    std::printf("  limit (pages %s) full frame %.2f ms, Cairo replay %.2f ms: %.2f of the limit\n",
                "1, 8, 15", f.fullMs / kLimitPages.size(), f.replayMs / kLimitPages.size(),
                f.replayMs > 0 ? f.fullMs / f.replayMs : 0.0);
    for (const auto& [when, o] :
         {std::pair{"after the title page", f.afterTitle}, std::pair{"at start-up", f.startUp}}) {
      std::printf("  frames over budget %s: %ld over 16.7 ms, %ld over 22.2 ms (worst %.1f ms)\n",
                  when, o.smooth, o.budget, o.worst);
    }
    std::printf("  page faults of the pass: %ld; peak RSS so far %.0f MB\n", f.passFaults,
                f.peakMb);
    std::printf("  drawn whole, by reason (from start-up):");
    for (size_t r = 0; r < f.whole.size(); ++r) {
      const std::string_view name = rt::Renderer::nameOf(rt::Renderer::WholeFrame(r));
      std::printf("%s %.*s %ld", r ? "," : "", int(name.size()), name.data(), f.whole[r]);
    }
    std::printf("\n");
  }
  if (g_sizes.size() == 2 && g_sizes[0].cutscene.median > 0) {
    std::printf("cut-scene 2048 x 1536 against 1024 x 768: %.2f (median), %.2f (p99)\n",
                g_sizes[1].cutscene.median / g_sizes[0].cutscene.median,
                g_sizes[1].cutscene.p99 / std::max(1e-9, g_sizes[0].cutscene.p99));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSizes();
  return 0;
}
