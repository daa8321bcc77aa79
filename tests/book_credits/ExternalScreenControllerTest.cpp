// The external screen controller: the slides and the navigation blocking around them, a second
// screen, freezing, ignored ids, a screen that never gets ready, closing at once, and a class
// that cannot be made.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreditsFixture.h"
#include "control/ExternalScreenController.h"
#include "events/ExternalScreenEvent.h"
#include "params/ExternalScreen.h"

namespace credits_test {
namespace {

// Writes its life-cycle calls into a journal shared with the test's factory.
class ProbeScreen : public ScreenCore {
 public:
  // The journal is kept by reference, so it has to outlive the screen.
  ProbeScreen(std::vector<std::string>& journal, bool readyAtOnce)
      : _journal(journal), _readyAtOnce(readyAtOnce) {}
  // With readyAtOnce the ready report arrives inside init(), before the controller's show() has
  // returned; otherwise the test picks the moment through ready().
  void init() override {
    _journal.push_back("init");
    if (_readyAtOnce) inited();
  }
  void start() override { _journal.push_back("start"); }
  void freeze() override { _journal.push_back("freeze"); }
  void restore() override { _journal.push_back("restore"); }
  // The entry is written before the base class cleans up, so the journal keeps the order in which
  // disposals began.
  void dispose() override {
    _journal.push_back("dispose");
    ScreenCore::dispose();
  }
  void ready() { inited(); }

 private:
  std::vector<std::string>& _journal;
  bool _readyAtOnce;
};

class ControllerTest : public CreditsFixture {
 protected:
  void SetUp() override {
    CreditsFixture::SetUp();
    // A wide screen, so that the placement shows.
    ScreenSize::setScreen(1280, 768);
    ScreenSize::update();
    driver->stage().addChild(layer);
    // The factory stands in for the book's classes. It logs the name before making anything, so
    // the journal also tells whether an old screen went before or after the new one was asked for.
    ExternalScreenController::classFactory = [this](const std::string& name) {
      journal.push_back("make " + name);
      std::shared_ptr<ProbeScreen> made;
      if (makeScreens) made = std::make_shared<ProbeScreen>(journal, readyAtOnce);
      // A null is stored too, which keeps the index in screens equal to the number of the request.
      // The extra reference lets a test look at a screen after the controller has dropped it.
      screens.push_back(made);
      return made;
    };
    auto& hub = GameDispatcher::getInstance();
    for (const char* type : {GameEvent::BLOCK_NAVIGATION, GameEvent::UNBLOCK_NAVIGATION}) {
      hub.addEventListener(type, [this](rt::Event& e) { hubLog.push_back(e.type()); });
    }
    for (const char* type : {ExternalScreenEvent::VISIBLE, ExternalScreenEvent::HIDDEN}) {
      hub.addEventListener(type, [this](rt::Event& e) {
        hubLog.push_back(e.type());
        // The cast relies on these two types being sent as ExternalScreenEvent objects, so no
        // other type may be added to this loop.
        screenIDs.push_back(static_cast<ExternalScreenEvent&>(e).screenID);
      });
    }
    controller = std::make_unique<ExternalScreenController>(hub);
    controller->setScreenContainer(layer);
  }
  void TearDown() override {
    if (controller) controller->dispose();
    controller.reset();
    CreditsFixture::TearDown();
  }
  // Shown means attached to the layer. A screen that has slid out to -768 still counts.
  bool shown(const std::shared_ptr<ProbeScreen>& s) const {
    return s && s->parent() == layer.get();
  }
  // Copies the entries from the given index on; the index must not exceed the log's length.
  std::vector<std::string> hubSince(size_t from) const {
    return {hubLog.begin() + static_cast<long>(from), hubLog.end()};
  }

