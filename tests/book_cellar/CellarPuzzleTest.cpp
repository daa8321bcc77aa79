// The cellar puzzle on the book's own page 11 artwork: dragging the bone and the matches out of
// the items panel, the bulb, the spider that comes once all three are done, and the tap.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CellarFixture.h"
#include "runtime/events/MouseEvent.h"
#include "view/buttons/PlayStopButton.h"

namespace cellar {
namespace {

// Each test starts on a freshly built page: SetUp calls build, which keeps handles to the props,
// and the helpers then act on those props through simulated pointer input, as a reader would.
// Results are read from frame numbers, the page's own flags and the recorded sound trace. In this
// artwork frame 2 of the dog and the worm means their task is open and frame 1 that it is done.
class CellarTest : public BookSceneTest {
 protected:
  void SetUp() override {
    BookSceneTest::SetUp();
    build();
  }
  // A fresh visit of the page.
  void build() {
    // Can run again within a test, so the previous page is disposed first and what it left in the
    // container is removed. On the first call from SetUp there is no page yet.
    if (page) page->dispose();
    while (container->numChildren() > 0) container->removeChildAt(0);
    page = showPage<S11>("GameScreen_11_i2");
    ASSERT_TRUE(page);
    page->start();
    // Lookups begin at the container, not at the page, because showPage has moved the page's
    // children there.
    bone = find<CoreTapButton>({"plan_przedmioty", "kosc"});
    matches = find<CoreTapButton>({"plan_przedmioty", "zapalki"});
    dog = find<rt::MovieClip>({"plan_sciana", "pies"});
    worm = find<rt::MovieClip>({"plan_sciana", "glizda"});
    tapClip = find<rt::MovieClip>({"plan_sciana", "kran"});
    spider = find<rt::MovieClip>({"plan_sciana", "pajak"});
    candle = find<rt::MovieClip>({"plan_schody", "swieca"});
    heldBone = find({"plan_schody", "tupp", "kosc"});
    bulb = find<TwoFrameButton>({"plan_schody", "tupp", "bulb", "bulb"});
    ASSERT_TRUE(bone && matches && dog && worm && tapClip && spider && candle && heldBone && bulb);
    frames(1);
    // Sounds requested while the page was being built are dropped, so a test can compare the whole
    // trace with what its own actions caused.
    trace.clear();
  }
  void TearDown() override {
    // Disposed while the driver and its stage still exist, since the base TearDown destroys them.
    // A test that has already reset the page skips this.
    if (page) page->dispose();
    page.reset();
    BookSceneTest::TearDown();
  }

  // Looks the clip up on each call instead of keeping it, so the answer belongs to the frame the
  // holder is on now.
  std::shared_ptr<rt::MovieClip> clipOf(const std::shared_ptr<rt::MovieClip>& holder) const {
    return holder->getChild<rt::MovieClip>("clip");
  }
  rt::Point dogTarget() const { return centreOf(*clipOf(dog)); }
  rt::Point candleTarget() const {
    const rt::Point p = centreOf(*candle);
    // The middle of a bounding box need not lie on the drawing, so this checks that the drop point
    // really touches the candle's shape.
    EXPECT_TRUE(candle->hitTestPoint(p.x, p.y, true));
    return p;
  }
  // A point inside the candle's bounding box that is not on its drawing.
  rt::Point besideTheCandle() const {
    // Scans the box row by row from one pixel inside its edge, in steps of 2, and returns the
    // first point that misses the shape. A box 10 wide starting at x = 100 is tried at 101, 103,
    // 105, 107 and 109.
    const rt::Rectangle r = candle->getBounds(&stage());
    for (double y = r.y + 1; y < r.y + r.height; y += 2) {
      for (double x = r.x + 1; x < r.x + r.width; x += 2) {
        if (!candle->hitTestPoint(x, y, true)) return {x, y};
      }
    }
    ADD_FAILURE() << "the candle fills its bounding box";
    return {};
  }
  // Hides the base's non-const stage() so that const helpers such as besideTheCandle can use it.
  rt::Stage& stage() const { return driver->stage(); }
  void dragTo(const CoreTapButton& item, const rt::Point& to) {
    driver->drag(centreOf(item), to, 4);
  }
  void giveBone() { dragTo(*bone, dogTarget()); }
  void useMatches() { dragTo(*matches, candleTarget()); }
  void lightCandle() {
    useMatches();
    // The candle counts as lit on reaching frame 252 from frame 1, so 255 frames cover the burn
    // with a few to spare.
    frames(255);
    ASSERT_TRUE(page->candleLit());
  }
  // All three tasks done and the spider down, its button armed.
  void bringTheSpider() {
    // The bulb comes last, so its tap completes the set and the spider must be shown at once.
    // After 60 frames it rests on frame 55, where its button is armed. A failed ASSERT here or in
    // lightCandle leaves only that helper; the calling test goes on.
    giveBone();
    lightCandle();
    tap(*bulb);
    ASSERT_TRUE(page->spiderShown());
    frames(60);
    ASSERT_EQ(spider->currentFrame(), 55);
    trace.clear();
  }
  // Null until the spider comes down, so it is looked up on demand and not in build.
  std::shared_ptr<TwoFrameButton> spiderButton() const {
    return find<TwoFrameButton>({"plan_sciana", "pajak", "clip", "btn"});
  }

