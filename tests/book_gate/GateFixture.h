/*
 * Lets a test send a link command and follow it to the address it opens, with no browser or real
 * store involved. SetUp applies settings parsed from text, registers the opener and the store as
 * global services, and gives the controller a factory that builds each gate from gateTimeline and
 * records it in gates. The helpers press a gate's children by name through the driver, and the
 * recorded gates and opener then show the outcome. Services and settings are shared by the whole
 * process, so the order of set up and tear down matters.
 */
#pragma once

// A headless stage with the book's root container, a ParentalControlPopup built from a timeline
// written here (a 400 x 300 panel, six answer buttons in a row at its bottom, a close button at its
// top right), the recording address opener and a random source the test can script.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "control/DeviceController_iOS.h"
#include "events/GameDispatcher.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/DeploymentSettings.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/device/Dialogs.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Random.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/storage/LocalStores.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/TestDisplay.h"
#include "utils/ScreenSize.h"
#include "view/buttons/CoreTapButton.h"
#include "view/components/ParentalPopupCore.h"

namespace gate_test {

// Counts its disposals.
class CountingGate : public ParentalPopupCore {
 public:
  using ParentalPopupCore::ParentalPopupCore;
  void dispose() override {
    ++disposals;
    ParentalPopupCore::dispose();
  }
  int disposals = 0;
};

using test_support::place;

inline std::shared_ptr<rt::DisplayObject> square(double w, double h) {
  return test_support::plate(w, h, 0x336699);
}

// The art factory can run after this function has returned, so size is captured by value.
inline std::shared_ptr<const rt::Timeline> buttonTimeline(double size) {
  auto t = std::make_shared<rt::Timeline>();
  t->children.push_back(place(
      "art", 0, 0, [size] { return square(size, size); }, 0));
  return t;
}

inline std::shared_ptr<const rt::Timeline> gateTimeline() {
  auto t = std::make_shared<rt::Timeline>();
  // Each child takes the next depth: bg 0, task_txt 1, then button and label in pairs from 2 and 3
  // up to 12 and 13, and close_btn 14.
  int depth = 0;
  t->children.push_back(place(
      "bg", 0, 0, [] { return square(400, 300); }, depth++));
  auto text = [](double w) {
    return [w] {
      auto f = std::make_shared<rt::TextField>();
      f->setWidth(w);
      f->setHeight(30);
      return std::static_pointer_cast<rt::DisplayObject>(f);
    };
  };
  t->children.push_back(place("task_txt", 100, 40, text(200), depth++));
  for (int i = 1; i <= 6; ++i) {
    // Buttons are 50 wide at a step of 60: the first starts at 20, the sixth at 320 and ends at
    // 370, inside the 400 panel.
    const double x = 20 + 60 * (i - 1);
    t->children.push_back(place(
        "a" + std::to_string(i) + "_btn", x, 200,
        [] { return std::make_shared<CoreTapButton>(buttonTimeline(50)); }, depth++));
    t->children.push_back(place("a" + std::to_string(i) + "_txt", x + 5, 210, text(40), depth++));
  }
  t->children.push_back(place(
      "close_btn", 360, 10, [] { return std::make_shared<CoreTapButton>(buttonTimeline(30)); },
      depth++));
  return t;
}

class GateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSParams::max = 45;
    ScreenSize::setScreen(1024, 768);
    ScreenSize::update();
    driver = std::make_unique<rt::HeadlessDriver>();
    opener = std::make_shared<rt::RecordingUrlOpener>();
    rt::UrlOpener::setInstance(opener);
    stores = std::make_shared<rt::MemoryLocalStores>();
    rt::LocalStores::setInstance(stores);
    std::string error;
    auto settings = DeploymentSettings::parse(
        "REVIEW_URL_PREFIX = https://review.example/app/\n"
        "APP_ID = book.id\n"
        "STORE_URL_PREFIX = https://store.example/app/\n"
        "SHOWCASE_APP_ID = other.id\n"
        "TWITTER_URL = https://social.example/maker\n"
        "FACEBOOK_URL = https://friends.example/maker\n"
        "SO_URI = test.book\n",
        &error);
    // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs, with
    // controller null.
    ASSERT_TRUE(settings) << error;
    settings->apply();

    root = std::make_shared<rt::Sprite>();
    root->setName("root");
    auto view = std::make_shared<rt::Sprite>();
    view->addChild(root);
    driver->stage().addChild(view);

    controller = std::make_shared<DeviceController_iOS>(driver->stagePtr(), [this] {
      auto g = std::make_shared<CountingGate>(gateTimeline());
      // The list shares ownership, so a gate can still be asked for its disposals after it has
      // left the stage.
      gates.push_back(g);
      return g;
    });
    GameModel::getInstance().setDeviceTypeController(controller);
  }

  void TearDown() override {
    // The model is cleared first so that it does not point at a controller about to go; the driver
    // goes last because the controller was built on its stage.
    GameModel::getInstance().setDeviceTypeController(nullptr);
    controller.reset();
    driver.reset();
  }

  // The next random numbers; after them every draw gives 0 (so a shuffle keeps the order).
  void scriptRandom(std::vector<double> values) {
    // Shared, because the source outlives this call and copies of it must draw from one queue.
    // {0.5} gives 0.5, then 0 from there on.
    auto queue = std::make_shared<std::deque<double>>(values.begin(), values.end());
    rt::setRandomSource([queue] {
      if (queue->empty()) return 0.0;
      const double v = queue->front();
      queue->pop_front();
      return v;
    });
  }

  rt::Point centreOf(const rt::DisplayObject& o) {
    // Bounds are taken in stage coordinates, which tap() works in, at the place the object has
    // now, even in the middle of a slide.
    const rt::Rectangle b = o.getBounds(&driver->stage());
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void tapChild(const ParentalPopupCore& gate, const std::string& name) {
    auto child = gate.getChildByName(name);
    // ASSERT leaves only this helper; the test that called it goes on without the tap.
    ASSERT_TRUE(child) << name;
    const rt::Point p = centreOf(*child);
    driver->tap(p.x, p.y);
  }
  // The answer button with the sum, and one without.
  std::string rightButton(const ParentalPopupCore& g) {
    return "a" + std::to_string(g.answerSlot()) + "_btn";
  }
  // Slot 1 gives a2 and any other slot, say 4, gives a1, so the result never names the right
  // button.
  std::string wrongButton(const ParentalPopupCore& g) {
    return g.answerSlot() == 1 ? "a2_btn" : "a1_btn";
  }
  bool rootTakesInput() const { return root->mouseEnabled() && root->mouseChildren(); }
  bool onStage(const std::shared_ptr<CountingGate>& g) const {
    return g && g->parent() == &driver->stage();
  }

  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<rt::RecordingUrlOpener> opener;
  std::shared_ptr<rt::MemoryLocalStores> stores;
  std::shared_ptr<rt::Sprite> root;
  std::shared_ptr<DeviceController_iOS> controller;
  std::vector<std::shared_ptr<CountingGate>> gates;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

}  // namespace gate_test
