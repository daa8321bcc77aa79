// The key found on the sea floor (page 8) and used on the treasure chest of the beach (page 6):
// what each page shows for each key state, the drag and drop, and leaving mid-way.

#include <memory>

#include "ChestFixture.h"
#include "events/GameButtonEvent.h"
#include "runtime/display/MovieClip.h"
#include "view/buttons/CoreTapButton.h"
#include "view/screens/screen_06/S06.h"
#include "view/screens/screen_08/S08.h"

namespace chest_test {
namespace {

constexpr const char* BEACH = "GameScreen_06_i2";
constexpr const char* SEA = "GameScreen_08_i2";
// Spelled as the fixture's PLAY_SOUND listener records a request, "play " plus the name, "@" and
// the group, because count() compares whole entries.
constexpr const char* OPENING = "play m06_otwiera_skrzynie@m06";

// 0 while the key still lies on the sea floor, 1 once it is in the panel, 2 after it has opened
// the chest.
int key() { return GameStates::getGlobalStateInt(GameStates::GLOBAL_STATE_KLUCZ); }
void setKey(int k) { GameStates::setGlobalState(GameStates::GLOBAL_STATE_KLUCZ, k); }

class KeyAndChestTest : public ChestFixture {
 protected:
  // The right edge of the panel on the right edge of the visible area.
  static double panelX(const rt::DisplayObject& panel) {
    // The cast cuts the whole result to an integer, and an unset screen position counts as 0. With
    // a centre of 512, a visible width of 1024 and a panel 120 wide this is 512 + 512 - 120 - 0 =
    // 904.
    return static_cast<int>(ScreenSize::center().x + ScreenSize::visible.width * 0.5 -
                            panel.width() - ScreenSize::position().value_or(rt::Point{}).x);
  }
  // Presses the key of page 6, moves to the point and releases there.
  void dragKeyTo(S06& beach, const rt::Point& to) {
    // Taken before the press, which lifts the key out of its panel.
    const rt::Point from = onStage(*beach.klucz);
    driver.press(from.x, from.y);
    driver.move((from.x + to.x) / 2, (from.y + to.y) / 2);
    driver.move(to.x, to.y);
    driver.release(to.x, to.y);
  }
};

TEST_F(KeyAndChestTest, WhatEachPageShowsForEachKeyState) {
  struct Case {
    int k;
    bool hiddenKeyShown, seaPanel, seaPanelKey;
    bool beachPanel, beachKey;
    int chestFrame;
  };
  // With 0 both panels show but are empty; with 1 the key lies in both; with 2 both panels are
  // gone and the chest stands on its open frame.
  for (const Case& c :
       {Case{0, true, true, false, true, false, 1}, Case{1, false, true, true, true, true, 1},
        Case{2, false, false, false, false, false, 2}}) {
    SCOPED_TRACE(c.k);
    setKey(c.k);
    auto sea = visit<S08>(SEA, PAGE_8);
    ASSERT_TRUE(sea && sea->plan_klucz);
    // visit() has moved the page's children into the container, so the key on the sea floor is
    // looked up there. The panel holds another child of the same name.
    auto hidden = container->getChildByName("klucz");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->visible(), c.hiddenKeyShown);
    EXPECT_EQ(sea->plan_klucz->visible(), c.seaPanel);
    EXPECT_EQ(sea->plan_klucz->getChildByName("klucz")->visible(), c.seaPanelKey);
    EXPECT_DOUBLE_EQ(sea->plan_klucz->x(), panelX(*sea->plan_klucz));

    auto beach = visit<S06>(BEACH, PAGE_6);
    ASSERT_TRUE(beach && beach->klucz && beach->skrzynia);
    EXPECT_EQ(beach->plan_klucz->visible(), c.beachPanel);
    EXPECT_EQ(beach->klucz->visible(), c.beachKey);
    EXPECT_EQ(beach->klucz->id, 1);
    EXPECT_EQ(beach->skrzynia->currentFrame(), c.chestFrame);
    EXPECT_DOUBLE_EQ(beach->plan_klucz->x(), panelX(*beach->plan_klucz));
    EXPECT_EQ(count(OPENING), c.k == 2 ? 1 : 0) << "an open chest plays its sound on entry";
    sounds.clear();
  }
}

TEST_F(KeyAndChestTest, BeforeTheKeyIsFoundNothingOnTheBeachCanBeDragged) {
  auto beach = visit<S06>(BEACH, PAGE_6);
  // In state 0 the key sits unseen in the panel, so its origin still gives a place to press.
  const rt::Point at = onStage(*beach->klucz);
  driver.press(at.x, at.y);
  EXPECT_FALSE(beach->dragging());
  EXPECT_EQ(beach->klucz->parent(), beach->plan_klucz.get());
  driver.release(at.x, at.y);
  EXPECT_EQ(beach->skrzynia->currentFrame(), 1);
}

TEST_F(KeyAndChestTest, PressingTheHiddenKeyDropsItIntoThePanelForLaterVisits) {
  auto sea = visit<S08>(SEA, PAGE_8);
  auto hidden = container->getChild<CoreTapButton>("klucz");
  auto panelKey = sea->plan_klucz->getChildByName("klucz");
  const double restY = panelKey->y();

  // A release of a button of that name never counts, nor a press of another button.
  GameButtonEvent up(hidden.get(), GameButtonEvent::BUTTON_CLICKED, true, "up");
  // Right name, wrong phase; the event sent below has the right phase and the wrong name. Both go
  // out through dispatchEvent, so no pointer position plays a part.
  hidden->dispatchEvent(up);
  auto other = std::make_shared<CoreTapButton>();
  other->setName("muszla");
  container->addChild(other);
  GameButtonEvent down(other.get(), GameButtonEvent::BUTTON_CLICKED, true, "down");
  other->dispatchEvent(down);
  EXPECT_EQ(key(), 0);
  EXPECT_FALSE(panelKey->visible());

  const rt::Point at = onStage(*hidden);
  driver.tap(at.x, at.y);
  EXPECT_EQ(key(), 1);
  EXPECT_FALSE(hidden->visible());
  EXPECT_TRUE(panelKey->visible());
  EXPECT_LT(panelKey->alpha(), 0.01);
  // The drop starts 50 above the resting height cut to an integer: a rest at 61.6 would give 11 at
  // the start and 61 at the end.
  EXPECT_DOUBLE_EQ(panelKey->y(), static_cast<int>(restY) - 50);
  // Checked mid-way with loose bounds, then after 250 + 300 = 550, when the drop has ended.
  driver.runFor(250);
  EXPECT_GT(panelKey->alpha(), 0.3);
  EXPECT_LT(panelKey->alpha(), 1.0);
  driver.runFor(300);
  EXPECT_DOUBLE_EQ(panelKey->alpha(), 1.0);
  EXPECT_DOUBLE_EQ(panelKey->y(), static_cast<int>(restY));
  EXPECT_DOUBLE_EQ(panelKey->rotation(), 0.0);

  // The next visit: the hidden key is gone for good and takes no press.
  sea = visit<S08>(SEA, PAGE_8);
  // visit() built a new page and container, so the old pointer would still show the key of the
  // first visit.
  hidden = container->getChild<CoreTapButton>("klucz");
  EXPECT_FALSE(hidden->visible());
  // Shown by hand, so that being invisible is not what keeps the tap away.
  hidden->setVisible(true);
  driver.tap(at.x, at.y);
  EXPECT_EQ(key(), 1);
  EXPECT_TRUE(sea->plan_klucz->getChildByName("klucz")->visible());
}

TEST_F(KeyAndChestTest, AMissOutsideTheChestsDrawingPutsTheKeyBackHome) {
  setKey(1);
  auto beach = visit<S06>(BEACH, PAGE_6);
  const rt::Point home = *beach->klucz->slotAs<rt::Point>(S06::HOME_PROPERTY);
  // Inside the chest's bounding box (the lid is wider than the box) but on no drawing.
  const rt::Rectangle box = beach->skrzynia->getBounds(beach->skrzynia.get());
  // The bounds are in the chest's own coordinates, so the point is turned into a stage position. A
  // box at x -80, y -100 and 150 high gives (-78, 48), 2 inside the lower left corner.
  const rt::Point corner = onStage(*beach->skrzynia, {box.x + 2, box.y + box.height - 2});
  // false tests the bounding box, true the drawn shapes. Without both results the drop below would
  // not be the near miss this test is about.
  ASSERT_TRUE(beach->skrzynia->hitTestPoint(corner.x, corner.y, false));
  ASSERT_FALSE(beach->skrzynia->hitTestPoint(corner.x, corner.y, true));

  const rt::Point from = onStage(*beach->klucz);
  driver.press(from.x, from.y);
  EXPECT_TRUE(beach->dragging());
  EXPECT_EQ(beach->klucz->parent(), pageLayer.get()) << "lifted above the whole page";
  EXPECT_EQ(pageLayer->getChildIndex(beach->klucz.get()), pageLayer->numChildren() - 1);
  driver.move(300, 200);
  // The page layer sits at the stage's origin, so the key's own x and y equal the pointer's.
  EXPECT_DOUBLE_EQ(beach->klucz->x(), 300);
  EXPECT_DOUBLE_EQ(beach->klucz->y(), 200);
  driver.move(corner.x, corner.y);
  driver.release(corner.x, corner.y);

  EXPECT_FALSE(beach->dragging());
  EXPECT_EQ(beach->klucz->parent(), beach->plan_klucz.get());
  EXPECT_EQ(beach->plan_klucz->getChildIndex(beach->klucz.get()),
            beach->plan_klucz->numChildren() - 1);
  EXPECT_DOUBLE_EQ(beach->klucz->x(), home.x);
  EXPECT_DOUBLE_EQ(beach->klucz->y(), home.y);
  EXPECT_EQ(beach->skrzynia->currentFrame(), 1);
  EXPECT_EQ(key(), 1);
  EXPECT_EQ(count(OPENING), 0);
  driver.move(10, 10);
  EXPECT_DOUBLE_EQ(beach->klucz->x(), home.x) << "no longer follows the pointer";

  // At once draggable again.
  driver.press(from.x, from.y);
  EXPECT_TRUE(beach->dragging());
  driver.release(from.x, from.y);
  EXPECT_EQ(beach->klucz->parent(), beach->plan_klucz.get());
}

TEST_F(KeyAndChestTest, TheKeyOpensTheChestOnceAndGoesAway) {
  setKey(1);
  auto beach = visit<S06>(BEACH, PAGE_6);
  auto key06 = beach->klucz;
  auto panel = beach->plan_klucz;
  dragKeyTo(*beach, onStage(*beach->skrzynia));

  EXPECT_EQ(key(), 2);
  EXPECT_EQ(beach->skrzynia->currentFrame(), 2);
  EXPECT_EQ(count(OPENING), 1);
  EXPECT_FALSE(key06->enabled());
  auto s0 = beach->skrzynia->getChild<Star>("s0");
  ASSERT_TRUE(s0) << "the open chest holds star 0";
  EXPECT_EQ(s0->starID, 0);
  // At 130 the key is still shrinking and turning; at 130 + 150 = 280 it is off the tree and the
  // panel is hidden; at 580 the panel's slide has ended.
  driver.runFor(130);
  EXPECT_LT(key06->scaleX(), 1.0);
  EXPECT_GT(key06->rotation(), 0.0);
  const double panelStart = 904;
  EXPECT_GT(panel->x(), panelStart) << "the panel slides right";
  driver.runFor(150);
  EXPECT_FALSE(key06->visible());
  EXPECT_EQ(key06->parent(), nullptr);
  EXPECT_FALSE(panel->visible());
  EXPECT_TRUE(rt::Tween::isTweening(panel.get())) << "the panel slides on unseen";
  driver.runFor(300);
  EXPECT_DOUBLE_EQ(panel->x(), ScreenSize::scaledWidth);

  // The star in the chest can be found now.
  driver.frames(2);
  ASSERT_TRUE(s0->star());
  const rt::Point star = onStage(*s0);
  driver.tap(star.x, star.y);
  // The tap leads to STAR_SELECTED, which the fixture's listener passes on to starFound() with the
  // star's id, here 0.
  EXPECT_EQ((*StarsParam::stars())[0], 1);

  // Closing the page index over the page starts it again: the chest is open already.
  sounds.clear();
  // Unlike a fresh visit in state 2, a second start() of the same page stays silent.
  beach->start();
  EXPECT_EQ(count(OPENING), 0);
}

TEST_F(KeyAndChestTest, WithFingersTheFirstFingerDragsAndOneReleaseIsOneDrop) {
  InteractiveParams::setTouchEnabled(true);
  driver.setInputMode(rt::InputMode::Touch);
  setKey(1);
  auto beach = visit<S06>(BEACH, PAGE_6);
  const rt::Point from = onStage(*beach->klucz);
  driver.press(from.x, from.y, 3);
  ASSERT_TRUE(beach->dragging());
  driver.press(600, 100, 4);  // a second finger changes nothing
  driver.move(200, 150, 3);
  EXPECT_DOUBLE_EQ(beach->klucz->x(), 200);
  EXPECT_DOUBLE_EQ(beach->klucz->y(), 150);
  // This is a miss, so the key goes home while finger 4 is still down.
  driver.release(200, 150, 3);
  EXPECT_FALSE(beach->dragging());
  EXPECT_EQ(beach->klucz->parent(), beach->plan_klucz.get());
  driver.release(600, 100, 4);

  const rt::Point chest = onStage(*beach->skrzynia);
  driver.press(from.x, from.y, 5);
  driver.move(chest.x, chest.y, 5);
  driver.release(chest.x, chest.y, 5);
  EXPECT_EQ(key(), 2);
  EXPECT_EQ(count(OPENING), 1);
  InteractiveParams::setTouchEnabled(false);
}

TEST_F(KeyAndChestTest, LeavingTheBeachMidWayLeavesNothingOfTheKey) {
  setKey(1);
  auto beach = visit<S06>(BEACH, PAGE_6);
  auto key06 = beach->klucz;
  dragKeyTo(*beach, onStage(*beach->skrzynia));
  // Stops short of the key's disappearance, so its tweens are still running when the page goes.
  driver.runFor(100);
  leave();
  EXPECT_EQ(key06->parent(), nullptr);
  EXPECT_FALSE(rt::Tween::isTweening(key06.get()));
  EXPECT_EQ(pageLayer->numChildren(), 0);

  // A drag still running when the page goes (a second finger turned it).
  setKey(1);
  beach = visit<S06>(BEACH, PAGE_6);
  key06 = beach->klucz;
  const rt::Point from = onStage(*key06);
  driver.press(from.x, from.y);
  ASSERT_EQ(key06->parent(), pageLayer.get());
  // The pressed key hangs in the page layer, not in the container, so emptying the container does
  // not reach it; the page's dispose() has to take it off.
  leave();
  EXPECT_EQ(pageLayer->numChildren(), 0);
  driver.move(100, 100);
  driver.release(100, 100);
  EXPECT_EQ(key(), 1);
  EXPECT_FALSE(driver.stage().hasEventListener("mouseMove"));
}

}  // namespace
}  // namespace chest_test