  std::shared_ptr<S11> page;
  // These shared handles keep an item alive after the page has consumed it, which lets tests still
  // read its parent() and destroyed().
  std::shared_ptr<CoreTapButton> bone, matches;
  std::shared_ptr<rt::MovieClip> dog, worm, tapClip, spider, candle;
  std::shared_ptr<rt::DisplayObject> heldBone;
  std::shared_ptr<TwoFrameButton> bulb;
};

TEST_F(CellarTest, StartsWithTheTasksOpenAndThePanelAtTheRightEdge) {
  EXPECT_EQ(dog->currentFrame(), 2);
  EXPECT_EQ(worm->currentFrame(), 2);
  EXPECT_EQ(tapClip->currentFrame(), 1);
  EXPECT_EQ(spider->currentFrame(), 1);
  EXPECT_EQ(candle->currentFrame(), 1);
  EXPECT_FALSE(spider->isPlaying());
  EXPECT_FALSE(spiderButton()) << "no spider before it comes down";
  EXPECT_EQ(bone->id, S11::BONE_ID);
  EXPECT_EQ(matches->id, S11::MATCHES_ID);
  // The panel's right edge on the right edge of what the screen shows of the page.
  auto panel = find({"plan_przedmioty"});
  EXPECT_NEAR(panel->x() + panel->width(), 1024, 1.0);
  // The same page is started again for the wider screen, without a rebuild. The screen grows by
  // 342, yet the panel's edge is expected to move by only 64, to 1088.
  ScreenSize::setScreen(1366, 768);
  ScreenSize::update();
  page->start();
  EXPECT_NEAR(panel->x() + panel->width(), 1024 + 64, 1.0);
}

TEST_F(CellarTest, InTouchModeOneReleaseIsOneDrop) {
  // Touch must be on before build, because the page that SetUp made was started in mouse mode. The
  // panel is looked up after build for the same reason: the earlier one is gone.
  InteractiveParams::setTouchEnabled(true);
  driver->setInputMode(rt::InputMode::Touch);
  build();
  auto panel = find<rt::DisplayObjectContainer>({"plan_przedmioty"});
  dragTo(*bone, {300, 380});
  EXPECT_EQ(bone->parent(), panel.get());
  dragTo(*bone, dogTarget());
  EXPECT_TRUE(page->boneGiven());
  // The exact trace matters: a release handled twice could show up as a second entry.
  EXPECT_EQ(trace, Trace{"play m11_daje_kosc_psu"});
  EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_UP));
  // The setting is static and outlives the page, so it is switched back here.
  InteractiveParams::setTouchEnabled(false);
}

