#pragma once

// The spaceship page as the book builds it: scenes/page_07.scene compiled, packed and loaded
// into a class space with the book's bases and the page's classes, the page made by name and its
// children moved onto a headless stage the way the page controller does. A stand-in page
// controller hands the placeholder a star field of seven frames; the random source is the
// test's; the hub's sound requests are recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "S.h"
#include "control/ExternalClipController.h"
#include "control/FrameTicker.h"
#include "control/ScreenController.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "interfaces/IScreenController.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Random.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tools/lib/package/PackageWriter.h"
#include "tools/lib/scene/SceneCompiler.h"
#include "view/PageClasses.h"
#include "view/buttons/ButtonClasses.h"
#include "view/buttons/CoreButton.h"
#include "view/screens/screen_07/S07.h"
#include "view/screens/screen_07/S07_PlanStatek.h"
#include "view/screens/screen_07/SpaceshipPageClasses.h"

namespace console_test {

using Trace = std::vector<std::string>;

class ConsoleFixture : public ::testing::Test, public IScreenController {
 protected:
  static constexpr double FPS = 45;

  void SetUp() override { build(); }

  // `edit` may change the scene source's text before it is compiled.
  void build(const std::function<void(std::string&)>& edit = {}) {
    FPSParams::max = 45;
    InteractiveParams::setTouchEnabled(touch);
    rt::setRandomSource([this] {
      if (randoms.empty()) return fallbackRandom;
      double v = randoms.front();
      randoms.pop_front();
      return v;
    });
    driver = std::make_unique<rt::HeadlessDriver>(
        1024, 768, FPS, touch ? rt::InputMode::Touch : rt::InputMode::Mouse);
    FrameTicker::getInstance().setStage(&stage());
    hub().addEventListener(GameSoundEvent::PLAY_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      sounds.push_back(s.name + "@" + s.group);
    });

    registerButtonClasses(space);
    registerPageClasses(space);
    registerSpaceshipPageClasses(space);
    space.registerClass("Star", [](std::shared_ptr<const rt::Timeline> t) {
      return std::make_shared<rt::MovieClip>(std::move(t));
    });
    space.hooks().sound = [](rt::MovieClip&, const std::string& n, const std::string& g) {
      S::play(n, g);
    };
    space.hooks().halt = [](rt::MovieClip&, const std::string& n, const std::string& g) {
      S::stop(n, g);
    };
    std::string text = readText();
    if (edit) edit(text);
    auto pkg = assets::compileScenes({assets::parseSceneSource(text, "page_07.scene")});
    space.addPackage(std::make_shared<rt::PackageDefinition>(
        rt::PackageLoader::loadBytes(assets::packageBytes(pkg))));
    ScreenController::classFactory = [this](const std::string& name) { return space.create(name); };
    ExternalClipController::getInstance().screenController = this;

    page = space.createAs<S07>("GameScreen_07_i2");
    ASSERT_TRUE(page);
    plane = page->plan_statek;
    ASSERT_TRUE(plane);
    container = std::make_shared<rt::Sprite>();
    stage().addChild(container);
    while (page->numChildren() > 0) container->addChild(page->removeChildAt(0));
    frames(1);
    sounds.clear();
  }

  void TearDown() override {
    if (page && !disposed) page->dispose();
    page.reset();
    plane.reset();
    container.reset();
    driver.reset();
    ExternalClipController::getInstance().screenController = nullptr;
  }

  std::shared_ptr<rt::DisplayObject> getExternalContent(const std::string& name) override {
    if (name != "gwiazdy") return nullptr;
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 7;
    starField = std::make_shared<rt::MovieClip>(t);
    return starField;
  }

  static std::string readText() {
    std::ifstream in(std::string(BOOK_SOURCE_DIR) + "/scenes/page_07.scene");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  static GameDispatcher& hub() { return GameDispatcher::getInstance(); }
  rt::Stage& stage() { return driver->stage(); }
  void frames(int n) { driver->frames(n); }
  void seconds(double s) { driver->runFor(s * 1000); }

  // A press and a release in the middle of a control's hit area.
  void press(const std::shared_ptr<CoreButton>& button) {
    ASSERT_TRUE(button && button->area);
    const rt::Rectangle r = button->area->getBounds(&stage());
    driver->tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  rt::MovieClip& behind(const char* name) {
    auto clip = plane->za_oknem->getChild<rt::MovieClip>(name);
    EXPECT_TRUE(clip) << name;
    return *clip;
  }
  rt::MovieClip& cat() { return behind("kot"); }
  // A point of the glass in stage coordinates, from the glass's centre.
  rt::Point glass(double dx, double dy) { return plane->okno->localToGlobal({dx, dy}); }
  void tapGlass(double dx, double dy) {
    const rt::Point p = glass(dx, dy);
    driver->tap(p.x, p.y);
  }
  int count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }
  // Runs frames until the cat clip stands on the frame (at most `limit` frames).
  void runCatTo(int frame, int limit = 2000) {
    for (int i = 0; i < limit && cat().currentFrame() != frame; ++i) frames(1);
    ASSERT_EQ(cat().currentFrame(), frame);
  }

  std::unique_ptr<rt::HeadlessDriver> driver;
  rt::ClassSpace space;
  std::shared_ptr<S07> page;
  std::shared_ptr<S07_PlanStatek> plane;
  std::shared_ptr<rt::Sprite> container;
  std::shared_ptr<rt::MovieClip> starField;
  std::deque<double> randoms;
  double fallbackRandom = 0;
  Trace sounds;
  bool disposed = false;
  // Touch input instead of the mouse (set before build()).
  bool touch = false;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

}  // namespace console_test
