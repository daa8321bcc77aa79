#pragma once

// Pages 5, 6, 8 and 9 as the scenes package gives them: their scene sources compiled here, made
// through a class space that holds the book's classes, and shown on a headless stage the way the
// page controller shows a page (children moved into a container in the view's page layer, then
// start; on leaving, the container emptied, then dispose).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control/FrameTicker.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "events/StarEvent.h"
#include "params/FPSParams.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "params/StarsParam.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Random.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/storage/LocalStores.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tools/lib/scene/SceneCompiler.h"
#include "tools/lib/scene/SceneSource.h"
#include "utils/ScreenSize.h"
#include "view/PageClasses.h"
#include "view/PropSoundHooks.h"
#include "view/ScreenCore.h"
#include "view/buttons/ButtonClasses.h"
#include "view/buttons/StarButton.h"
#include "view/components/Star.h"
#include "view/screens/screen_06/KeyPagesClasses.h"
#include "view/screens/screen_08/S08.h"

namespace chest_test {

using Trace = std::vector<std::string>;

// The book order positions of the pages.
inline constexpr int PAGE_6 = 6;
inline constexpr int PAGE_8 = 8;

inline std::shared_ptr<const rt::PackageDefinition> compilePages() {
  std::vector<assets::SceneSource> sources;
  for (const char* n : {"05", "06", "08", "09"}) {
    const auto path =
        std::filesystem::path(BOOK_SOURCE_DIR) / "scenes" / (std::string("page_") + n + ".scene");
    sources.push_back(assets::readSceneFile(path.string()));
  }
  return std::make_shared<rt::PackageDefinition>(assets::compileScenes(sources));
}

class ChestFixture : public ::testing::Test {
 protected:
  // 45 frames per second, the book's rate.
  explicit ChestFixture(double frameRate = 45) : driver(1024, 768, frameRate) {}

  void SetUp() override {
    FPSParams::max = 45;
    ScreenSize::setScreen(1024, 768);
    ScreenSize::update();
    rt::LocalStores::setInstance(std::make_shared<rt::MemoryLocalStores>());
    for (int slot = 0; slot < 23; ++slot) StarsParam::addStarsVector(slot, 4);
    StarsParam::starsVectorsAdded();
    FrameTicker::getInstance().setStage(&driver.stage());

    registerButtonClasses(space);
    registerPageClasses(space);
    space.registerClass("Star", [](auto) { return std::make_shared<Star>(); });
    registerKeyPagesClasses(space);
    registerPropSoundHooks(space);
    space.addPackage(compilePages());
    Star::starClass = [] {
      auto timeline = std::make_shared<rt::Timeline>();
      timeline->totalFrames = 1;
      auto button = std::make_shared<StarButton>(timeline);
      auto body = std::make_shared<rt::Shape>();
      body->graphics().beginFill(0xFFCC00);
      body->graphics().drawRect(-20, -20, 40, 40);
      body->graphics().endFill();
      button->addChild(body);
      return std::static_pointer_cast<CoreTapButton>(button);
    };

    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameSoundEvent::PLAY_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      sounds.push_back("play " + s.name + "@" + s.group);
    });
    hub.addEventListener(GameSoundEvent::STOP_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      sounds.push_back("stop " + s.name + "@" + s.group);
    });
    // What the page controller does with a found star.
    hub.addEventListener(StarEvent::STAR_SELECTED, [](rt::Event& e) {
      StarsParam::starFound(static_cast<StarEvent&>(e).id);
    });
    pageLayer = std::make_shared<rt::Sprite>();
    driver.stage().addChild(pageLayer);
  }

  void TearDown() override { leave(); }

  // Shows the page of that artwork at that book position and starts it.
  template <class T = ScreenCore>
  std::shared_ptr<T> visit(const std::string& artwork, int position) {
    leave();
    StarsParam::currentID = position;
    page = space.createAs<ScreenCore>(artwork);
    if (!page) ADD_FAILURE() << "no page " << artwork;
    if (!page) return nullptr;
    page->stop();
    page->setScreenParent(pageLayer.get());
    container = std::make_shared<rt::Sprite>();
    pageLayer->addChild(container);
    while (page->numChildren() > 0) container->addChild(page->getChildAt(0));
    driver.frames(2);
    page->start();
    return std::dynamic_pointer_cast<T>(page);
  }

  void leave() {
    if (!page) return;
    pageLayer->removeChild(container.get());
    container->removeChildren();
    page->dispose();
    page.reset();
    container.reset();
  }

  // The stage position of a display object's origin.
  static rt::Point onStage(const rt::DisplayObject& object, rt::Point local = {0, 0}) {
    return object.localToGlobal(local);
  }

  int count(const std::string& entry) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), entry));
  }

  rt::HeadlessDriver driver;
  rt::ClassSpace space;
  std::shared_ptr<rt::Sprite> pageLayer;
  std::shared_ptr<rt::Sprite> container;
  std::shared_ptr<ScreenCore> page;
  Trace sounds;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

}  // namespace chest_test
