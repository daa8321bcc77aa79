#pragma once

// The book's own scene sources of pages 10 and 11, compiled and packed as the asset builder does,
// in a class space with the book's bases and the cellar page class. The cellar page is built the
// way the page controller builds it: its children moved into a page container under the screen
// parent, on a headless stage, then started. A stand-in sound system on the hub records every
// sound request.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tools/lib/package/PackageWriter.h"
#include "tools/lib/scene/SceneCompiler.h"
#include "utils/ScreenSize.h"
#include "view/PageClasses.h"
#include "view/PropSoundHooks.h"
#include "view/buttons/ButtonClasses.h"
#include "view/buttons/CoreTapButton.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/screens/screen_11/CellarPageClasses.h"
#include "view/screens/screen_11/S11.h"

namespace cellar {

using Trace = std::vector<std::string>;

inline std::string sceneFile(int page) {
  return std::string(BOOK_SOURCE_DIR) + "/scenes/page_" + (page < 10 ? "0" : "") +
         std::to_string(page) + ".scene";
}

// The compiled scenes of pages 10 and 11, as the book would load them.
inline std::shared_ptr<const rt::PackageDefinition> cellarPackage() {
  static const auto package = [] {
    auto pkg = assets::compileScenes(
        {assets::readSceneFile(sceneFile(10)), assets::readSceneFile(sceneFile(11))});
    return std::make_shared<const rt::PackageDefinition>(
        rt::PackageLoader::loadBytes(assets::packageBytes(pkg)));
  }();
  return package;
}

class BookSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSParams::max = 30;
    ScreenSize::setScreen(1024, 768);
    ScreenSize::update();
    driver = std::make_unique<rt::HeadlessDriver>(1024, 768, 30);
    GameDispatcher::getInstance().addEventListener(
        GameSoundEvent::PLAY_SOUND, [this](rt::Event& e) {
          auto& s = static_cast<GameSoundEvent&>(e);
          trace.push_back("play " + s.name +
                          (s.group == "m11" || s.group == "m10" ? "" : "@" + s.group));
        });
    GameDispatcher::getInstance().addEventListener(GameSoundEvent::STOP_SOUND,
                                                   [this](rt::Event& e) {
                                                     auto& s = static_cast<GameSoundEvent&>(e);
                                                     trace.push_back("stop " + s.name);
                                                   });

    registerButtonClasses(space);
    registerPageClasses(space);
    registerCellarPageClasses(space);
    space.registerClass("Star", [](std::shared_ptr<const rt::Timeline> t) {
      return std::make_shared<rt::MovieClip>(std::move(t));
    });
    registerPropSoundHooks(space);
    space.addPackage(cellarPackage());

    pageLayer = std::make_shared<rt::Sprite>();
    container = std::make_shared<rt::Sprite>();
    pageLayer->addChild(container);
    stage().addChild(pageLayer);
  }

  void TearDown() override { driver.reset(); }

  // Builds a page's artwork as the page controller does and lets one frame run.
  template <class Page = rt::MovieClip>
  std::shared_ptr<Page> showPage(const std::string& artwork) {
    auto page = space.createAs<Page>(artwork);
    EXPECT_TRUE(page) << artwork;
    if (!page) return nullptr;
    if (auto* core = dynamic_cast<ScreenCore*>(page.get())) core->setScreenParent(pageLayer.get());
    while (page->numChildren() > 0) container->addChild(page->getChildAt(0));
    frames(1);
    return page;
  }

  rt::Stage& stage() { return driver->stage(); }
  void frames(int n) { driver->frames(n); }
  void seconds(double s) { driver->runFor(s * 1000); }

  // Follows instance names from the page container down.
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> find(std::initializer_list<const char*> path) const {
    std::shared_ptr<rt::DisplayObject> at = container;
    for (const char* name : path) {
      auto* c = at ? at->asContainer() : nullptr;
      at = c ? c->getChildByName(name) : nullptr;
    }
    return std::dynamic_pointer_cast<T>(at);
  }

  // The middle of what takes a press on a button (its hit area), or of the drawing.
  rt::Point centreOf(const rt::DisplayObject& object) const {
    const rt::DisplayObject* target = &object;
    if (auto* c = object.asContainer()) {
      if (auto area = c->getChildByName("area")) target = area.get();
    }
    const rt::Rectangle r = target->getBounds(&driver->stage());
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void tap(const rt::DisplayObject& object) {
    const rt::Point p = centreOf(object);
    driver->tap(p.x, p.y);
  }

  int count(const std::string& entry) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), entry));
  }

  std::unique_ptr<rt::HeadlessDriver> driver;
  rt::ClassSpace space;
  std::shared_ptr<rt::Sprite> pageLayer;  // the screen parent
  std::shared_ptr<rt::Sprite> container;  // the page container
  Trace trace;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

}  // namespace cellar
