/*
 * Runs a ScreenController on a headless stage against pages assembled in memory, so page building,
 * freezing and disposal can be checked frame by frame. SetUp lays out a scratch application
 * folder, starts the model from kConfig, and only then creates the sound controllers, the two
 * display layers and the controller that use them. The controller asks classFactory for its
 * classes, which leads to makeClass; the pages made there are kept in `pages` and report their
 * life cycle into `pageCalls`. build() selects a page, starts it and advances the stage until the
 * ready callback fires or the frame limit is reached.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "control/ExternalClipController.h"
#include "control/FrameController.h"
#include "control/MovieClipController.h"
#include "control/ScreenController.h"
#include "control/sound/LectorController.h"
#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/ScreenEvent.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/ExternalLinks.h"
#include "params/StarsParam.h"
#include "runtime/assets/AssetContext.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/storage/LocalStores.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/ScratchFolder.h"
#include "utils/ScreenSize.h"
#include "view/ExternalClip.h"
#include "view/ScreenCore.h"
#include "view/components/LectorClipCore.h"
#include "view/components/NavigationStarsBar.h"

namespace pages {

namespace fs = std::filesystem;

// Page records: 0 is a plain page with narration, stars, three default layers and a nested
// exclusion; 1 loads three extra assets, one of them missing; 2 has no stars and no narration.
inline constexpr const char* kConfig =
    R"(<data xmlns:slow="ns.slow.kestrum" xmlns:fast="ns.fast.kestrum">
  <config><accelerometer/><slow:fps min="20" max="30"/><fast:fps min="20" max="30"/><startScreen>0</startScreen></config>
  <sounds url="assets/sound/">
    <group name="default" multi="true"><sound name="star"/></group>
    <group name="music"><sound name="00"/></group>
    <group name="lector"><sound name="00"/></group>
    <group name="m00" multi="true"><sound name="m00_hum"/></group>
    <group name="m22" multi="true"><sound name="m22_hum"/></group>
  </sounds>
  <screens>
    <screen id="0" accelerometer="true" musicName="00" lectorName="00" stars="4">
      <cutscene handsID="0" musicName="cutscene" lectorName="c"><image>c.jpg</image><layers/></cutscene>
      <slow:exclude><element name="gone"/><element name="box"><element name="b"/></element></slow:exclude>
      <fast:exclude><element name="gone"/><element name="box"><element name="b"/></element></fast:exclude>
      <layers><layer name="plan_tlo"/><layer name="plan_srodek"/><layer name="plan_przod"/></layers>
    </screen>
    <screen id="1" musicName="00" lectorName="" stars="4">
      <cutscene handsID="0" musicName="cutscene" lectorName="c"><image>c.jpg</image><layers/></cutscene>
      <load><element name="chmury"/><element name="brak"/><element name="obraz" type="png"/></load>
    </screen>
    <screen id="2" lectorName="" stars="0"><cutscene handsID="0" musicName="cutscene" lectorName="c"><image>c.jpg</image><layers/></cutscene></screen>
  </screens>
</data>)";

// A page class with code that records its life cycle.
class RecordingPage : public ScreenCore {
 public:
  // The page only borrows the list and writes to it even while being disposed, so the list has to
  // outlive the page.
  explicit RecordingPage(std::vector<std::string>* calls) : _calls(calls) {}
  void start() override { _calls->push_back("start"); }
  void freeze() override { _calls->push_back("freeze"); }
  void restore() override { _calls->push_back("restore"); }
  // The call is noted before the base class takes the page apart, so the log keeps the order in
  // which calls arrive.
  void dispose() override {
    _calls->push_back("dispose");
    ScreenCore::dispose();
  }
  // Exposes the container handed to the page, which a test compares with the layer it passed to
  // the controller.
  rt::DisplayObjectContainer* parentGiven() const { return _screenParent; }

 private:
  std::vector<std::string>* _calls;
};

// Gives a named clip on a bare timeline with no labels or scripts; a clip that must start at rest
// has to be stopped by the caller.
inline std::shared_ptr<rt::MovieClip> clip(const std::string& name, int frames = 10) {
  auto timeline = std::make_shared<rt::Timeline>();
  timeline->totalFrames = frames;
  auto c = std::make_shared<rt::MovieClip>(timeline);
  c->setName(name);
  return c;
}

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = test_support::testScratch("pages");
    fs::create_directories(app / "assets/external/01");
    // The text is not a real animation: the replaced readAnimation below ignores its argument and
    // returns its own clip. No file is written for "brak", which makes it the asset that fails to
    // load.
    std::ofstream(app / "assets/external/01/chmury.swf") << "stand-in";
    writePng(app / "assets/external/01/obraz.png");
    rt::ApplicationFolder::setNativePath(app.string());

    ScreenSize::setScreen(1024, 768);
    ScreenSize::update();
    ExternalLinks::SO_URI = "test.pages";
    stores = std::make_shared<rt::MemoryLocalStores>();
    rt::LocalStores::setInstance(stores);
    rt::setSoundService(audio);
    FrameController::getInstance().init(&driver.stage());

    GameModel& model = GameModel::getInstance();
    // The reader hands back a maker, and each call of the maker builds a fresh five-frame clip, so
    // no two loads share a display object.
    model.loaderContext->readAnimation =
        [](const std::string&) -> rt::AssetContext::AnimationMaker {
      return [] {
        auto root = clip("chmury_root", 5);
        // Parked on frame 3 and stopped, so a test that later finds the clip playing, or on frame
        // 1, knows that the page code put it there.
        root->gotoAndStop(3);
        return root;
      };
    };
    rt::XmlDocument doc = rt::XmlDocument::parse(kConfig);
    ASSERT_TRUE(doc.ok()) << doc.error();
    {
      // The log is captured here and printed only when init fails, which keeps passing runs quiet.
      rt::ScopedLogCapture log;
      ASSERT_TRUE(model.init(doc, &driver.stage())) << log.text();
    }
    // The position in this list matches the screen's position in kConfig, so index 1 gives both
    // the screen with the extra assets and the class Page01.
    model.setScreensList({"Page00", "Page01", "Page02"});
    model.soundController = std::make_shared<SoundController>(GameDispatcher::getInstance(), model);
    model.lectorController = std::make_shared<LectorController>(
        GameDispatcher::getInstance(), model, [] { return std::make_shared<LectorClipCore>(); });
    // The sound controller receives a plain pointer to the lector controller, so TearDown lets go
    // of the sound controller first.
    model.soundController->setLectorHooks(model.lectorController.get());

    // The factory is static and captures this fixture, so it may be called only while the fixture
    // lives; each SetUp installs its own.
    ScreenController::classFactory = [this](const std::string& name) { return makeClass(name); };
    pageLayer = std::make_shared<rt::Sprite>();
    barLayer = std::make_shared<rt::Sprite>();
    // Added first, the page layer lies beneath the bar layer, so the stars bar is drawn above the
    // page.
    driver.stage().addChild(pageLayer);
    driver.stage().addChild(barLayer);
    controller = std::make_unique<ScreenController>(GameDispatcher::getInstance());
  }

  // The screen controller goes first, while the sound and lector controllers it was built
  // alongside are still in the model.
  void TearDown() override {
    controller.reset();
    GameModel::getInstance().soundController.reset();
    GameModel::getInstance().lectorController.reset();
  }

  static void writePng(const fs::path& path) {
    rt::RenderSurface picture(2, 2);
    ASSERT_TRUE(picture.writePng(path.string()));
  }

  // The artwork of the three pages and of the stars bar, built here in place of the package.
  std::shared_ptr<rt::DisplayObject> makeClass(const std::string& name) {
    // Each slot is a stopped twelve-frame clip named s0, s1 and so on, with the label "found" on
    // its last frame. Since the slots start at rest, a playing slot means the bar has advanced.
    if (name == ScreenController::STARS_BAR_CLASS) {
      auto bar = std::make_shared<NavigationStarsBar>();
      for (int i = 0; i < NavigationStarsBar::SLOTS; ++i) {
        auto timeline = std::make_shared<rt::Timeline>();
        timeline->totalFrames = 12;
        timeline->labels = {{"found", 12}};
        auto s = std::make_shared<rt::MovieClip>(timeline);
        s->stop();
        s->setName("s" + std::to_string(i));
        bar->addChild(s);
      }
      return bar;
    }
    // rfind with position 0 is a prefix test: "Page02" passes and gets a page with no children,
    // while a name that does not begin with "Page" gives null.
    if (name.rfind("Page", 0) != 0) return nullptr;
    auto page = std::make_shared<RecordingPage>(&pageCalls);
    // Holding a reference here keeps a page alive after the controller has dropped it, so a test
    // can still question it.
    pages.push_back(page);
    if (name == "Page00") {
      // The order of adding is the display order that the tests expect to find again. The page
      // starts with five children: three planes, then box, then gone.
      for (const char* plane : {"plan_tlo", "plan_srodek", "plan_przod"}) {
        page->addChild(clip(plane));
      }
      auto box = std::make_shared<rt::Sprite>();
      box->setName("box");
      box->addChild(clip("a"));
      box->addChild(clip("b"));
      page->addChild(box);
      page->addChild(clip("gone"));
    } else if (name == "Page01") {
      // A placeholder's name is "ex_" followed by the name of the asset in the load list, so
      // "chmury" is shown in "ex_chmury".
      for (const char* n : {"ex_chmury", "ex_brak", "ex_obraz"}) {
        auto placeholder = std::make_shared<ExternalClip>();
        placeholder->setName(n);
        page->addChild(placeholder);
      }
    }
    return page;
  }

  // Builds the page at `index` and runs frames until it is ready; gives the frames it took.
  int build(int index, int limit = 60) {
    // The index selects the configured screen and the star record together; if the two differed,
    // stars would be counted for another page.
    auto& config = *GameModel::getInstance().config();
    config.setScreenIndex(index);
    StarsParam::currentID = index;
    // Cleared before init, because the flag may still be set from an earlier build in the same
    // test.
    ready = false;
    controller->onScreenReady = [this] { ready = true; };
    controller->init(config.currentScreen(), pageLayer, barLayer, 0);
    int frames = 0;
    // Reaching the limit ends the loop without an error, so a result equal to the limit may mean
    // the page never became ready; check `ready` where that matters.
    while (!ready && frames < limit) {
      driver.frame();
      ++frames;
    }
    return frames;
  }

  // The name must fill the whole file name up to the dot: "star" matches "/star." but not
  // "/star2.", and calls that do not begin with "play " are passed over.
  int plays(const std::string& sound) const {
    int n = 0;
    for (const auto& call : audio->calls()) {
      if (call.starts_with("play ") && call.find("/" + sound + ".") != std::string::npos) ++n;
    }
    return n;
  }

  fs::path app;
  rt::HeadlessDriver driver;
  std::shared_ptr<rt::RecordingSoundService> audio = std::make_shared<rt::RecordingSoundService>();
  std::shared_ptr<rt::MemoryLocalStores> stores;
  std::shared_ptr<rt::Sprite> pageLayer;
  std::shared_ptr<rt::Sprite> barLayer;
  std::unique_ptr<ScreenController> controller;
  // Declared before `pages`, so it is destroyed after them; the pages hold a pointer to this list.
  std::vector<std::string> pageCalls;
  std::vector<std::shared_ptr<RecordingPage>> pages;
  bool ready = false;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

}  // namespace pages
