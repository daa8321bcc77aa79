// Star spots with the star that the page controller installs (the built scenes package's star
// artwork in the book's class space), and the stars bar on a timeline written here, driven
// headless: the spot's rules for showing its star, the single report of a find, the
// disappearing animation, the reset, and the bar's slots.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TheStarButton.h"
#include "control/ScreenController.h"
#include "events/StarEvent.h"
#include "params/StarsParam.h"
#include "runtime/display/Sprite.h"
#include "tests/book_buttons/ButtonFixture.h"
#include "view/BookClassSpace.h"
#include "view/components/NavigationStarsBar.h"
#include "view/components/Star.h"

namespace {

using buttons_test::TimelineBuilder;

// A slot of the bar: frame 1 empty, the finding animation from 2, "found" on frame 6.
std::shared_ptr<const rt::Timeline> slotArt() {
  return TimelineBuilder(6).label("found", 6).stopAt(1).stopAt(6).build();
}

std::shared_ptr<const rt::Timeline> barArt() {
  TimelineBuilder bar(1);
  auto t = std::const_pointer_cast<rt::Timeline>(bar.build());
  for (int i = 0; i < 4; ++i) {
    rt::ChildPlacement p;
    p.name = "s" + std::to_string(i);
    p.depth = i;
    p.factory = [] { return std::make_shared<rt::MovieClip>(slotArt()); };
    t->children.push_back(std::move(p));
  }
  return t;
}

class StarSpotTest : public buttons_test::ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    StarsParam::allStars = {{0, 0, 0, 0}};
    StarsParam::starsFoundPerScreen = {0};
    made = 0;
    BookClassSpace::registerBookClasses();
    BookClassSpace::packageReader()(std::string(BOOK_BINARY_DIR) + "/app/assets/all")();
    ScreenController::classFactory = [](const std::string& name) {
      return BookClassSpace::create(name);
    };
    controller = std::make_unique<ScreenController>(hub());
    // The page controller's star class, counted.
    Star::starClass = [this, installed = Star::starClass]() -> std::shared_ptr<CoreTapButton> {
      ++made;
      return installed();
    };
    page = std::make_shared<rt::Sprite>();
    stage().addChild(page);
    // The page controller records the find; the trace shows the report.
    hub().addEventListener(StarEvent::STAR_SELECTED, [this](rt::Event& e) {
      trace.push_back("starSelected " + std::to_string(static_cast<StarEvent&>(e).id));
    });
    traceButtonEvents();
  }
  void TearDown() override {
    page.reset();
    controller.reset();
    ButtonFixture::TearDown();
  }

  // A spot as the artists place it: named, with its marker, at x on the page.
  std::shared_ptr<Star> spot(const std::string& name, double x = 100, int number = -1) {
    auto s = std::make_shared<Star>(number);
    s->setName(name);
    s->addChild(std::make_shared<rt::Sprite>())->setName("tmp");
    s->setX(x);
    s->setY(100);
    page->addChild(s);
    return s;
  }
  void resetStars() {
    for (auto& flags : StarsParam::allStars) std::fill(flags.begin(), flags.end(), 0);
    StarEvent reset(StarEvent::RESET_STARS);
    hub().dispatchEvent(reset);
  }
  TheStarButton* button(const Star& s) { return dynamic_cast<TheStarButton*>(s.star().get()); }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), line));
  }

  std::unique_ptr<ScreenController> controller;
  std::shared_ptr<rt::Sprite> page;
  int made = 0;
};

TEST_F(StarSpotTest, ASpotShowsItsStarUnlessFoundBefore) {
  StarsParam::allStars = {{0, 0, 1, 0}};
  struct Case {
    const char* name;
    int number;
    int expectedID;
    bool shown;
  } cases[] = {
      {"s2", -1, 2, false}, {"s1", -1, 1, true},   {"s0", -1, 0, true},
      {"code", 0, 0, true}, {"code", 2, 2, false}, {"sX", -1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.number));
    auto s = spot(c.name, 100, c.number);
    EXPECT_EQ(s->starID, c.expectedID);
    EXPECT_EQ(s->visible(), c.shown);
    EXPECT_EQ(s->star() != nullptr, c.shown);
    // The marker goes when the button comes.
    EXPECT_EQ(s->getChildByName("tmp") == nullptr, c.shown);
    page->removeChild(s.get());
  }
}

TEST_F(StarSpotTest, WithoutAFlagListOrAStarClassNothingCountsOrShows) {
  StarsParam::currentID = 5;  // no such page slot: nothing counts as found
  auto shown = spot("s2");
  EXPECT_TRUE(shown->visible());
  EXPECT_NE(shown->star(), nullptr);

  Star::starClass = nullptr;
  auto bare = spot("s1", 300);
  EXPECT_EQ(bare->star(), nullptr);
  EXPECT_NE(bare->getChildByName("tmp"), nullptr);
  driver->tap(310, 110);
  EXPECT_EQ(count("starSelected 1"), 0);
}

TEST_F(StarSpotTest, TheStarIdlesOnFramesOneToThirty) {
  auto s = spot("s0");
  ASSERT_NE(button(*s), nullptr);
  int highest = 0;
  for (int i = 0; i < 70; ++i) {
    frames(1);
    highest = std::max(highest, button(*s)->currentFrame());
  }
  // Frame 30's script sends the star back to frame 1 before frame 30 is ever shown.
  EXPECT_EQ(highest, 29);
}

