/*
 * Drives one ScreenController through the configured pages and checks how it builds, freezes,
 * updates, photographs and disposes them. Many tests call build() and then look at the container,
 * layers or state; those that care about single frames or a refused parent call init themselves.
 * Time moves only when the test advances the driver, so frame counts and delays can be compared
 * exactly. Changes to the configuration have to come before the build that reads them, and
 * listeners are added after the build so that they hear only what follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "control/AccController.h"
#include "events/GameSoundEvent.h"
#include "events/StarEvent.h"
#include "params/ScreenState.h"
#include "params/UpdateParams.h"
#include "utils/kestrum/SnapShot.h"
#include "view/PerspectiveObject.h"
#include "vobjects/AccelerometerVO.h"

namespace pages {
namespace {

// Names come out in display order, lowest child first, so comparing them checks stacking as well
// as membership.
std::vector<std::string> names(const rt::DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (const auto& child : c.children()) out.push_back(child->name());
  return out;
}

// Four children remain, so four frames move them and a fifth finishes the page: build(0) gives 5.
// With no children the count would be 1 by that rule, but page 2 takes 2, which is why it is
// checked separately.
TEST_F(PageTest, PageWithKChildrenIsReadyKPlusOneFramesLaterInItsOrderWithPanelOnTop) {
  // Page 0 keeps plan_tlo, plan_srodek, plan_przod and box once "gone" is excluded.
  EXPECT_EQ(build(0), 4 + 1);
  const auto& container = *controller->screenContainer();
  EXPECT_EQ(container.parent(), pageLayer.get());
  ASSERT_TRUE(controller->lectorClip());
  EXPECT_EQ(names(container), (std::vector<std::string>{"plan_tlo", "plan_srodek", "plan_przod",
                                                        "box", controller->lectorClip()->name()}));
  EXPECT_EQ(container.getChildAt(container.numChildren() - 1), controller->lectorClip())
      << "the narration panel ends above every page child";
  // The children are moved rather than copied, so the page itself ends up empty while the
  // container holds them.
  EXPECT_EQ(controller->screen()->numChildren(), 0);
  EXPECT_EQ(pages.back()->parentGiven(), pageLayer.get());
  EXPECT_FALSE(pages.back()->mouseEnabled());
  EXPECT_EQ(controller->vo()->state(), ScreenState::NULL_STATE) << "the build changes no state";

  // A page with no children: two frame-constructed moments.
  EXPECT_EQ(build(2), 2);
  // The second build replaces page 0 without an explicit dispose. There is no "start" in the log
  // because building alone does not start a page.
  EXPECT_EQ(pageCalls, (std::vector<std::string>{"freeze", "dispose"}))
      << "the page standing is frozen and disposed before the next one is built";
}

// Calls init directly instead of build(), since the container has to be inspected after each
// single frame.
TEST_F(PageTest, OneChildMovesPerFrame) {
  auto& config = *GameModel::getInstance().config();
  config.setScreenIndex(0);
  controller->init(config.currentScreen(), pageLayer, barLayer);
  std::vector<int> moved;
  // Four frames add a child each, taking the count from 1 to 5; the fifth only reorders, so the
  // count stays at 5.
  for (int i = 0; i < 5; ++i) {
    driver.frame();
    moved.push_back(controller->screenContainer()->numChildren());
  }
  // The panel is in the container from the start; children follow it one per frame and it is
  // lifted on top at the end.
  EXPECT_EQ(moved, (std::vector<int>{2, 3, 4, 5, 5}));
}

// An exclusion with no inner elements, such as "gone", removes the child itself. One with inner
// elements, such as box with b, only leads down to what it names, so box stays and keeps a.
TEST_F(PageTest, NestedExclusionKeepsTheContainerAndRemovesOnlyTheNamedGrandchild) {
  build(0);
  auto box = controller->screenContainer()->getChild<rt::DisplayObjectContainer>("box");
  ASSERT_TRUE(box);
  EXPECT_EQ(names(*box), std::vector<std::string>{"a"});
  EXPECT_FALSE(controller->screenContainer()->getChildByName("gone"));
}

// With no factor configured, a layer gets its one-based position divided by the number of
// configured layers: 1/3, 2/3 and 3/3.
TEST_F(PageTest, ThreeDefaultLayersGetAThirdTwoThirdsAndOne) {
  build(0);
  const auto& layers = controller->layers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_DOUBLE_EQ(layers[0]->mnoznik(), 1.0 / 3);
  EXPECT_DOUBLE_EQ(layers[1]->mnoznik(), 2.0 / 3);
  EXPECT_DOUBLE_EQ(layers[2]->mnoznik(), 1.0);
  EXPECT_EQ(layers[0]->referenceName(), "plan_tlo");
  EXPECT_EQ(controller->vo()->layersCount, 3);
}

// The factor follows the configured position, not the number of layers found: the second layer
// keeps 2/3 rather than becoming 1/2. layersCount, in contrast, counts only those found.
TEST_F(PageTest, MissingFirstLayerLeavesTwoWithTheirOwnFactors) {
  auto& layers = GameModel::getInstance().config()->screens[0]->layers;
  layers[0]->clipName = "nowhere";
  build(0);
  ASSERT_EQ(controller->layers().size(), 2u);
  EXPECT_DOUBLE_EQ(controller->layers()[0]->mnoznik(), 2.0 / 3);
  EXPECT_DOUBLE_EQ(controller->layers()[1]->mnoznik(), 1.0);
  EXPECT_EQ(controller->vo()->layersCount, 2);
}

// The factor is held as text, and "0" drops the layer altogether instead of leaving one that never
// moves. Its neighbours keep 1/3 and 1, as if it still held its place.
TEST_F(PageTest, AZeroFactorSkipsItsLayer) {
  GameModel::getInstance().config()->screens[0]->layers[1]->factor = "0";
  build(0);
  ASSERT_EQ(controller->layers().size(), 2u);
  EXPECT_DOUBLE_EQ(controller->layers()[0]->mnoznik(), 1.0 / 3);
  EXPECT_DOUBLE_EQ(controller->layers()[1]->mnoznik(), 1.0);
  EXPECT_EQ(controller->vo()->layersCount, 2);
}

// The same tilt is sent in each state, so a difference in the plane's position comes from the
// state or the parameter name, not from the input.
TEST_F(PageTest, UpdateMovesLayersOnlyWhileActive) {
  build(0);
  auto acc = std::make_shared<AccelerometerVO>();
  acc->point = rt::Point(30, 0);
  auto plane = controller->layers()[2]->reference();
  const double x0 = plane->x();

  controller->update(UpdateParams::ACCELEROMETER, acc);
  EXPECT_EQ(plane->x(), x0) << "not started yet";
  controller->start();
  controller->freeze();
  controller->update(UpdateParams::ACCELEROMETER, acc);
  EXPECT_EQ(plane->x(), x0) << "frozen";
  controller->restore();
  // The page is active by now, so it is the unknown parameter name alone that keeps the plane
  // still.
  controller->update("other", acc);
  EXPECT_EQ(plane->x(), x0);
  controller->update(UpdateParams::ACCELEROMETER, acc);
  EXPECT_NE(plane->x(), x0);
  // The controller hands out the configuration's own accelerometer object for this name and null
  // for one it does not know.
  EXPECT_EQ(controller->getUpdateVO(UpdateParams::ACCELEROMETER),
            GameModel::getInstance().config()->accelerometer);
  EXPECT_FALSE(controller->getUpdateVO("other"));
}

// The listener joins after the build, so the first report is the one made by start().
TEST_F(PageTest, EveryStateAssignmentIsReportedWithThePreviousState) {
  build(0);
  std::vector<std::string> reported;
  GameDispatcher::getInstance().addEventListener(ScreenEvent::STATE_CHANGED, [&](rt::Event& e) {
    auto& event = static_cast<ScreenEvent&>(e);
    reported.push_back(event.vo->prevState() + ">" + event.vo->state());
  });
  controller->start();
  controller->freeze();
  // Freezing a frozen page is still an assignment: it reports FROZEN to FROZEN and reaches the
  // page a second time.
  controller->freeze();
  controller->restore();
  // Disposing an active page freezes it first, which is why one call yields two reports and both
  // "freeze" and "dispose" in the page's log.
  controller->dispose();
  const std::string A = ScreenState::ACTIVE, F = ScreenState::FROZEN, N = ScreenState::NULL_STATE;
  EXPECT_EQ(reported, (std::vector<std::string>{N + ">" + A, A + ">" + F, F + ">" + F, F + ">" + A,
                                                A + ">" + F, F + ">" + N}));
  EXPECT_EQ(pageCalls, (std::vector<std::string>{"start", "freeze", "freeze", "restore", "freeze",
                                                 "dispose"}));
}

TEST_F(PageTest, FreezeStopsEveryPageGroupAndLeavesOtherTiltUpdatersAlone) {
  build(0);
  auto& model = GameModel::getInstance();
  // One sound from this page's group, one from another page's group and one from music: freezing
  // has to end the first two and spare the third.
  model.soundController->playSound("m00_hum", true, "m00");
  model.soundController->playSound("m22_hum", true, "m22");
  model.soundController->playSound("00", false, "music");
  driver.frames(2);
  struct Other : IUpdatable {
    void update(const std::string&, const std::shared_ptr<IVO>&) override {}
    std::shared_ptr<IVO> getUpdateVO(const std::string&) override { return nullptr; }
  } other;
  model.accController->addUpdater(&other);
  controller->start();
  controller->startAccelerometer();
  // The two updaters are `other` and the screen controller itself; freeze takes away only its own
  // entry.
  ASSERT_EQ(model.accController->updaters().size(), 2u);

  controller->freeze();
  std::vector<std::string> groups;
  for (const auto& element : model.soundController->elements())
    groups.push_back(element->soundVO->group->name);
  EXPECT_EQ(groups, std::vector<std::string>{"music"}) << "music goes on";
  EXPECT_EQ(model.accController->updaters(), std::vector<IUpdatable*>{&other});
  // The updater list holds plain pointers and `other` is a local, so it must be taken out before
  // the test returns.
  model.accController->removeUpdater(&other);
}

TEST_F(PageTest, StarSelectedTwicePlaysStarOnceAndAdvancesTheBarOnce) {
  build(0);
  auto bar = controller->starsBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->parent(), barLayer.get());
  EXPECT_EQ(bar->y(), 483);
  EXPECT_TRUE(bar->visible());

  // Both events carry the same star number, so the second must neither count, play the sound nor
  // move the bar.
  for (int i = 0; i < 2; ++i)
    GameDispatcher::getInstance().dispatchEvent(StarEvent("starSelected", 1));
  driver.frames(2);
  EXPECT_EQ(plays("star"), 1);
  EXPECT_EQ(StarsParam::starsFound(), 1);
  // The first star found sets slot 0 going; slot 1 at rest shows that the repeat did not reach the
  // bar.
  EXPECT_TRUE(bar->slot(0)->isPlaying());
  EXPECT_FALSE(bar->slot(1)->isPlaying());
}

TEST_F(PageTest, PageWithoutStarsLosesTheBar) {
  build(0);
  auto bar = controller->starsBar();
  ASSERT_TRUE(bar);
  // The test still holds the bar here, so a null parent shows that dispose detached it, not that
  // the bar was destroyed.
  controller->dispose();
  EXPECT_FALSE(bar->parent());
  build(2);
  EXPECT_FALSE(controller->starsBar());
  EXPECT_EQ(barLayer->numChildren(), 0);
}

TEST_F(PageTest, NullParentBuildsNothing) {
  auto& config = *GameModel::getInstance().config();
  bool called = false;
  controller->onScreenReady = [&] { called = true; };
  controller->init(config.currentScreen(), nullptr, barLayer);
  // Five frames are enough to build page 0 completely, so a build that had begun in spite of the
  // null parent would have called back by now.
  driver.frames(5);
  EXPECT_FALSE(called);
  EXPECT_FALSE(controller->screen());
  EXPECT_TRUE(driver.logContains("ScreenController.init :: CONTAINTER NIE MOŻE BYĆ PUSTY"));
}

TEST_F(PageTest, SnapshotCoversTheWholeScaledWidthAndTheTearDownLeavesNothing) {
  ScreenSize::setScreen(1280, 720);  // wide: margins on both sides
  ScreenSize::update();
  build(0);
  controller->start();
  ASSERT_GT(ScreenSize::position()->x, 0);

  controller->setSnapshot();
  // This extra reference keeps the picture reachable after the controller drops it, so disposed()
  // can be asked below.
  auto shot = controller->snapshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->parent(), pageLayer.get());
  // The negative offset cancels the side margin, so the picture begins at the left edge of the
  // screen rather than at that of the page.
  EXPECT_DOUBLE_EQ(shot->x(), -ScreenSize::position()->x);
  ASSERT_TRUE(shot->bitmapData());
  // A fractional scaled width is rounded up, so the last partly covered column is kept.
  EXPECT_EQ(shot->bitmapData()->width(), static_cast<int>(std::ceil(ScreenSize::scaledWidth)));
  EXPECT_FALSE(controller->screen()) << "the page is gone once its picture stands in its place";
  EXPECT_FALSE(controller->screenContainer()->parent());
  EXPECT_EQ(controller->vo()->state(), ScreenState::FROZEN);

  controller->dispose();
  EXPECT_FALSE(controller->snapshot());
  EXPECT_TRUE(shot->disposed());
  EXPECT_EQ(pageLayer->numChildren(), 0);
  EXPECT_EQ(barLayer->numChildren(), 0);
  EXPECT_EQ(controller->vo()->state(), ScreenState::NULL_STATE);
}

TEST_F(PageTest, ExtraAssetsLoadFirstAndAFailedOneDoesNotStopTheQueue) {
  build(1);
  // Readiness after "brak" has failed shows that the queue went on; without this check a timed-out
  // build would pass unnoticed.
  ASSERT_TRUE(ready);
  auto chmury = controller->getExternalContent("chmury");
  ASSERT_TRUE(chmury);
  EXPECT_FALSE(controller->getExternalContent("brak"));
  EXPECT_FALSE(controller->getExternalContent("obraz")) << "a picture is not a container";
  // This name is not in the page's load list at all, and it gives null just like an asset that
  // failed.
  EXPECT_FALSE(controller->getExternalContent("nic"));

  auto placeholder = controller->screenContainer()->getChild<ExternalClip>("ex_chmury");
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->child(), chmury);
  // The maker returned this clip stopped, so finding it playing shows that the page code started
  // it.
  auto root = std::dynamic_pointer_cast<rt::MovieClip>(chmury);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(root->mouseEnabled());
  EXPECT_TRUE(driver.logContains("=====>> EXTERNAL CLIP:ex_brak"));
  EXPECT_FALSE(controller->screenContainer()->getChild<ExternalClip>("ex_brak")->child());

  // Off the display tree it lets go; back on, it shows the asset again from frame 1.
  driver.frames(2);
  auto* container = controller->screenContainer().get();
  // The test holds both the placeholder and the asset, so taking the placeholder off the tree
  // destroys neither and it can be put back.
  container->removeChild(placeholder);
  EXPECT_FALSE(placeholder->child());
  EXPECT_FALSE(chmury->parent());
  container->addChild(placeholder);
  EXPECT_EQ(placeholder->child(), chmury);
  EXPECT_EQ(root->currentFrame(), 1);
}

TEST_F(PageTest, DelayedNarrationWaitsAndAPendingOneIsReplaced) {
  build(0);
  std::vector<std::string> requests;
  GameDispatcher::getInstance().addEventListener(GameSoundEvent::PLAY_SOUND, [&](rt::Event& e) {
    auto& event = static_cast<GameSoundEvent&>(e);
    requests.push_back(event.group + ":" + event.name);
  });
  // A null first argument leaves the choice to the page, whose lectorName is "00". The second call
  // replaces the waiting request, so one sound is asked for, not two.
  controller->playLector(nullptr, true);
  controller->playLector(nullptr, true);
  // Nothing is requested by 700 ms and one request is there by 800 ms, which places the delay
  // between the two.
  driver.runFor(700);
  EXPECT_TRUE(requests.empty());
  driver.runFor(100);
  EXPECT_EQ(requests, std::vector<std::string>{"lector:00"});
  controller->playLector(nullptr, true);
  controller->dispose();  // the panel goes and the pending request with it
  // Waiting longer than the delay shows that the request was cancelled and not merely late; the
  // count stays at the one made earlier.
  driver.runFor(1000);
  EXPECT_EQ(requests.size(), 1u);
}

}  // namespace
}  // namespace pages