// The page's class made without its artwork, shown and started as the page controller does:
// presses, drags and frames over the whole screen, where the bone, the matches, the bulb and
// the tap would lie, request no sound, finish no task, leave no listener on the stage and add
// nothing to the page.
TEST_F(CellarTest, APageWithoutItsArtworkDoesNothing) {
  page->dispose();
  page.reset();
  while (container->numChildren() > 0) container->removeChildAt(0);
  // Created by its class name instead of the artwork's name, so there are no children to move and
  // the container stays empty.
  auto bare = showPage<S11>("S11");
  ASSERT_TRUE(bare);
  bare->start();
  trace.clear();

  // Covers 7 rows (y = 40 to 760) and 9 columns (x = 40 to 1000), 63 points in all. Each is
  // tapped, then dragged to its mirror point: (40, 40) goes to (984, 728).
  for (double y = 40; y < 768; y += 120) {
    for (double x = 40; x < 1024; x += 120) {
      driver->tap(x, y);
      driver->drag({x, y}, {1024 - x, 768 - y}, 4);
    }
  }
  // Ten seconds are 300 frames at 30 per second, longer than the candle's burn, so a delayed
  // effect would have shown by now.
  seconds(10);
  EXPECT_EQ(trace, Trace{});
  EXPECT_FALSE(bare->boneGiven());
  EXPECT_FALSE(bare->candleLit());
  EXPECT_FALSE(bare->bulbOn());
  EXPECT_FALSE(bare->spiderShown());
  EXPECT_FALSE(bare->tapOn());
  EXPECT_EQ(container->numChildren(), 0);
  ASSERT_EQ(pageLayer->numChildren(), 1) << "nothing lifted above the page";
  EXPECT_EQ(pageLayer->getChildAt(0), container);
  for (const char* type : {rt::MouseEvent::MOUSE_MOVE, rt::MouseEvent::MOUSE_UP}) {
    EXPECT_FALSE(stage().hasEventListener(type)) << type;
  }

  // TearDown disposes only the page member, which is null here, so this page is disposed by hand.
  bare->dispose();
  frames(30);
  EXPECT_EQ(trace, Trace{});
}

TEST_F(CellarTest, AnItemDroppedOffItsTargetGoesBackHomeAndCanBeDraggedAgain) {
  auto panel = find<rt::DisplayObjectContainer>({"plan_przedmioty"});
  struct Case {
    const char* what;
    std::shared_ptr<CoreTapButton> item;
    rt::Point to;
  };
  // Two drops miss everything or land on the other item's target. The last lies inside the
  // candle's bounding box but off its drawing, so it would light the candle if the drop were
  // tested against the box alone.
  const std::vector<Case> cases = {{"bone on the floor", bone, {300, 380}},
                                   {"bone on the candle", bone, candleTarget()},
                                   {"matches on the dog", matches, dogTarget()},
                                   {"matches beside the candle", matches, besideTheCandle()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before the press, because lifting moves the item to another parent and changes its
    // coordinates.
    const rt::Point home(c.item->x(), c.item->y());
    driver->press(centreOf(*c.item).x, centreOf(*c.item).y);
    EXPECT_EQ(c.item->parent(), pageLayer.get()) << "lifted above the page";
    driver->move(c.to.x, c.to.y);
    // The item's own origin sits on the pointer. Its coordinates compare directly with the stage's
    // because pageLayer is added to the stage without an offset.
    EXPECT_DOUBLE_EQ(c.item->x(), c.to.x);
    EXPECT_DOUBLE_EQ(c.item->y(), c.to.y);
    driver->release(c.to.x, c.to.y);
    EXPECT_EQ(c.item->parent(), panel.get());
    EXPECT_EQ(panel->getChildIndex(c.item.get()), panel->numChildren() - 1) << "on top";
    EXPECT_DOUBLE_EQ(c.item->x(), home.x);
    EXPECT_DOUBLE_EQ(c.item->y(), home.y);
    driver->move(20, 20);
    EXPECT_DOUBLE_EQ(c.item->x(), home.x) << "no longer follows the pointer";
  }
  EXPECT_EQ(dog->currentFrame(), 2);
  EXPECT_EQ(worm->currentFrame(), 2);
  EXPECT_EQ(candle->currentFrame(), 1);
  EXPECT_EQ(trace, Trace{});
  EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_MOVE));
  EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_UP));

  // A release that misses the item (it lags behind the pointer) still ends the drag.
  driver->press(centreOf(*bone).x, centreOf(*bone).y);
  // No move precedes this release, so it has to be heard on the stage and not on the item.
  driver->release(5, 5);
  EXPECT_EQ(bone->parent(), panel.get());
  EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_UP));
}

