// Feeds arbitrary bytes to the scenes package loader, and what it accepts to a class space that
// builds the first frames of every symbol, as the book does when it shows a page. Input that
// starts like a zip archive goes through the container reader, anything else straight to the
// symbol table reader, so that the fuzzer also reaches the table checks without having to
// forge zip checksums.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/base/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"

namespace {

// Stand-ins for the application's classes that the book's symbols extend and place.
const char* const kApplicationClasses[] = {
    "MultiFrameButton", "TwoFrameButton",    "PlayStopButton", "ClickAndHold", "MultilanguageClip",
    "CoreTapButton",    "MultiFPSMovieClip", "Star",           "StarButton",   "Hit"};

// The objects one input may build, so that every run stays short; the class space's own limit
// holds for each symbol.
constexpr std::size_t kObjectBudget = 100000;

void buildFirstFrames(std::shared_ptr<const rt::PackageDefinition> package) {
  rt::ClassSpace space;
  for (const char* name : kApplicationClasses)
    space.registerClass(name, rt::factoryOf<rt::MovieClip>());
  const std::vector<std::string> names = space.addPackage(std::move(package));
  auto stage = std::make_shared<rt::Stage>();
  std::size_t budget = kObjectBudget;
  for (const std::string& name : names) {
    const std::size_t cost = space.sizeOf(name).objects;
    if (cost > budget) break;
    budget -= cost;
    if (auto object = space.create(name)) stage->addChild(object);
  }
  // Frame-one scripts run, and playing timelines build their next frames.
  for (int frame = 0; frame < 3; ++frame) stage->runFrame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::setLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    rt::PackageDefinition package =
        size >= 2 && data[0] == 'P' && data[1] == 'K'
            ? rt::PackageLoader::loadBytes(std::span<const std::uint8_t>(data, size))
            : rt::PackageLoader::parseSymbolTable(
                  std::string_view(reinterpret_cast<const char*>(data), size));
    buildFirstFrames(std::make_shared<const rt::PackageDefinition>(std::move(package)));
  } catch (const rt::PackageError&) {
    // The one expected outcome for a broken package; anything else is a fault.
  }
  return 0;
}
