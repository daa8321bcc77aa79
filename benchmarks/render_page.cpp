// One frame of a page-like scene drawn at 1152 x 768: a full background picture, four
// parallax planes, 40 props (10 of them rotated or scaled) and a narration text panel.
// Reports the time per frame and its share of the 22.2 ms that 45 frames per second allow.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr int kWidth = 1152;
constexpr int kHeight = 768;
// The denominator of budget_ratio: about 0.0222 seconds, so a ratio of 1 means a frame used the
// whole budget.
constexpr double kBudgetSeconds = 1.0 / 45.0;

std::shared_ptr<rt::Bitmap> background() {
  auto data = std::make_shared<rt::BitmapData>(kWidth, kHeight, false, 0xFF000000);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The ranges keep each channel inside its own byte when they are packed below: r runs 60 to
      // 119, g 120 to 219, b 169 to 200. The XOR term makes b vary between neighbouring pixels, so
      // the picture is not a plain gradient.
      const uint32_t r = 60 + (x * 120) / kWidth, g = 120 + (y * 100) / kHeight,
                     b = 200 - ((x ^ y) & 31);
      data->setPixel32(x, y, 0xFF000000 | r << 16 | g << 8 | b);
    }
  }
  return std::make_shared<rt::Bitmap>(data, true);
}

std::shared_ptr<rt::Sprite> plane(int index) {
  auto p = std::make_shared<rt::Sprite>();
  auto& g = p->graphics();
  // Planes 0 to 3 start at y 380, 470, 560 and 650, so each later one sits lower and leaves the
  // tops of those behind it in view.
  const double base = 380 + index * 90;
  // Hills wider than the screen, as parallax planes are.
  g.beginGradientFill(
      rt::GradientType::Linear, {0x336633u + index * 0x101010u, 0x224422u}, {1, 1}, {0, 255},
      rt::Graphics::gradientBox(1400, kHeight - base, std::numbers::pi / 2, -120, base));
  g.moveTo(-120, kHeight);
  g.lineTo(-120, base);
  for (int i = 0; i < 8; ++i) {
    // Eight arcs of 175 units run from -120 to exactly 1280, where the right edge then drops to
    // the bottom. A change to the count or the width must keep that sum.
    const double x0 = -120 + i * 175;
    // The control point lies 60, 80 or 100 above the base, which lifts the crest of the curve by
    // half of that. Adding index shifts the pattern, so neighbouring planes do not have their
    // hills in step.
    g.curveTo(x0 + 87, base - 60 - 20 * ((i + index) % 3), x0 + 175, base);
  }
  g.lineTo(1280, kHeight);
  g.endFill();
  for (int i = 0; i < 6; ++i) {
    auto tree = std::make_shared<rt::Shape>();
    tree->graphics().beginFill(0x2E5E2E + index * 0x050505, 0.9);
    tree->graphics().drawEllipse(0, 0, 60 + 10 * index, 90 + 10 * index);
    tree->graphics().endFill();
    tree->setX(40 + i * 210 + index * 30);
    tree->setY(base - 70);
    p->addChild(tree);
  }
  // The shift must not uncover the right edge: plane 3 moves by -60 and still spans -180 to 1220
  // on a screen 1152 wide.
  p->setX(-20.0 * index);
  return p;
}

std::shared_ptr<rt::Sprite> prop(int i) {
  auto p = std::make_shared<rt::Sprite>();
  auto body = std::make_shared<rt::Shape>();
  body->graphics().lineStyle(3, 0x222222);
  // The remainder stays below 0x333333, so the sum never passes 0xFF7776 and remains a 24-bit
  // colour. It first wraps at i = 6, which gives 0xD55359.
  body->graphics().beginFill(0xCC4444 + (i * 0x0A0B0C) % 0x333333);
  body->graphics().drawRoundRect(-30, -25, 60, 50, 16);
  body->graphics().endFill();
  // The gradient box covers x -15 to 15 and y -50 to -20, exactly the bounds of the circle drawn
  // next.
  body->graphics().beginGradientFill(rt::GradientType::Radial, {0xFFFFFF, 0xFFCC00}, {1, 1},
                                     {0, 255}, rt::Graphics::gradientBox(30, 30, 0, -15, -50));
  body->graphics().drawCircle(0, -35, 15);
  body->graphics().endFill();
  p->addChild(body);
  if (i % 4 == 0) {
    auto eye = std::make_shared<rt::Shape>();
    eye->graphics().beginFill(0x000000);
    eye->graphics().drawCircle(8, -8, 5);
    p->addChild(eye);
  }
  // Ten columns and, through integer division, four rows: prop 37 lands at x 816, y 560.
  p->setX(60 + (i % 10) * 108);
  p->setY(200 + (i / 10) * 120);
  // Picks 10 of the 40 props, none of them with an eye. Angles fall between -45 and 45 degrees;
  // prop 17 gets 0, so it is only scaled.
  if (i % 4 == 1) {
    p->setRotation(15.0 * (i % 7) - 45.0);
    p->setScaleX(1.3);
    p->setScaleY(0.8);
  }
  return p;
}