TEST_F(CellarTest, TheBoneOnTheDogShrinksAwayAndTheHeldBoneFades) {
  giveBone();
  EXPECT_TRUE(page->boneGiven());
  EXPECT_EQ(dog->currentFrame(), 1) << "the content dog";
  EXPECT_EQ(trace, Trace{"play m11_daje_kosc_psu"});

  // The waits sample the sequence at about 0.12, 0.27 and 0.57 seconds after the drop: the bone
  // still shrinking, the bone gone with the held bone half faded, and both finished.
  seconds(0.12);
  EXPECT_EQ(bone->parent(), pageLayer.get());
  EXPECT_GT(bone->scaleX(), S11::CONSUME_SCALE);
  EXPECT_LT(bone->scaleX(), 1.0);
  EXPECT_FALSE(bone->enabled());
  // A press on it while it shrinks does nothing.
  const rt::Point at(bone->x(), bone->y());
  driver->press(at.x, at.y);
  driver->move(100, 100);
  EXPECT_DOUBLE_EQ(bone->x(), at.x);
  driver->release(100, 100);

  seconds(0.15);
  EXPECT_EQ(bone->parent(), nullptr);
  EXPECT_TRUE(bone->destroyed());
  EXPECT_TRUE(heldBone->visible());
  EXPECT_GT(heldBone->alpha(), 0.0);
  EXPECT_LT(heldBone->alpha(), 1.0);
  seconds(0.3);
  EXPECT_FALSE(heldBone->visible());
  EXPECT_FALSE(page->spiderShown());
}

TEST_F(CellarTest, TheMatchesOnTheCandleLightItButTheTaskCountsAtItsEnd) {
  useMatches();
  EXPECT_EQ(worm->currentFrame(), 1) << "the worm changes at once";
  EXPECT_EQ(trace, Trace{"play m11_uzywam_zapalek_na_swiecy"});
  EXPECT_TRUE(candle->isPlaying());
  seconds(0.3);
  EXPECT_EQ(matches->parent(), nullptr);
  EXPECT_TRUE(matches->destroyed());

  while (candle->currentFrame() < 251) frames(1);
  // The task is still open one frame before the end and done on frame 252, which pins the moment
  // to the candle's end, not to the drop.
  EXPECT_FALSE(page->candleLit());
  frames(1);
  EXPECT_EQ(candle->currentFrame(), 252);
  EXPECT_TRUE(page->candleLit());
  EXPECT_FALSE(candle->hasSlot("onComplete")) << "called once";
  frames(5);
  EXPECT_EQ(candle->currentFrame(), 252);
  // The first entry is the drop; the other eight are requested later, while the candle plays.
  EXPECT_EQ(trace, (Trace{"play m11_uzywam_zapalek_na_swiecy", "play m11_box_hit",
                          "play m11_open_match_box", "play m11_strike_match",
                          "play m11_strike_match", "play m11_match", "play m11_fire",
                          "play m11_match_blow", "play m11_match_blow"}));
}

TEST_F(CellarTest, TheSpiderComesWhenTheLastTaskIsDoneWhateverTheOrder) {
  struct Order {
    const char* last;
    std::vector<char> steps;  // b bone, m matches (and the candle burning down), l bulb
  };
  for (const Order& order : {Order{"bulb", {'b', 'm', 'l'}}, Order{"bone", {'m', 'l', 'b'}},
                             Order{"candle", {'l', 'b', 'm'}}}) {
    SCOPED_TRACE(order.last);
    // The fixture is rebuilt by hand for each order. SetUp adds its sound listeners to the shared
    // dispatcher again, so the globals are reset in between; a listener left from the previous
    // round would record every sound twice and break the count of 1 below.
    TearDown();
    test_support::BookGlobals::reset();
    SetUp();
    for (size_t i = 0; i < order.steps.size(); ++i) {
      // Checked before each step, so one or two finished tasks are shown not to be enough.
      EXPECT_FALSE(page->spiderShown());
      const bool last = i + 1 == order.steps.size();
      switch (order.steps[i]) {
        case 'b':
          giveBone();
          break;
        case 'm':
          useMatches();
          // When the candle is the last task, it is stepped to frame 251 with no spider yet, and
          // the single frame after that must bring it. Otherwise 255 frames simply let it burn
          // down.
          if (last) {
            while (candle->currentFrame() < 251) frames(1);
            EXPECT_FALSE(page->spiderShown());
          }
          frames(last ? 1 : 255);
          break;
        default:
          tap(*bulb);
          break;
      }
    }
    EXPECT_TRUE(page->spiderShown());
    EXPECT_TRUE(spider->isPlaying());
    EXPECT_EQ(spider->currentFrame(), spider->frameOfLabel("show"));
    EXPECT_EQ(count("play m11_pajak_zjezdza"), 1);
  }
}

