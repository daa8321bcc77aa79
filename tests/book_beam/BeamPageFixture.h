#pragma once

// A page of the real scenes sources on a headless stage: the page's scene file is compiled as
// the asset builder does it, the book's clip, button and page classes stand in the class space,
// frame-script cues go through S onto the hub, and every sound request on the hub is recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "S.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/package/ClassSpace.h"
#include "tests/support/BookGlobals.h"
#include "tools/lib/scene/SceneCompiler.h"
#include "tools/lib/scene/SceneSource.h"
#include "view/PageClasses.h"
#include "view/buttons/ButtonClasses.h"
#include "view/screens/screen_12/SwitchBeamGalleryClasses.h"

namespace beam_test {

using Trace = std::vector<std::string>;

class BeamPageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSParams::max = 30;
    driver = std::make_unique<rt::HeadlessDriver>();
    space = std::make_unique<rt::ClassSpace>();
    registerButtonClasses(*space);
    registerPageClasses(*space);
    registerSwitchBeamGalleryClasses(*space);
    // Star spots are not what these pages are about.
    space->registerClass("Star", [](std::shared_ptr<const rt::Timeline>) {
      return std::static_pointer_cast<rt::DisplayObject>(std::make_shared<rt::Sprite>());
    });
    space->hooks().sound = [](rt::MovieClip&, const std::string& n, const std::string& g) {
      S::play(n, g);
    };
    space->hooks().halt = [](rt::MovieClip&, const std::string& n, const std::string& g) {
      S::stop(n, g);
    };
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameSoundEvent::PLAY_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      trace.push_back("play " + s.name + "@" + s.group);
    });
    hub.addEventListener(GameSoundEvent::STOP_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      trace.push_back("stop " + s.name + "@" + s.group);
    });
  }

  void TearDown() override {
    driver.reset();
    space.reset();
  }

  // Compiles scenes/<file> into the class space.
  void loadScene(const std::string& file) {
    auto source = assets::readSceneFile(std::string(BOOK_SOURCE_DIR) + "/scenes/" + file);
    space->addPackage(
        std::make_shared<const rt::PackageDefinition>(assets::compileScenes({source})));
  }

  // The page's artwork on the stage, after its first frame.
  template <class T>
  std::shared_ptr<T> showPage(const std::string& artwork) {
    auto page = space->createAs<T>(artwork);
    if (!page) return nullptr;
    driver->stage().addChild(page);
    driver->frames(1);
    return page;
  }

  static rt::Point where(const rt::DisplayObject& object) { return object.localToGlobal({0, 0}); }
  void press(const rt::DisplayObject& object) {
    const rt::Point p = where(object);
    driver->press(p.x, p.y);
  }
  void release(const rt::DisplayObject& object) {
    const rt::Point p = where(object);
    driver->release(p.x, p.y);
  }
  void tap(const rt::DisplayObject& object) {
    press(object);
    release(object);
  }

  std::unique_ptr<rt::HeadlessDriver> driver;
  std::unique_ptr<rt::ClassSpace> space;
  Trace trace;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

}  // namespace beam_test
