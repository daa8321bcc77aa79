#pragma once

// A headless stage with the book's frame services, a temporary application folder holding the
// credits pictures (heights tell the locales apart), a credits timeline written here (the two
// picture holders and three 50 x 50 buttons below the band) and a recorder of the device commands.

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/FrameController.h"
#include "control/FrameTicker.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "interfaces/IDeviceTypeController.h"
#include "interfaces/IGameModel.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/GameParams.h"
#include "params/InteractiveParams.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestFiles.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "view/buttons/CoreTapButton.h"
#include "view/screens/external/CreditsCore.h"

namespace credits_test {

namespace fs = std::filesystem;

inline std::shared_ptr<rt::DisplayObject> square(double size) {
  return test_support::plate(size, size, 0x336699);
}
using test_support::place;

// A one-colour picture where the screens look for theirs.
inline void writePng(const fs::path& file, int w, int h) {
  test_support::writePng(file, w, h, 0.3, 0.4, 0.8);
}

inline std::shared_ptr<const rt::Timeline> buttonTimeline(double size) {
  auto t = std::make_shared<rt::Timeline>();
  t->children.push_back(place(
      "art", 0, 0, [size] { return square(size); }, 0));
  return t;
}

// Button centres on the stage: rate, twitter, fb.
inline const rt::Point kRate{425, 725};
inline const rt::Point kTwitter{525, 725};
inline const rt::Point kFb{625, 725};

inline std::shared_ptr<const rt::Timeline> creditsTimeline() {
  auto t = std::make_shared<rt::Timeline>();
  int depth = 0;
  auto holder = [] { return std::make_shared<rt::Sprite>(); };
  t->children.push_back(place("bg_mc", -64, 0, holder, depth++));
  t->children.push_back(place("top_mc", -64, 0, holder, depth++));
  auto button = [] { return std::make_shared<CoreTapButton>(buttonTimeline(50)); };
  t->children.push_back(place("rate_btn", kRate.x - 25, kRate.y - 25, button, depth++));
  t->children.push_back(place("twitter_btn", kTwitter.x - 25, kTwitter.y - 25, button, depth++));
  t->children.push_back(place("fb_btn", kFb.x - 25, kFb.y - 25, button, depth++));
  return t;
}

// Records the commands it is asked to run.
class RecordingCommands : public IDeviceTypeController {
 public:
  void execute(const std::string& name, Result = nullptr,
               const std::shared_ptr<IDeviceTypeVO>& = nullptr) override {
    commands.push_back(name);
  }
  std::vector<std::string> commands;
};

class TestModel : public IGameModel {
 public:
  std::shared_ptr<IDeviceTypeController> deviceTypeController() const override {
    return controller;
  }
  std::shared_ptr<IDeviceTypeController> controller;
};

// Picture heights: the Polish credits 1000, the English 800, the old phone's half-size 500.
constexpr int kPictureWidth = 300;
constexpr int kPolishHeight = 1000;
constexpr int kEnglishHeight = 800;
constexpr double kBand = 683;

class CreditsFixture : public ::testing::Test {
 protected:
  void SetUp() override { setUpWith(rt::InputMode::Mouse); }

  void setUpWith(rt::InputMode mode) {
    FPSParams::max = 30;
    InteractiveParams::setTouchEnabled(mode == rt::InputMode::Touch);
    ScreenSize::setScreen(1024, 768);
    ScreenSize::update();
    driver = std::make_unique<rt::HeadlessDriver>(1024, 768, 30, mode);
    FrameController::getInstance().init(&driver->stage());
    FrameTicker::getInstance().setStage(&driver->stage());

    app = fs::temp_directory_path() /
          ("credits-test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(app);
    writePng(app / "assets/credits/credits_2.jpg", 1152, 768);
    writePng(app / "assets/credits/credits_3.png", 1152, 140);
    writePng(app / "assets/credits/credits_1_pl.png", kPictureWidth, kPolishHeight);
    writePng(app / "assets/credits/credits_1_en.png", kPictureWidth, kEnglishHeight);
    writePng(app / "assets/credits/credits_1_pl_iphone3.png", kPictureWidth / 2, kPolishHeight / 2);
    rt::ApplicationFolder::setNativePath(app.string());

    commands = std::make_shared<RecordingCommands>();
    model.controller = commands;
    GameParams::model = &model;
  }

  void TearDown() override {
    if (credits) credits->dispose();
    credits.reset();
    driver.reset();
    fs::remove_all(app);
  }

  // Frames until the condition holds (at most `limit`); false when it never did.
  bool runUntil(const std::function<bool()>& done, int limit = 20) {
    for (int i = 0; i < limit && !done(); ++i) driver->frame();
    return done();
  }

  // Made, initialised off the stage until ready, then added; the ready reports are counted.
  void makeReady() {
    credits = std::make_shared<CreditsCore>(creditsTimeline());
    credits->addEventListener(ScreenEvent::INIT_COMPLETED, [this](rt::Event&) { ++readyReports; });
    credits->init();
    ASSERT_TRUE(runUntil([this] { return readyReports > 0; }));
    driver->stage().addChild(credits);
  }
  // Ready, started and scrolling.
  void makeScrolling() {
    makeReady();
    credits->start();
    ASSERT_TRUE(runUntil([this] { return credits->picture() != nullptr; }));
  }
  static void setLanguage(const char* locale) {
    LanguageModel::getInstance().setLocale(locale);
    GameDispatcher::getInstance().dispatchEvent(GameEvent(GameEvent::LANGUAGE_CHANGED));
  }
  double pictureY() const { return credits->picture()->y(); }

  std::unique_ptr<rt::HeadlessDriver> driver;
  fs::path app;
  std::shared_ptr<RecordingCommands> commands;
  TestModel model;
  std::shared_ptr<CreditsCore> credits;
  int readyReports = 0;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

}  // namespace credits_test
