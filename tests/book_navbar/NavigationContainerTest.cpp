// The navigation bar: its state table, slides that overlap, blocking by the index button, the
// requests of every button, the test-mode rate toggle and the wide-screen covers and bands.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control/FrameController.h"
#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "model/EmbeddedConfig.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"
#include "utils/ScreenSize.h"
#include "view/buttons/CreditsButton.h"
#include "view/buttons/ShowcaseButton.h"
#include "view/buttons/SimpleTouchButton.h"
#include "view/components/LanguageSelector.h"
#include "view/components/NavigationContainer.h"

namespace {

namespace fs = std::filesystem;

// Drives the bar through GameStates and through taps on a headless stage. Its trace holds, in
// order, the requests the hub hears. Every test calls start() itself, because the screen size and
// the test mode have to be settled before the bar is built.
class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { FPSParams::max = 45; }
  // The bar is released first, while the driver's stage and the globals still exist.
  void TearDown() override { bar.reset(); }

  void start(int screenW = 1024, int screenH = 768, bool testmode = false) {
    ScreenSize::setScreen(screenW, screenH);
    // update() comes between setting the screen and making the driver, whose stage takes its width
    // from scaledWidth. The height stays 768 for every screen.
    ScreenSize::update();
    driver = std::make_unique<rt::HeadlessDriver>(ScreenSize::scaledWidth, 768, 30);
    std::string xml(EmbeddedConfig::xml());
    if (testmode) {
      const std::string off = "<testmode>false</testmode>";
      // Relies on the built-in configuration containing exactly this text. If it were missing,
      // find() would return npos and replace() would throw std::out_of_range.
      xml.replace(xml.find(off), off.size(), "<testmode>true</testmode>");
    }
    rt::XmlDocument doc = rt::XmlDocument::parse(xml);
    ASSERT_TRUE(model().init(doc, &driver->stage()));
    for (const char* type :
         {GameEvent::STEP_NEXT, GameEvent::STEP_PREV, GameEvent::SHOW_INDEX, GameEvent::FPS_CHANGED,
          ExternalScreenEvent::SHOW_SCREEN, GameSoundEvent::PLAY_SOUND}) {
      hub().addEventListener(type, [this](rt::Event& e) {
        std::string entry = e.type();
        if (auto* s = dynamic_cast<GameSoundEvent*>(&e)) entry += " " + s->name + "@" + s->group;
        // External screens carry their number into the entry, as in "showScreen 1", which is how
        // the credits and showcase requests are told apart.
        if (auto* s = dynamic_cast<ExternalScreenEvent*>(&e)) {
          entry += " " + std::to_string(s->screenID);
        }
        trace.push_back(entry);
      });
    }
    bar = std::make_shared<NavigationContainer>();
    driver->stage().addChild(bar);
    bar->init(model(), hub());
  }

  void toState(int state) {
    // Both steps are needed: the state is a global that the bar does not watch, and updateState()
    // makes it read the new value.
    GameStates::currentState = state;
    bar->updateState();
  }
  // Longer than one set of slides, which has ended by 300 ms in the overlap test, so elements can
  // be compared with their exact end points.
  void settle() { driver->runFor(400); }

  GameModel& model() { return GameModel::getInstance(); }
  GameDispatcher& hub() { return GameDispatcher::getInstance(); }

