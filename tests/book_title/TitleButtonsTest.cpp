/*
 * Presses two buttons on a headless stage and compares what they set off, in order, with an
 * expected list. Listeners on the global hub record sounds and page steps, one on the stage
 * records button events, and the start button's callback adds its own entry, so a single trace
 * shows the order across all of them. The last test needs no stage: it makes the classes by name
 * from a class space once they are registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/GameButtonEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/package/ClassSpace.h"
#include "tests/support/BookGlobals.h"
#include "view/screens/screen_00/FirstStarText_00.h"
#include "view/screens/screen_00/S00.h"
#include "view/screens/screen_00/StartButton.h"
#include "view/screens/screen_00/TitleButton_00.h"
#include "view/screens/screen_00/TitlePageClasses.h"

namespace {

using Trace = std::vector<std::string>;

// A filled square from (0, 0) to (100, 100), so that a press at (50, 50) lands in its middle. The
// start button takes the function itself as its skin; the title button gets the finished shape as
// a child.
std::shared_ptr<rt::Shape> square() {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(0x3366ff);
  s->graphics().drawRect(0, 0, 100, 100);
  s->graphics().endFill();
  return s;
}

class TitleButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSParams::max = 45;
    driver = std::make_unique<rt::HeadlessDriver>();
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameSoundEvent::PLAY_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      trace.push_back("play " + s.name + "@" + s.group);
    });
    hub.addEventListener(GameEvent::STEP_NEXT, [this](rt::Event&) { trace.push_back("stepNext"); });
    // Listens on the stage, not on the hub: an entry appears only if the event travels up from the
    // button.
    driver->stage().addEventListener(GameButtonEvent::BUTTON_CLICKED, [this](rt::Event& e) {
      trace.push_back("event " + static_cast<GameButtonEvent&>(e).id);
    });
  }
  void TearDown() override { driver.reset(); }

  std::unique_ptr<rt::HeadlessDriver> driver;
  // Entries in order of arrival, such as "play 00@lector" for a sound and its group, or "event
  // down" for a button's id.
  Trace trace;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(TitleButtonsTest, StartButtonPlaysItsSoundThenTurnsThePage) {
  auto page = std::make_shared<rt::Sprite>();
  driver->stage().addChild(page);
  auto start = std::make_shared<StartButton>();
  start->setSkinClass(square);
  start->propagateEvents = true;
  start->onTapFunction = [this](CoreTapButton&) { trace.push_back("callback"); };
  EXPECT_TRUE(start->isActive()) << "active from construction";
  page->addChild(start);
  driver->press(50, 50);
  // One press gives all four entries: the sound comes first and the page step last, after the
  // callback and the event.
  EXPECT_EQ(trace, (Trace{"play 00_start@default", "callback", "event down", "stepNext"}));
  EXPECT_DOUBLE_EQ(start->alpha(), 1.0);

  // Leaving the tree makes a touch button inactive; back on it, this one takes presses again.
  page->removeChild(start.get());
  page->addChild(start);
  EXPECT_TRUE(start->isActive());
  EXPECT_DOUBLE_EQ(start->alpha(), 1.0);
  // Emptied so that the second comparison sees the second press alone.
  trace.clear();
  driver->press(50, 50);
  EXPECT_EQ(trace, (Trace{"play 00_start@default", "callback", "event down", "stepNext"}));
}

TEST_F(TitleButtonsTest, TitleButtonAsksTheNarratorForTheTitle) {
  auto title = std::make_shared<TitleButton_00>();
  title->addChild(square());
  driver->stage().addChild(title);
  driver->frames(1);
  driver->press(50, 50);
  // Compared as a whole list, so a "stepNext" here would fail the test: this button must not turn
  // the page.
  EXPECT_EQ(trace, (Trace{"play 00@lector", "event down"}));
}

TEST(TitlePageClassesTest, PackageSymbolsReachTheTitlePageClassesByName) {
  rt::ClassSpace space;
  registerTitlePageClasses(space);
  EXPECT_TRUE(space.createAs<S00>("S00"));
  EXPECT_TRUE(space.createAs<StartButton>("StartButton"));
  EXPECT_TRUE(space.createAs<TitleButton_00>("TitleButton_00"));
  EXPECT_TRUE(space.createAs<FirstStarText_00>("FirstStarText_00"));
}

}  // namespace
