// One frame over a tree of about 2,000 display objects: playheads advancing, frame events,
// bubbling dispatch and pointer picking. A baseline for changes to the display runtime.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace {

// Builds a display tree, runs its first frame untimed, and times a frame, a bubbling event, a
// pointer pick and a frame with a press, each benchmark on its own instance. The clips share one
// timeline whose scripts capture this, so a Tree must stay where it was built: a copied or moved
// one would leave them counting into the old object.
struct Tree {
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
  std::vector<rt::DisplayObject*> leaves;
  int objects = 0;
  int scripts = 0;

  // 20 pages x 10 props x (1 clip + 9 shapes) = 2,000 objects below the pages.
  Tree() {
    auto propTimeline = std::make_shared<rt::Timeline>();
    propTimeline->totalFrames = 24;
    // Frames 1, 7, 13 and 19 carry a script.
    for (int f = 1; f <= 24; f += 6) {
      propTimeline->scripts[f] = [this](rt::MovieClip&) { ++scripts; };
    }
    rt::ChildPlacement arm;
    arm.name = "arm";
    arm.firstFrame = 1;
    arm.lastFrame = 24;
    arm.factory = [] {
      auto s = std::make_shared<rt::Shape>();
      s->graphics().beginFill(0x336699);
      s->graphics().drawRoundRect(0, 0, 20, 8, 4);
      return s;
    };
    arm.keyframes = {{.frame = 1, .x = 0, .tween = true}, {.frame = 24, .x = 30}};
    propTimeline->children = {arm};

    for (int p = 0; p < 20; ++p) {
      auto page = std::make_shared<rt::Sprite>();
      page->setMouseEnabled(false);
      // Pages stand five to a row: p = 7 is column 2, row 1, so x 400 and y 190.
      page->setX((p % 5) * 200.0);
      page->setY((p / 5) * 190.0);
      stage->addChild(page);
      for (int i = 0; i < 10; ++i) {
        auto prop = std::make_shared<rt::MovieClip>(propTimeline);
        prop->setX((i % 5) * 40.0);
        prop->setY((i / 5) * 90.0);
        page->addChild(prop);
        ++objects;
        for (int s = 0; s < 8; ++s) {
          auto shape = std::make_shared<rt::Shape>();
          shape->graphics().beginFill(0xCC8844);
          shape->graphics().drawCircle(s * 4.0, s * 6.0, 6);
          prop->addChild(shape);
          // A raw pointer, valid only while the tree keeps the shape alive.
          leaves.push_back(shape.get());
          ++objects;
        }
        ++objects;  // the placed arm
      }
    }
    for (int i = 0; i < 100; ++i) {
      stage->addEventListener(rt::Event::ENTER_FRAME, [](rt::Event&) {});
    }
    stage->runFrame();
  }
};

void BM_FrameAdvance(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) tree.stage->runFrame();
  state.counters["objects"] = tree.objects;
}
BENCHMARK(BM_FrameAdvance);

void BM_BubblingDispatchFromALeaf(benchmark::State& state) {
  Tree tree;
  int heard = 0;
  tree.stage->addEventListener("ping", [&heard](rt::Event&) { ++heard; });
  // With 1,600 leaves this is index 800, the first shape of the first prop on page 10.
  rt::DisplayObject* leaf = tree.leaves[tree.leaves.size() / 2];
  for (auto _ : state) {
    rt::Event e("ping", true);
    leaf->dispatchEvent(e);
  }
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_BubblingDispatchFromALeaf);

void BM_PickAcrossTheStage(benchmark::State& state) {
  Tree tree;
  int i = 0;
  for (auto _ : state) {
    // Steps of 37 and 53 scatter the points repeatably: i = 30 gives (110, 70). The pairs repeat
    // only after 19,000 picks.
    const double x = (i * 37) % 1000, y = (i * 53) % 760;
    ++i;
    benchmark::DoNotOptimize(tree.stage->hitTarget({x, y}));
  }
}
BENCHMARK(BM_PickAcrossTheStage);

void BM_FrameWithAPress(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) {
    // Down and Up go in as a pair, so no iteration leaves the pointer pressed for the next.
    tree.stage->injectPointer(rt::PointerAction::Down, 150, 120);
    tree.stage->injectPointer(rt::PointerAction::Up, 150, 120);
    tree.stage->runFrame();
  }
}
BENCHMARK(BM_FrameWithAPress);

}  // namespace

BENCHMARK_MAIN();