  std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
  std::unique_ptr<ExternalScreenController> controller;
  // Declared before screens, so it is destroyed after them and their references to it stay valid.
  std::vector<std::string> journal;
  std::vector<std::shared_ptr<ProbeScreen>> screens;
  std::vector<std::string> hubLog;
  std::vector<int> screenIDs;
  bool makeScreens = true;
  bool readyAtOnce = false;
};

const char* const kBlock = GameEvent::BLOCK_NAVIGATION;
const char* const kUnblock = GameEvent::UNBLOCK_NAVIGATION;

TEST_F(ControllerTest, NavigationIsBlockedFromShowToInPlaceAndFromHideToGone) {
  controller->show(ExternalScreen::CREDITS);
  ASSERT_EQ(screens.size(), 1u);
  auto screen = screens[0];
  EXPECT_EQ(journal, (std::vector<std::string>{"make Credits", "init"}));
  EXPECT_EQ(hubLog, (std::vector<std::string>{kBlock}));
  // The 1280 screen is 256 wider than 1024, and half of that is 128.
  EXPECT_DOUBLE_EQ(screen->x(), 128);
  driver->runFor(1000);
  EXPECT_FALSE(shown(screen)) << "not before it is ready";

  screen->ready();
  EXPECT_TRUE(shown(screen));
  // The ready report attaches the screen at once, one screen height above its place, with no frame
  // in between.
  EXPECT_DOUBLE_EQ(screen->y(), -768);
  // At 250 ms the slide is still under way, so navigation must still be blocked. The next 300 ms
  // carry it past its end.
  driver->runFor(250);
  EXPECT_LT(screen->y(), 0);
  EXPECT_GT(screen->y(), -768);
  EXPECT_EQ(hubLog, (std::vector<std::string>{kBlock}));
  driver->runFor(300);
  EXPECT_DOUBLE_EQ(screen->y(), 0);
  // Navigation is released before VISIBLE is sent, so a listener to VISIBLE finds it already free.
  EXPECT_EQ(hubLog, (std::vector<std::string>{kBlock, kUnblock, ExternalScreenEvent::VISIBLE}));
  EXPECT_EQ(journal.back(), "start");

  controller->hide();
  EXPECT_EQ(journal.back(), "freeze");
  // The first three entries belong to the slide in. The block and the freeze come straight from
  // hide(), before a frame has run.
  EXPECT_EQ(hubSince(3), (std::vector<std::string>{kBlock}));
  driver->runFor(550);
  EXPECT_DOUBLE_EQ(screen->y(), -768);
  EXPECT_EQ(hubSince(3), (std::vector<std::string>{kBlock, kUnblock, ExternalScreenEvent::HIDDEN}));
  // Both events carry -1 here and not the id given to show(), so a listener cannot tell from them
  // which screen it was.
  EXPECT_EQ(screenIDs, (std::vector<int>{-1, -1}));
  EXPECT_TRUE(shown(screen)) << "it stays until the controller goes";

  controller->dispose();
  EXPECT_FALSE(shown(screen));
  EXPECT_EQ(journal.back(), "dispose");
}

TEST_F(ControllerTest, ASecondShowDisposesTheFirstScreenBeforeMakingTheSecond) {
  readyAtOnce = true;
  controller->show(ExternalScreen::CREDITS);
  driver->runFor(600);
  journal.clear();
  controller->show(ExternalScreen::SHOWCASE);
  // The old screen is gone before the new one is asked for, so two screens never live side by
  // side.
  EXPECT_EQ(journal, (std::vector<std::string>{"dispose", "make Showcase", "init"}));
  EXPECT_FALSE(shown(screens[0]));
  EXPECT_TRUE(shown(screens[1]));
  EXPECT_EQ(controller->screen(), screens[1]);
}

TEST_F(ControllerTest, FreezeAndRestorePassStraightThroughWithoutMovingTheScreen) {
  readyAtOnce = true;
  controller->show(ExternalScreen::SHOWCASE);
  driver->runFor(600);
  const size_t events = hubLog.size();
  journal.clear();
  controller->freeze();
  controller->restore();
  controller->start();
  driver->runFor(600);
  // The controller's own start() leaves no entry: a screen is started by the end of its slide and
  // not through this call.
  EXPECT_EQ(journal, (std::vector<std::string>{"freeze", "restore"}));
  EXPECT_DOUBLE_EQ(controller->screen()->y(), 0);
  EXPECT_EQ(hubLog.size(), events);
}

TEST_F(ControllerTest, OtherIdsAreIgnoredAndChangeNothing) {
  readyAtOnce = true;
  controller->show(ExternalScreen::SHOWCASE);
  driver->runFor(600);
  const size_t events = hubLog.size();
  journal.clear();
  // The id has to be checked before the current screen is touched, otherwise an unknown id would
  // dispose a screen that should stay.
  for (int id : {0, 3, -1}) controller->show(id);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(hubLog.size(), events);
  EXPECT_TRUE(shown(screens[0]));
}

TEST_F(ControllerTest, ClosingAtOnceSendsNeitherUnblockNorHidden) {
  struct Case {
    const char* name;
    bool hideFirst;
  };
  for (const Case& c : {Case{"during the slide in", false}, Case{"during the slide out", true}}) {
    SCOPED_TRACE(c.name);
    controller->show(ExternalScreen::CREDITS);
    auto screen = screens.back();
    screen->ready();
    // The first case ends up 300 ms into the slide in. The second lets the slide in finish and
    // then goes 100 ms into the slide out.
    driver->runFor(c.hideFirst ? 600 : 200);
    if (c.hideFirst) controller->hide();
    driver->runFor(100);
    const size_t events = hubLog.size();
    journal.clear();
    // hide() blocks and freezes at once, and dispose() then stops the slide whose end would have
    // sent the unblock and HIDDEN. In the second case this is a second hide(), which blocks and
    // freezes again.
    controller->hide();
    controller->dispose();
    driver->runFor(1000);
    EXPECT_EQ(hubSince(events), (std::vector<std::string>{kBlock}));
    EXPECT_EQ(journal, (std::vector<std::string>{"freeze", "dispose"}));
    EXPECT_FALSE(shown(screen));
    // A fresh controller for the next case, and for TearDown after the last one.
    controller = std::make_unique<ExternalScreenController>(GameDispatcher::getInstance());
    controller->setScreenContainer(layer);
  }
}

TEST_F(ControllerTest, AHideBeforeTheScreenIsReadyKeepsItFromSlidingIn) {
  controller->show(ExternalScreen::CREDITS);
  controller->hide();
  // The late ready report must not attach the screen. The hide still runs to its end, so
  // navigation is released although nothing was ever seen.
  screens[0]->ready();
  driver->runFor(600);
  EXPECT_FALSE(shown(screens[0]));
  EXPECT_EQ(hubLog,
            (std::vector<std::string>{kBlock, kBlock, kUnblock, ExternalScreenEvent::HIDDEN}));
  EXPECT_EQ(journal, (std::vector<std::string>{"make Credits", "init", "freeze"}));
}

TEST_F(ControllerTest, AScreenThatIsNeverReadyIsNeverShownAndAnUnknownClassBlocksNothing) {
  controller->show(ExternalScreen::CREDITS);
  // There is no time limit on getting ready: after three seconds the block is still the only
  // event.
  driver->runFor(3000);
  EXPECT_FALSE(shown(screens[0]));
  EXPECT_EQ(hubLog, (std::vector<std::string>{kBlock}));

  makeScreens = false;
  hubLog.clear();
  // The making fails before the block is sent, so navigation stays free. The earlier screen is
  // already gone by then, which leaves the controller with none.
  EXPECT_FALSE(controller->show(ExternalScreen::SHOWCASE));
  EXPECT_TRUE(hubLog.empty());
  EXPECT_EQ(controller->screen(), nullptr);
  EXPECT_TRUE(driver->logContains("ERROR: the external screen \"Showcase\" cannot be made"));
  EXPECT_FALSE(controller->show(7));
  EXPECT_TRUE(driver->logContains("ERROR: there is no external screen 7"));
}

}  // namespace
}  // namespace credits_test
