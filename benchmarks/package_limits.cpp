// Deep and wide scenes packages: how long the class space takes to build the widest symbol that
// a package can hold (placement is linear in the children), to build the deepest chain it
// accepts, and to refuse the hostile packages that used to crash or hang the book (20,000 nested
// symbols, one symbol with 200,000 shapes), from the package's bytes to the error; and the
// book's own package beside them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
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

}  // namespace

BENCHMARK_MAIN();