TEST_F(CellarTest, ABulbSwitchedOffAgainHoldsTheSpiderBackUntilItIsOnAgain) {
  tap(*bulb);
  EXPECT_TRUE(page->bulbOn());
  giveBone();
  useMatches();
  // The bulb goes off while the candle is burning, so the candle finishes with only two conditions
  // met. Unlike the bone and the candle, the bulb counts by its present state.
  tap(*bulb);
  EXPECT_FALSE(page->bulbOn());
  frames(255);
  EXPECT_TRUE(page->candleLit());
  EXPECT_FALSE(page->spiderShown());
  EXPECT_EQ(spider->currentFrame(), 1);
  tap(*bulb);
  EXPECT_TRUE(page->spiderShown());
  // Later bulb presses bring no second spider.
  frames(10);
  const int at = spider->currentFrame();
  // Off and on again, so all three conditions become true a second time. The frame comparison
  // works because a tap runs no frames; otherwise the descending spider would have moved on.
  tap(*bulb);
  tap(*bulb);
  EXPECT_EQ(spider->currentFrame(), at);
  EXPECT_EQ(count("play m11_pajak_zjezdza"), 1);
}

TEST_F(CellarTest, TheSpiderButtonTurnsOnTheTapThatRunsOnce) {
  bringTheSpider();
  auto button = spiderButton();
  ASSERT_TRUE(button);
  // The tap clip holds btn_1 on frame 1 and btn_2 on frame 2, so the running tap can be fetched
  // only after the spider's button has been pressed.
  auto closedTap = tapClip->getChild<CoreTapButton>("btn_1");
  ASSERT_TRUE(closedTap && closedTap->onTapFunction);

  tap(*button);
  EXPECT_TRUE(page->tapOn());
  EXPECT_EQ(spider->currentFrame(), spider->frameOfLabel("blink"));
  EXPECT_EQ(tapClip->currentFrame(), 2);
  EXPECT_FALSE(button->enabled()) << "the spider's button goes dead";
  EXPECT_FALSE(closedTap->onTapFunction);
  frames(10);
  EXPECT_EQ(count("play m11_czerwone_swiatlo"), 1);
  tap(*button);
  // Still 2: the disabled button no longer toggles back to 1.
  EXPECT_EQ(button->state(), 2u);

  auto runningTap = tapClip->getChild<CoreTapButton>("btn_2");
  ASSERT_TRUE(runningTap);
  trace.clear();
  tap(*runningTap);
  frames(2);
  EXPECT_EQ(trace, (Trace{"play m11_kranik_odkrecam", "play m11_naplenia_sie"}));
  // Together with the 2 frames above this outlasts the animation, which stops on frame 205.
  frames(210);
  EXPECT_EQ(runningTap->currentFrame(), 205);
  EXPECT_EQ(count("play m11_kranik_zakrecam"), 1);
  trace.clear();
  tap(*runningTap);
  frames(60);
  EXPECT_EQ(runningTap->currentFrame(), 205);
  EXPECT_EQ(trace, Trace{}) << "plays once for the visit";
}

TEST_F(CellarTest, ASpiderButtonAlreadyOnWhenArmedNeedsTwoPresses) {
  giveBone();
  lightCandle();
  tap(*bulb);
  // The descent is interrupted here, which is why bringTheSpider is not used. These 20 frames and
  // the 40 below make up its 60.
  frames(20);
  auto button = spiderButton();
  ASSERT_TRUE(button);
  tap(*button);  // on its way down: it only switches
  EXPECT_EQ(button->state(), 2u);
  EXPECT_FALSE(page->tapOn());
  frames(40);
  ASSERT_EQ(spider->currentFrame(), 55);

  // Only a switch to state 2 turns the tap on. The early press left the button at 2, so this one
  // takes it to 1 without effect and the next takes it back to 2.
  tap(*button);
  EXPECT_EQ(button->state(), 1u);
  EXPECT_FALSE(page->tapOn());
  EXPECT_EQ(tapClip->currentFrame(), 1);
  EXPECT_EQ(spider->currentFrame(), 55);
  tap(*button);
  EXPECT_TRUE(page->tapOn());
  EXPECT_EQ(tapClip->currentFrame(), 2);
}