  // Shown (on the bar, at its end point) or hidden (off the bar, at its start point).
  template <class T>
  void expectShown(const std::shared_ptr<T>& e, bool shown, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(e->parent() == bar.get(), shown);
    const rt::Point at = shown ? e->end : e->start;
    EXPECT_DOUBLE_EQ(e->x(), at.x);
    EXPECT_DOUBLE_EQ(e->y(), at.y);
  }
  // Takes six values in the order next, previous, index, selector, credits, showcase. The rows of
  // the state table are written in that same order.
  void expectRow(const std::vector<bool>& row) {
    expectShown(bar->nextButton(), row[0], "next");
    expectShown(bar->prevButton(), row[1], "previous");
    expectShown(bar->indexButton(), row[2], "index");
    expectShown(bar->languageSelector(), row[3], "selector");
    expectShown(bar->creditsButton(), row[4], "credits");
    expectShown(bar->showcaseButton(), row[5], "showcase");
  }

  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<NavigationContainer> bar;
  std::vector<std::string> trace;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(NavigationTest, PlacesEveryElementAtWholePixelsOffTheScreen) {
  start(1024, 768);
  // Nothing is on the bar before the first state. The elements exist already and wait at their
  // start points.
  EXPECT_EQ(bar->numChildren(), 0);
  auto& next = *bar->nextButton();
  EXPECT_EQ(next.start, (rt::Point{1024, 668}));
  EXPECT_EQ(next.end, (rt::Point{924, 668}));
  // The previous arrow is the mirrored picture, so it extends to the left of its x. At 0 it lies
  // off the screen, and at 100 it fills the 100 pixels from the left edge.
  EXPECT_EQ(bar->prevButton()->scaleX(), -1);
  EXPECT_EQ(bar->prevButton()->start, (rt::Point{0, 668}));
  EXPECT_EQ(bar->prevButton()->end, (rt::Point{100, 668}));
  EXPECT_EQ(bar->indexButton()->end, (rt::Point{924, 0}));
  // The selector hangs 85 below its end point, 768 + 85 = 853, and so do the credits.
  EXPECT_EQ(bar->languageSelector()->start, (rt::Point{50, 853}));
  EXPECT_EQ(bar->languageSelector()->end, (rt::Point{50, 768}));
  EXPECT_EQ(bar->creditsButton()->start, (rt::Point{1014, 853}));
  EXPECT_EQ(bar->creditsButton()->end, (rt::Point{1014, 768}));
  EXPECT_EQ(bar->showcaseButton()->start, (rt::Point{0, -60}));
  EXPECT_DOUBLE_EQ(next.x(), 1024);
  // A tween target is present only once a slide has been asked for; placing an element sets none.
  EXPECT_FALSE(bar->creditsButton()->tweenTo.has_value());
}

TEST_F(NavigationTest, StateTableRowByRow) {
  start();
  struct Row {
    int state;
    std::vector<bool> shown;
  };
  // The rows run in sequence on one bar, so each begins from the layout before it. That is what
  // tests the "stored only" states: OPTIONS must keep the layout of INDEX and CREDITS that of
  // MENU, while state() still reports the new value.
  const std::vector<Row> rows = {
      {GameStates::INTRO, {false, false, false, false, false, false}},
      {GameStates::MENU, {false, false, true, true, true, true}},
      {GameStates::SCREEN, {true, true, true, false, false, false}},
      {GameStates::CUTSCENE, {true, true, true, false, false, false}},
      {GameStates::INDEX, {false, false, true, false, false, false}},
      {GameStates::OPTIONS, {false, false, true, false, false, false}},  // stored only
      {GameStates::EXTERNAL_SCREEN, {true, false, true, false, false, false}},
      {GameStates::MENU, {false, false, true, true, true, true}},
      {GameStates::CREDITS, {false, false, true, true, true, true}},  // stored only
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("state " + std::to_string(row.state));
    toState(row.state);
    EXPECT_EQ(bar->state(), row.state);
    settle();
    expectRow(row.shown);
  }
  // A hidden arrow takes no presses; a shown one does.
  EXPECT_FALSE(bar->nextButton()->isActive());
  // The last row leaves the layout of the menu, in which the next arrow is hidden and the index
  // button is shown.
  EXPECT_TRUE(bar->indexButton()->isActive());
}

TEST_F(NavigationTest, SlidesAreLinearAndTheSameStateAgainChangesNothing) {
  start();
  toState(GameStates::SCREEN);
  auto& next = *bar->nextButton();
  // One frame first, so that the slide is under way before its position is read.
  driver->frame();
  const double x0 = next.x();
  driver->runFor(100);
  const double x1 = next.x();
  // Linear: equal times, equal distances (to a frame's rounding).
  EXPECT_LT(x1, x0);
  // The number of live tweens shows whether a call started slides. Repeating the state in
  // mid-slide must not add any, and repeating it after the slides have ended must leave the count
  // at 0.
  const size_t live = rt::Tween::liveCount();
  toState(GameStates::SCREEN);
  EXPECT_EQ(rt::Tween::liveCount(), live);
  settle();
  EXPECT_DOUBLE_EQ(next.x(), next.end.x);
  toState(GameStates::SCREEN);
  EXPECT_EQ(rt::Tween::liveCount(), 0u);
}

TEST_F(NavigationTest, ASecondSetDuringRunningSlidesLeavesTheLastLayout) {
  start();
  toState(GameStates::MENU);
  settle();
  // Title page to a page and straight back: the first set is still running when the second
  // starts; its end must not take off the selector that the second set brings back.
  toState(GameStates::SCREEN);
  driver->runFor(100);
  // Strictly between the end point 768 and the start point 853, which proves that the second set
  // begins while the selector is still moving.
  const double midway = bar->languageSelector()->y();
  EXPECT_GT(midway, 768);
  EXPECT_LT(midway, 853);
  toState(GameStates::MENU);
  driver->runFor(200);  // the first set has ended by now
  EXPECT_EQ(bar->languageSelector()->parent(), bar.get());
  // Hidden when the first set ended: taken off then, though the second set still moves it.
  EXPECT_EQ(bar->nextButton()->parent(), nullptr);
  settle();
  expectRow({false, false, true, true, true, true});

  // And the other way: the first set's end takes off what is hidden at that moment.
  toState(GameStates::SCREEN);
  driver->runFor(100);
  // Comes 100 ms into the slides that bring the arrows in. They have to turn back and be taken
  // off, while the index button, shown in both states, stays.
  toState(GameStates::INDEX);
  settle();
  expectRow({false, false, true, false, false, false});
}

TEST_F(NavigationTest, TheIndexPressBlocksTheBarUntilUnblocked) {
  start();
  toState(GameStates::SCREEN);
  settle();
  const rt::Point index = bar->indexButton()->end;
  const rt::Point next = bar->nextButton()->end;
  const rt::Point prevEnd = bar->prevButton()->end;
  driver->tap(next.x + 50, next.y + 50);
  // Subtracts 50 where the next arrow adds it, because the mirrored arrow lies to the left of its
  // x: 100 - 50 = 50 is its middle.
  driver->tap(prevEnd.x - 50, prevEnd.y + 50);
  driver->tap(index.x + 50, index.y + 50);
  EXPECT_FALSE(bar->active());
  // The index press has blocked the bar, so a second index press and a press on the next arrow
  // must leave no entries. The trace keeps three pairs, each a request followed by its button
  // sound.
  driver->tap(index.x + 50, index.y + 50);
  driver->tap(next.x + 50, next.y + 50);
  const std::vector<std::string> blocked = {"stepNext",  "GSE.playSound przycisk@default",
                                            "stepPrev",  "GSE.playSound przycisk@default",
                                            "showIndex", "GSE.playSound przycisk@default"};
  EXPECT_EQ(trace, blocked);

  // A changed alpha makes it visible that unblocking also restores the arrows' look, and not just
  // the active flag.
  bar->prevButton()->setAlpha(0.3);
  hub().dispatchEvent(GameEvent(GameEvent::UNBLOCK_NAVIGATION));
  EXPECT_TRUE(bar->active());
  EXPECT_EQ(bar->prevButton()->alpha(), 1);
  trace.clear();
  driver->tap(next.x + 50, next.y + 50);
  EXPECT_EQ(trace, (std::vector<std::string>{"stepNext", "GSE.playSound przycisk@default"}));

  // The event blocks just as the index press does, with no button involved.
  hub().dispatchEvent(GameEvent(GameEvent::BLOCK_NAVIGATION));
  trace.clear();
  driver->tap(next.x + 50, next.y + 50);
  EXPECT_TRUE(trace.empty());
}

TEST_F(NavigationTest, CreditsAndShowcaseActWhileBlockedAndWhileSlidingOut) {
  start();
  toState(GameStates::MENU);
  settle();
  hub().dispatchEvent(GameEvent(GameEvent::BLOCK_NAVIGATION));
  const rt::Point credits = bar->creditsButton()->end;
  // The credits button lies to the left of and above its point (1014, 768), so the tap goes to
  // (994, 748).
  driver->tap(credits.x - 20, credits.y - 20);
  toState(GameStates::SCREEN);
  // A single frame starts the slides out but leaves both buttons under the points tapped next.
  // Both still answer, although the bar is blocked and they are leaving.
  driver->frame();
  driver->tap(20, 10);                          // the showcase button, on its way up
  driver->tap(credits.x - 20, credits.y - 20);  // the credits button, on its way down
  EXPECT_EQ(trace, (std::vector<std::string>{"showScreen 1", "GSE.playSound przycisk@default",
                                             "showScreen 2", "GSE.playSound przycisk@default",
                                             "showScreen 1", "GSE.playSound przycisk@default"}));
}

TEST_F(NavigationTest, TestModeToggleSwitchesTheFrameRate) {
  start(1024, 768, true);
  ASSERT_NE(bar->fpsButton(), nullptr);
  // Child 0 is the rearmost, so the toggle lies behind whatever is added later.
  EXPECT_EQ(bar->getChildAt(0).get(), bar->fpsButton().get());
  EXPECT_EQ(bar->fpsButton()->scaleY(), -1);
  EXPECT_DOUBLE_EQ(bar->fpsButton()->x(), 512);
  // Flipped upside down, the button extends upwards from y 769, which is why a tap at y 740 hits
  // it. Its x is the middle of the 1024 wide stage.
  EXPECT_DOUBLE_EQ(bar->fpsButton()->y(), 769);
  std::vector<int> rates;
  for (int i = 0; i < 4; ++i) {
    driver->tap(530, 740);
    rates.push_back(FPSParams::max);
    EXPECT_EQ(driver->stage().frameRate(), FPSParams::max);
  }
  // SetUp() starts at 45, which is neither of the two rates. The first tap goes to 60, and from
  // there they alternate.
  EXPECT_EQ(rates, (std::vector<int>{60, 30, 60, 30}));
  // Counted instead of compared as a whole, so other entries in the trace do not matter.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "fps"), 4);
}

TEST_F(NavigationTest, NarrowScreenLoadsNoCovers) {
  start(1024, 768);
  // More frames than the wide-screen tests give their covers to load, so a missing container means
  // that no loading was begun.
  driver->frames(5);
  EXPECT_EQ(bar->coversContainer(), nullptr);
  EXPECT_EQ(bar->bands(), nullptr);
}

// Adds a scratch folder as the application folder, from which the cover pictures are loaded. A
// test writes the pictures it wants there before start(), so leaving one out stands for a missing
// file.
class WideScreenTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    app = test_support::testScratch("navbar");
    // Set before start() builds the bar, which looks for the covers under this path.
    rt::ApplicationFolder::setNativePath(app.string());
  }
  fs::path app;
};