std::shared_ptr<rt::Sprite> textPanel() {
  auto panel = std::make_shared<rt::Sprite>();
  panel->graphics().beginFill(0xFFFFF0, 0.9);
  panel->graphics().drawRoundRect(0, 0, 700, 110, 24);
  panel->graphics().endFill();
  auto text = std::make_shared<rt::TextField>();
  rt::TextFormat f;
  f.size = 22;
  f.color = 0x332211;
  text->setFormat(f);
  text->setWordWrap(true);
  text->setMultiline(true);
  // Leaves a margin of 20 at the sides and 10 above and below inside the 700 x 110 panel.
  text->setWidth(660);
  text->setHeight(90);
  text->setX(20);
  text->setY(10);
  text->setText(
      "Zorp wyjrzał przez okno statku i zobaczył, że ogród pełen jest kolorowych kwiatów. "
      "Nibbet machał ogonem i wołał, żeby szybko zejść na dół.");
  panel->addChild(text);
  // Centres the panel: (1152 - 700) / 2.
  panel->setX(226);
  panel->setY(640);
  return panel;
}

std::shared_ptr<rt::Stage> pageScene() {
  auto stage = std::make_shared<rt::Stage>(kWidth, kHeight);
  auto page = std::make_shared<rt::Sprite>();
  // Children are added back to front; the opaque background must come first or it would cover the
  // rest.
  page->addChild(background());
  for (int i = 0; i < 4; ++i) page->addChild(plane(i));
  for (int i = 0; i < 40; ++i) page->addChild(prop(i));
  page->addChild(textPanel());
  // The page is the stage's only child, which the snapshot benchmark relies on when it takes child
  // 0.
  stage->addChild(page);
  return stage;
}

// Time per frame in milliseconds and as a share of the budget, averaged over iterations.
void reportBudget(benchmark::State& state, double totalSeconds) {
  using benchmark::Counter;
  // kAvgIterations divides by the iteration count, so the caller passes the sum over all frames.
  // For 100 frames taking 1.11 s in total this gives 11.1 ms and a ratio of 0.5.
  state.counters["frame_ms"] = Counter(totalSeconds * 1000.0, Counter::kAvgIterations);
  state.counters["budget_ratio"] = Counter(totalSeconds / kBudgetSeconds, Counter::kAvgIterations);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RenderPageFrame(benchmark::State& state) {
  auto stage = pageScene();
  rt::Renderer renderer(kWidth, kHeight);
  renderer.render(*stage);  // text layouts and font caches warm, as after the first frame
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    renderer.render(*stage);
    total += secondsSince(start);
    // Outside the measured span, so this read adds to the benchmark's own time but not to
    // frame_ms.
    benchmark::DoNotOptimize(renderer.pixel(10, 10));
  }
  reportBudget(state, total);
}
BENCHMARK(BM_RenderPageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The snapshot that stands in for a page while the cut-scene slides in: drawn once, at low
// quality and smoothed, so it must fit in one frame as well.
void BM_PageSnapshotLowQuality(benchmark::State& state) {
  auto stage = pageScene();
  rt::Renderer::installHooks();
  const auto page = stage->getChildAt(0);
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Created inside the measured span, so its allocation counts towards the cost, and no
    // iteration draws over an earlier result.
    rt::BitmapData snapshot(kWidth, kHeight, true, 0);
    snapshot.draw(*page, {}, std::nullopt, true, rt::BitmapData::Quality::Low);
    total += secondsSince(start);
    benchmark::DoNotOptimize(snapshot.pixels());
  }
  reportBudget(state, total);
}
BENCHMARK(BM_PageSnapshotLowQuality)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
