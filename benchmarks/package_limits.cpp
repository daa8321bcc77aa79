// Deep and wide scenes packages: how long the class space takes to build the widest symbol that
// a package can hold (placement is linear in the children), to build the deepest chain it
// accepts, and to refuse the hostile packages that used to crash or hang the book (20,000 nested
// symbols, one symbol with 200,000 shapes), from the package's bytes to the error; and the
// book's own package beside them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
#include "runtime/render/Renderer.h"
#include "tests/support/TestPackages.h"
#include "tools/lib/package/PackageWriter.h"

namespace {

std::shared_ptr<const rt::PackageDefinition> readBack(const rt::PackageDefinition& pkg) {
  return std::make_shared<rt::PackageDefinition>(
      rt::PackageLoader::loadBytes(assets::packageBytes(pkg)));
}

void BM_WideSymbolBuilds(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  rt::PackageDefinition pkg;
  pkg.symbols.push_back(test_support::wideSymbol("wide", shapes, "MovieClip"));
  rt::ClassSpace space;
  space.addPackage(readBack(pkg));
  for (auto _ : state) {
    auto clip = space.createAs<rt::MovieClip>("wide");
    benchmark::DoNotOptimize(clip);
    if (!clip || clip->numChildren() != shapes) state.SkipWithError("not built whole");
  }
  state.SetItemsProcessed(state.iterations() * shapes);
}
// 14,000 shapes is about the widest symbol that a symbol table within its limits can hold.
BENCHMARK(BM_WideSymbolBuilds)->Arg(2500)->Arg(5000)->Arg(14000)->Unit(benchmark::kMillisecond);

// A frame whose arrivals all fall between the children that stay: each is inserted below a
// deeper child instead of on top.
void BM_ArrivalsBetweenTheChildrenThatStay(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto timeline = std::make_shared<rt::Timeline>();
  timeline->totalFrames = 2;
  for (int i = 0; i < 2 * n; ++i) {
    rt::ChildPlacement p;
    p.depth = i;
    p.firstFrame = i % 2 == 0 ? 1 : 2;
    p.lastFrame = 2;
    p.factory = [] { return std::make_shared<rt::Shape>(); };
    p.keyframes = {{.frame = p.firstFrame}};
    timeline->children.push_back(std::move(p));
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto clip = std::make_shared<rt::MovieClip>(timeline);
    state.ResumeTiming();
    clip->gotoAndStop(2);
    if (clip->numChildren() != 2 * n) state.SkipWithError("not built whole");
    state.PauseTiming();
    clip.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ArrivalsBetweenTheChildrenThatStay)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_DeepestChainBuilds(benchmark::State& state) {
  rt::ClassSpace space;
  space.addPackage(readBack(test_support::nestedChain("d", rt::ClassSpace::kMaxNesting - 1)));
  for (auto _ : state) benchmark::DoNotOptimize(space.create("d0"));
}
BENCHMARK(BM_DeepestChainBuilds)->Unit(benchmark::kMicrosecond);

// From the bytes of the package to the class space's refusal, as the book's start-up meets it.
void refuse(benchmark::State& state, const rt::PackageDefinition& pkg) {
  const std::vector<std::uint8_t> bytes = assets::packageBytes(pkg);
  for (auto _ : state) {
    rt::ClassSpace space;
    try {
      space.addPackage(
          std::make_shared<rt::PackageDefinition>(rt::PackageLoader::loadBytes(bytes)));
      state.SkipWithError("the package was accepted");
    } catch (const rt::PackageError&) {
    }
  }
  state.counters["package_kB"] = double(bytes.size()) / 1000;
}

void BM_RefuseNestedSymbols(benchmark::State& state) {
  refuse(state, test_support::nestedChain("d", static_cast<int>(state.range(0))));
}
BENCHMARK(BM_RefuseNestedSymbols)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RefuseWideSymbol(benchmark::State& state) {
  rt::PackageDefinition pkg;
  pkg.symbols.push_back(test_support::wideSymbol("wide", static_cast<int>(state.range(0))));
  refuse(state, pkg);
}
BENCHMARK(BM_RefuseWideSymbol)->Arg(200000)->Unit(benchmark::kMillisecond);

// The book's own package, loaded and added the same way: what the limits leave room for.
void BM_TheBooksPackageLoads(benchmark::State& state) {
  const std::string path = std::string(BOOK_BINARY_DIR) + "/app/assets/all";
  for (auto _ : state) {
    rt::ClassSpace space;
    try {
      space.addPackage(std::make_shared<rt::PackageDefinition>(rt::PackageLoader::loadFile(path)));
    } catch (const rt::PackageError& e) {
      // The book's classes are not registered here; what matters is that it got that far.
      if (std::string(e.what()).find("unknown class") == std::string::npos) {
        state.SkipWithError(e.what());
      }
    }
  }
}
BENCHMARK(BM_TheBooksPackageLoads)->Unit(benchmark::kMillisecond);

// The first frame, drawn whole (nothing kept from a frame before, nothing copied), of a symbol
// holding one shape of `segments` line segments, or one wrapped text of `characters` characters:
// what the largest content inside the limits costs a frame (the book's own largest shape has about
// 3,500 segments, its longest text 113 characters).
void drawFrames(benchmark::State& state, const rt::SymbolDefinition& symbol) {
  rt::PackageDefinition pkg;
  pkg.symbols.push_back(symbol);
  rt::ClassSpace space;
  space.addPackage(readBack(pkg));
  rt::Stage stage(1024, 768, 30);
  rt::Renderer renderer(1024, 768);
  renderer.setIncremental(false);
  // A new instance every frame: a text is laid out on its first frame.
  std::shared_ptr<rt::DisplayObject> shown;
  for (auto _ : state) {
    if (shown) stage.removeChild(shown.get());
    shown = space.create(symbol.name);
    stage.addChild(shown);
    renderer.render(stage);
  }
}

void BM_FrameOfTheLargestShape(benchmark::State& state) {
  rt::SymbolDefinition s = test_support::symbolOf("big", "MovieClip");
  rt::ChildDefinition c = test_support::shapeChild(0);
  using K = rt::PathCommand::Kind;
  auto& commands = c.shape.parts[0].commands;
  commands = {{K::MoveTo, {512 + 360, 384}}};
  // A ring of thin teeth around the middle of the screen.
  const double n = static_cast<double>(state.range(0));
  for (int i = 1; i < state.range(0); ++i) {
    const double a = 6.283185307179586 * i / n, r = i % 2 ? 360 : 200;
    commands.push_back({K::LineTo, {512 + r * std::cos(a), 384 + r * std::sin(a)}});
  }
  s.timeline.children = {c};
  drawFrames(state, s);
}
BENCHMARK(BM_FrameOfTheLargestShape)
    ->Arg(3500)
    ->Arg(rt::PackageLoader::kMaxShapeSegments)
    ->Unit(benchmark::kMillisecond);

void BM_FrameOfTheLongestText(benchmark::State& state) {
  rt::SymbolDefinition s = test_support::symbolOf("long", "MovieClip");
  rt::ChildDefinition c;
  c.kind = rt::ChildDefinition::Kind::Text;
  c.keys = {rt::KeyDefinition{}};
  c.text.width = 1000;
  std::string text;
  while (static_cast<long>(text.size()) < state.range(0)) text += "Zorp i Nibbet lecą. ";
  text.resize(static_cast<std::size_t>(state.range(0)));
  c.text.byLocale["pl"] = text;
  s.timeline.children = {c};
  drawFrames(state, s);
}
BENCHMARK(BM_FrameOfTheLongestText)
    ->Arg(113)
    ->Arg(rt::PackageLoader::kMaxTextCharacters)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