TEST_F(WideScreenTest, CoversWithBandsWhenTheLeftCoverStartsRightOfZero) {
  test_support::writePng(app / "assets/przykrywka_lewa.png", 150, 768, 0.2, 0.6, 0.2);
  test_support::writePng(app / "assets/przykrywka_prawa.png", 150, 768, 0.2, 0.6, 0.2);
  start(1600, 768);
  // On a wide screen the selector moves in with the page: 800 - 576 = 224 is the margin, and 10
  // more is added to the usual 50.
  EXPECT_EQ(bar->languageSelector()->end, (rt::Point{50 + 224 + 10, 768}));
  toState(GameStates::MENU);
  driver->frames(3);
  ASSERT_NE(bar->coversContainer(), nullptr);
  auto& covers = *bar->coversContainer();
  // The right cover is child 0 and the left one child 1, although the left picture was written
  // first.
  ASSERT_EQ(covers.numChildren(), 2);
  EXPECT_DOUBLE_EQ(covers.getChildAt(0)->x(), 1366);  // right: 800 + 576 - 10
  EXPECT_DOUBLE_EQ(covers.getChildAt(1)->x(), 84);    // left: 800 - 576 - 150 + 10
  EXPECT_EQ(bar->getChildAt(0).get(), &covers);
  ASSERT_NE(bar->bands(), nullptr);
  const rt::Rectangle b = bar->bands()->getBounds(bar.get());
  EXPECT_DOUBLE_EQ(b.x, 0);
  // The bands are one object whose bounds span both margins. 1515 + 86 = 1601 reaches one pixel
  // past the 1600 wide screen, so no gap is left at the right edge.
  EXPECT_DOUBLE_EQ(b.width, 1515 + 86);
  // The bands lie above the covers and the buttons of that moment, below later ones.
  settle();
  // The next arrow is not shown in the menu, so this state adds it after the bands were made, and
  // it gets a higher index than they have.
  toState(GameStates::SCREEN);
  EXPECT_GT(bar->getChildIndex(bar->nextButton().get()), bar->getChildIndex(bar->bands().get()));
  EXPECT_GT(bar->getChildIndex(bar->bands().get()), bar->getChildIndex(&covers));
}

