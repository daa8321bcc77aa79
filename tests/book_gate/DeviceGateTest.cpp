// Links out of the book behind the parental gate: placement and slides, right and wrong answers,
// presses outside, the book's input while a gate is up, and one disposal per gate.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GateFixture.h"
#include "control/device/RateQuestion.h"
#include "params/DeviceTypeParams.h"
#include "params/ExternalLinks.h"
#include "runtime/device/TestDialogs.h"
#include "tests/support/ScopedPath.h"
#include "tests/support/ScratchFolder.h"

namespace gate_test {
namespace {

// Drives the controller by command, the way the book does, and inspects the gates that the
// fixture's factory collected. Most tests run 500 ms after opening, so that the slide-in is over
// before anything is pressed.
class DeviceGateTest : public GateFixture {
 protected:
  // Returns the gate made by this command, or null if it made none. The count is compared because
  // gates.back() alone would hand back a gate from an earlier command.
  std::shared_ptr<CountingGate> open(const char* command) {
    const size_t before = gates.size();
    controller->execute(command);
    if (gates.size() == before) return nullptr;
    return gates.back();
  }
  // The gate's resting place: vertically centred, its top at a whole number.
  static double restY(const rt::DisplayObject& g) {
    // With the 300 high panel on the 768 high screen this is 384 - 150 = 234. Truncation matters
    // only for an odd height: 301 would give 233.5 and rest at 233.
    return std::trunc(ScreenSize::center().y - g.height() / 2);
  }
};

TEST_F(DeviceGateTest, EveryLinkOpensItsSettingsAddressAfterTheRightAnswer) {
  struct Case {
    const char* command;
    const char* address;
  };
  // The first two addresses are a prefix joined to an id; the other two are stored whole in the
  // settings.
  for (const Case& c :
       {Case{DeviceTypeParams::RATE_REDIRECT, "https://review.example/app/book.id"},
        Case{DeviceTypeParams::SHOWCASE_REDIRECT, "https://store.example/app/other.id"},
        Case{DeviceTypeParams::TWITTER_REDIRECT, "https://social.example/maker"},
        Case{DeviceTypeParams::FB_REDIRECT, "https://friends.example/maker"}}) {
    SCOPED_TRACE(c.command);
    // The opener is shared by all four rounds, so earlier addresses are dropped before the exact
    // comparison below.
    opener->clear();
    auto g = open(c.command);
    ASSERT_TRUE(g);
    EXPECT_EQ(controller->pendingAddress(), c.address);
    EXPECT_TRUE(onStage(g));
    // The gate must be the topmost child, or something on the stage could cover its buttons.
    EXPECT_EQ(driver->stage().getChildIndex(g.get()), driver->stage().numChildren() - 1);
    // It starts exactly its own height above the screen and is already centred sideways, so only y
    // changes during the slide.
    EXPECT_DOUBLE_EQ(g->y(), -300);
    EXPECT_DOUBLE_EQ(centreOf(*g).x, ScreenSize::center().x);
    // The book is locked as soon as the gate exists, not when the slide ends.
    EXPECT_FALSE(rootTakesInput());

    driver->runFor(500);
    EXPECT_DOUBLE_EQ(g->y(), restY(*g));
    EXPECT_TRUE(opener->opened().empty());

    tapChild(*g, rightButton(*g));
    EXPECT_EQ(opener->opened(), (std::vector<std::string>{c.address}));
    // Closed without a slide.
    EXPECT_FALSE(onStage(g));
    EXPECT_EQ(controller->gate(), nullptr);
    EXPECT_TRUE(controller->pendingAddress().empty());
    EXPECT_TRUE(rootTakesInput());
    // Runs on after the close so that a late second disposal would be counted.
    driver->runFor(500);
    EXPECT_EQ(g->disposals, 1);
  }
}

TEST_F(DeviceGateTest, WrongAnswerCloseButtonAndOutsidePressSlideTheGateOutAndOpenNothing) {
  for (const char* how : {"wrong", "close", "outside"}) {
    SCOPED_TRACE(how);
    auto g = open(DeviceTypeParams::TWITTER_REDIRECT);
    ASSERT_TRUE(g);
    driver->runFor(500);
    const std::string how_(how);
    if (how_ == "wrong") {
      tapChild(*g, wrongButton(*g));
    } else if (how_ == "close") {
      tapChild(*g, "close_btn");
    } else {
      // The resting gate covers x 312 to 712 and y 234 to 534, so (5, 5) is well outside.
      driver->tap(5, 5);
    }
    // The book takes input again at once; the gate leaves over 0.25 s.
    EXPECT_TRUE(rootTakesInput());
    EXPECT_TRUE(onStage(g));
    driver->frame();
    // The gate leaves downwards, so y grows past the resting place.
    EXPECT_GT(g->y(), restY(*g));
    // A late press on the right answer while it leaves counts for nothing.
    tapChild(*g, rightButton(*g));
    driver->runFor(300);
    EXPECT_FALSE(onStage(g));
    EXPECT_EQ(controller->gate(), nullptr);
    // The extra press during the slide must not cause a second disposal either.
    EXPECT_EQ(g->disposals, 1);
    EXPECT_TRUE(opener->opened().empty());
  }
}

// The desktop's opener on a machine without xdg-open: the right answer closes the gate as ever
// and an error line names what is missing.
TEST_F(DeviceGateTest, ARightAnswerWithoutAnOpenerOnTheMachineSaysWhatIsMissing) {
  const std::filesystem::path empty = test_support::testScratch("gate");
  test_support::ScopedPath path(empty.string());
  rt::UrlOpener::setInstance(std::make_shared<rt::DesktopUrlOpener>());
  auto g = open(DeviceTypeParams::TWITTER_REDIRECT);
  ASSERT_TRUE(g);
  driver->runFor(500);
  rt::ScopedLogCapture log;
  tapChild(*g, rightButton(*g));
  EXPECT_TRUE(log.contains("ERROR: cannot open https://social.example/maker: no xdg-open"))
      << log.text();
  EXPECT_FALSE(onStage(g));
  EXPECT_TRUE(rootTakesInput());
}

TEST_F(DeviceGateTest, PressesOnTheGateDoNotCountAsOutside) {
  auto g = open(DeviceTypeParams::FB_REDIRECT);
  driver->runFor(500);
  // The bare panel, and a press that lands on an answer button and is taken by it.
  const rt::Rectangle b = g->getBounds(&driver->stage());
  driver->tap(b.x + 10, b.y + 10);
  // One unit inside the bottom right corner, at (711, 533), to check the edge of the area that
  // counts as the gate.
  driver->tap(b.x + b.width - 1, b.y + b.height - 1);
  EXPECT_EQ(controller->gate(), g);
  EXPECT_FALSE(rootTakesInput());
  // The stage's press listener goes with the gate.
  tapChild(*g, rightButton(*g));
  // A listener left behind would go on treating presses on the book as presses outside a gate that
  // is gone.
  EXPECT_FALSE(driver->stage().hasEventListener(InteractiveParams::DOWN));
}

TEST_F(DeviceGateTest, OutsidePressInTouchModeClosesTheGateToo) {
  InteractiveParams::setTouchEnabled(true);
  driver->setInputMode(rt::InputMode::Touch);
  auto g = open(DeviceTypeParams::FB_REDIRECT);
  driver->runFor(500);
  driver->tap(1000, 700);
  driver->runFor(300);
  EXPECT_FALSE(onStage(g));
  EXPECT_EQ(g->disposals, 1);
  EXPECT_TRUE(opener->opened().empty());
}

TEST_F(DeviceGateTest, ANewGateDuringASlideOutKeepsTheBookLockedAndOnlyTheOldGateGoes) {
  auto first = open(DeviceTypeParams::TWITTER_REDIRECT);
  driver->runFor(500);
  tapChild(*first, "close_btn");
  // One frame is far less than the 0.25 s slide, so the first gate is still on the stage when the
  // second opens.
  driver->frame();
  auto second = open(DeviceTypeParams::FB_REDIRECT);
  ASSERT_NE(first, second);
  // Long enough for the first gate's slide-out to end. Its clean-up must not unlock the book,
  // dispose the second gate or drop the second address.
  driver->runFor(300);
  EXPECT_FALSE(onStage(first));
  EXPECT_EQ(first->disposals, 1);
  EXPECT_TRUE(onStage(second));
  EXPECT_EQ(second->disposals, 0);
  EXPECT_FALSE(rootTakesInput());
  EXPECT_EQ(controller->pendingAddress(), "https://friends.example/maker");
  // The newer gate still answers, and opens its own address.
  driver->runFor(300);
  tapChild(*second, rightButton(*second));
  EXPECT_EQ(opener->opened(), (std::vector<std::string>{"https://friends.example/maker"}));
  EXPECT_TRUE(rootTakesInput());
}

TEST_F(DeviceGateTest, ALinkWithoutItsSettingShowsNoGate) {
  // Overwrites the addresses that SetUp() applied.
  DeploymentSettings().apply();  // nothing set
  rt::ScopedLogCapture log;
  for (const char* command : {DeviceTypeParams::RATE_REDIRECT, DeviceTypeParams::SHOWCASE_REDIRECT,
                              DeviceTypeParams::TWITTER_REDIRECT, DeviceTypeParams::FB_REDIRECT}) {
    EXPECT_EQ(open(command), nullptr) << command;
  }
  EXPECT_TRUE(log.contains("no address set for fbRedirect"));
  // A refused link must not leave the book locked, since there would be no gate to unlock it
  // again.
  EXPECT_TRUE(rootTakesInput());
  EXPECT_TRUE(opener->opened().empty());
}

TEST_F(DeviceGateTest, CommandsOutsideTheLinksOpenNoGate) {
  // The last entry is a configured address: commands are matched by name, and an address passed as
  // a command opens nothing.
  for (const char* command : {DeviceTypeParams::CLOSE_ALERT, DeviceTypeParams::RATE_ALERT,
                              "openAnything", "https://review.example/app/book.id"}) {
    EXPECT_EQ(open(command), nullptr) << command;
  }
  EXPECT_TRUE(rootTakesInput());
  EXPECT_TRUE(opener->opened().empty());
}

TEST_F(DeviceGateTest, RateNowStoresTheAnswerThenAWrongSumOpensNothing) {
  auto dialogs = std::make_shared<rt::TestDialogs>();
  // SetUp() leaves no dialog service installed, so this comes before the question is initialised
  // and asked.
  rt::Dialogs::setInstance(dialogs);
  RateQuestion rate;
  rate.init();
  rate.rateApp();
  ASSERT_EQ(dialogs->shown().size(), 1u);
  dialogs->answer(1);  // "Rate now"
  // The answer is stored as text, and before the sum is solved, so failing the gate does not take
  // it back.
  EXPECT_EQ(stores->data("test.book/params").at("neverRateAgain"),
            rt::StoreValue(std::string("1")));
  ASSERT_EQ(gates.size(), 1u);
  auto g = gates.back();
  driver->runFor(500);
  tapChild(*g, wrongButton(*g));
  driver->runFor(300);
  EXPECT_FALSE(onStage(g));
  EXPECT_TRUE(opener->opened().empty());
}

}  // namespace
}  // namespace gate_test