TEST_F(StarSpotTest, AStarFoundTwiceIsReportedOnceAndThenTheSpotIsEmpty) {
  auto s = spot("s3");
  // Something behind the star that would take the press.
  int behind = 0;
  page->addEventListener(InteractiveParams::DOWN, [&behind](rt::Event&) { ++behind; });
  frames(2);
  driver->tap(110, 110);
  EXPECT_EQ(count("starSelected 3"), 1);
  EXPECT_EQ(button(*s)->currentFrame(), 31);
  frames(3);
  // A second press during the disappearing animation: only the button event.
  driver->tap(110, 110);
  EXPECT_EQ(count("starSelected 3"), 1);
  EXPECT_EQ(count("event down"), 2);
  EXPECT_EQ(behind, 0);

  std::weak_ptr<CoreTapButton> gone = s->star();
  frames(15);  // to frame 46
  EXPECT_EQ(s->star(), nullptr);
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(s->visible());
  EXPECT_EQ(s->numChildren(), 0);
  driver->tap(110, 110);
  EXPECT_EQ(count("starSelected 3"), 1);
}

TEST_F(StarSpotTest, ADummyShowsItsStarAndIgnoresEveryPress) {
  auto s = spot("s1_dummy");
  EXPECT_TRUE(s->isDummy());
  ASSERT_NE(s->star(), nullptr);
  frames(2);
  driver->tap(110, 110);
  frames(20);
  EXPECT_EQ(count("starSelected 1"), 0);
  EXPECT_NE(s->star(), nullptr);
  EXPECT_LT(button(*s)->currentFrame(), 31);
}

TEST_F(StarSpotTest, ResetStarsShowsEverySpotAgainAlsoTheCollectedOnes) {
  StarsParam::allStars = {{1, 0, 0, 0}};
  auto foundBefore = spot("s0", 100);
  auto collected = spot("s1", 300);
  auto disappearing = spot("s2", 500);
  ASSERT_FALSE(foundBefore->visible());
  frames(2);
  driver->tap(310, 110);
  frames(20);  // s1 has gone
  driver->tap(510, 110);
  frames(3);  // s2 is still disappearing
  ASSERT_EQ(collected->star(), nullptr);
  ASSERT_NE(disappearing->star(), nullptr);
  const int before = made;

  resetStars();
  for (const auto& s : {foundBefore, collected, disappearing}) {
    SCOPED_TRACE(s->name());
    EXPECT_TRUE(s->visible());
    ASSERT_NE(s->star(), nullptr);
    EXPECT_LT(button(*s)->currentFrame(), 31);
  }
  EXPECT_EQ(made, before + 3);
  trace.clear();
  frames(2);
  for (double x : {110.0, 310.0, 510.0}) driver->tap(x, 110);
  EXPECT_EQ(trace, (buttons_test::Trace{"starSelected 0", "event down", "event up",
                                        "starSelected 1", "event down", "event up",
                                        "starSelected 2", "event down", "event up"}));
}

TEST_F(StarSpotTest, ASpotTakenOffTheTreeStaysEmptyForGood) {
  auto s = spot("s0");
  std::weak_ptr<CoreTapButton> shown = s->star();
  page->removeChild(s.get());
  EXPECT_EQ(s->star(), nullptr);
  EXPECT_TRUE(shown.expired());
  page->addChild(s);
  resetStars();
  EXPECT_EQ(s->star(), nullptr);
  EXPECT_EQ(made, 1);
}

class StarsBarTest : public StarSpotTest {
 protected:
  std::vector<int> frameOfSlots() const {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(bar->slot(i)->currentFrame());
    return out;
  }
  std::shared_ptr<NavigationStarsBar> bar = std::make_shared<NavigationStarsBar>(barArt());
};

TEST_F(StarsBarTest, InitShowsTheFindsAndANewFindAnimatesTheNextSlot) {
  stage().addChild(bar);
  StarsParam::allStars = {{1, 0, 1, 0}};
  bar->init();
  EXPECT_EQ(frameOfSlots(), (std::vector<int>{6, 6, 1, 1}));

  StarsParam::allStars[0][3] = 1;
  bar->found();
  EXPECT_EQ(frameOfSlots(), (std::vector<int>{6, 6, 2, 1}));
  frames(8);
  EXPECT_EQ(frameOfSlots(), (std::vector<int>{6, 6, 6, 1}));

  // After a reset of the stars.
  StarsParam::allStars = {{0, 0, 0, 0}};
  bar->init();
  EXPECT_EQ(frameOfSlots(), (std::vector<int>{1, 1, 1, 1}));
  bar->found();  // a count of 0 names no slot
  EXPECT_EQ(frameOfSlots(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(StarsBarTest, ACountAboveFourShowsNothingMore) {
  StarsParam::allStars = {{1, 1, 1, 1, 1}};
  bar->init();
  bar->found();
  EXPECT_EQ(frameOfSlots(), (std::vector<int>{6, 6, 6, 6}));
}

}  // namespace