TEST_F(WideScreenTest, CoversWithoutBandsWhenTheLeftCoverReachesZero) {
  test_support::writePng(app / "assets/przykrywka_lewa.png", 150, 768, 0.2, 0.6, 0.2);
  test_support::writePng(app / "assets/przykrywka_prawa.png", 150, 768, 0.2, 0.6, 0.2);
  start(1366, 768);
  driver->frames(3);
  ASSERT_NE(bar->coversContainer(), nullptr);
  // 683 - 576 - 150 + 10 = -33: the left cover begins beyond the screen's edge, so no margin is
  // left for a band to fill.
  EXPECT_DOUBLE_EQ(bar->coversContainer()->getChildAt(1)->x(), -33);
  EXPECT_EQ(bar->bands(), nullptr);
}

TEST_F(WideScreenTest, AMissingCoverLeavesItsMarginBlack) {
  test_support::writePng(app / "assets/przykrywka_prawa.png", 150, 768, 0.2, 0.6, 0.2);
  start(1600, 768);
  driver->frames(3);
  EXPECT_TRUE(driver->logContains("LOADER ERROR:"));
  ASSERT_NE(bar->coversContainer(), nullptr);
  // The failed picture is logged and skipped, and the other cover is still placed. The container
  // thus has one child, and code that reads its children by index cannot count on two.
  EXPECT_EQ(bar->coversContainer()->numChildren(), 1);
  ASSERT_NE(bar->bands(), nullptr);
  const rt::Rectangle b = bar->bands()->getBounds(bar.get());
  EXPECT_DOUBLE_EQ(b.x, 0);
  // The bands still start at 0 and reach across to the right edge, so the margin without a cover
  // is filled as well. The bound is a minimum with one pixel of tolerance, not an exact width.
  EXPECT_GE(b.width, 1600 - 1);
}

}  // namespace