TEST_F(CellarTest, TheClosedTapActsOutTheTasksStillOpen) {
  auto closedTap = tapClip->getChild<CoreTapButton>("btn_1");
  tap(*closedTap);
  frames(4);
  EXPECT_EQ(dog->currentFrame(), 2);
  EXPECT_TRUE(clipOf(dog)->isPlaying());
  EXPECT_TRUE(clipOf(worm)->isPlaying());
  EXPECT_EQ(count("play m11_kranik_zakrecam"), 1) << "the tap's own animation";
  EXPECT_EQ(count("play m11_szczeka1"), 1);
  EXPECT_EQ(count("play m11_napinia_sie"), 1);
  frames(100);
  EXPECT_EQ(clipOf(dog)->currentFrame(), 1) << "back at rest";

  // With the bone given only the worm acts.
  giveBone();
  // Long enough for the bone to shrink and the held bone to fade before the trace is cleared.
  seconds(0.6);
  trace.clear();
  tap(*closedTap);
  frames(4);
  EXPECT_EQ(dog->currentFrame(), 1);
  EXPECT_EQ(count("play m11_szczeka1"), 0);
  EXPECT_EQ(count("play m11_pies_lize"), 0);
  EXPECT_EQ(count("play m11_napinia_sie"), 1);

  // Once the matches are on the candle the worm keeps its light, though the candle still burns.
  frames(100);
  useMatches();
  trace.clear();
  tap(*closedTap);
  frames(4);
  EXPECT_EQ(worm->currentFrame(), 1);
  EXPECT_FALSE(clipOf(worm)->isPlaying());
  EXPECT_EQ(count("play m11_napinia_sie"), 0);
  // Shows that the worm's part ends with the use of the matches, not with the candle being lit.
  EXPECT_FALSE(page->candleLit());
}

// The act-out marks the props busy as a press would: a press of their own during it is ignored,
// and once it has returned them to rest a press plays them with their sound.
TEST_F(CellarTest, APressDuringTheActOutIsIgnoredAndOneAfterItPlaysTheProp) {
  auto closedTap = tapClip->getChild<CoreTapButton>("btn_1");
  tap(*closedTap);
  frames(20);
  auto barking = std::dynamic_pointer_cast<PlayStopButton>(clipOf(dog));
  auto restless = std::dynamic_pointer_cast<PlayStopButton>(clipOf(worm));
  ASSERT_TRUE(barking && restless);
  EXPECT_TRUE(barking->playing);
  EXPECT_TRUE(restless->playing);
  const int frame = barking->currentFrame();
  // Being past frame 10 makes a restart visible: two frames after one, the clip would be behind
  // this frame, not ahead of it.
  ASSERT_GT(frame, 10);
  const rt::Point at = centreOf(*barking);
  driver->tap(at.x, at.y);
  frames(2);
  EXPECT_GT(barking->currentFrame(), frame) << "it acts on";

  frames(100);
  EXPECT_EQ(barking->currentFrame(), 1);
  EXPECT_FALSE(barking->playing);
  EXPECT_EQ(count("play m11_szczeka1"), 1);
  driver->tap(at.x, at.y);
  frames(5);
  EXPECT_TRUE(barking->playing);
  EXPECT_EQ(count("play m11_szczeka1"), 2) << "its own press, with its sound";
}

TEST_F(CellarTest, LeavingMidDragOrMidShrinkLeavesNothingOnTheScreen) {
  // The bone shrinking and the held bone fading, the matches being dragged.
  giveBone();
  seconds(0.1);
  // Both items now hang on pageLayer beside the container, so emptying the container does not
  // remove them; dispose has to.
  ASSERT_EQ(bone->parent(), pageLayer.get());
  driver->press(centreOf(*matches).x, centreOf(*matches).y);
  driver->move(300, 300);
  ASSERT_EQ(matches->parent(), pageLayer.get());

  container->removeChildren();
  page->dispose();
  EXPECT_EQ(pageLayer->numChildren(), 1) << "only the emptied page container";
  EXPECT_TRUE(bone->destroyed());
  EXPECT_TRUE(matches->destroyed());
  EXPECT_FALSE(rt::Tween::isTweening(bone.get()));
  EXPECT_FALSE(rt::Tween::isTweening(heldBone.get()));
  EXPECT_FALSE(candle->hasSlot("onComplete"));
  EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_MOVE));
  EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_UP));
  // The pointer was still down when the page went, so the rest of the drag arrives afterwards, and
  // a further second outlasts the shrink and the fade.
  driver->move(10, 10);
  driver->release(10, 10);
  seconds(1);
  page.reset();
}

}  // namespace
}  // namespace cellar
