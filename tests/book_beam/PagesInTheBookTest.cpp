// Pages 12, 13 and 22 as the book builds them: the built scenes package in the book's class
// space, the shipped page records and sounds, and the page controller.

#include <memory>
#include <string>
#include <vector>

#include "tests/book_pages/BuiltBookFixture.h"
#include "view/buttons/ClickAndHold.h"
#include "view/buttons/CoreButton.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/TwoFrameButton.h"

namespace pages {
namespace {

class BeamPagesInTheBook : public BuiltBookPageTest {
 protected:
  void SetUp() override {
    BuiltBookPageTest::SetUp();
    // The sound system of the shipped sound groups.
    GameModel& model = GameModel::getInstance();
    model.soundController = std::make_shared<SoundController>(GameDispatcher::getInstance(), model);
    model.soundController->setLectorHooks(model.lectorController.get());
  }

  void tapAt(const rt::DisplayObject& object) {
    const rt::Point at = object.localToGlobal({0, 0});
    driver.tap(at.x, at.y);
  }
};

TEST_F(BeamPagesInTheBook, TheSwitchLightsTheRoomAndTheBeamHums) {
  build(12, 200);
  ASSERT_TRUE(ready);
  controller->start();
  auto& room = *controller->screenContainer();
  auto jama = room.getChild<rt::DisplayObjectContainer>("plan_jama");
  auto holder = room.getChild<rt::DisplayObjectContainer>("plan_zarowka");
  ASSERT_TRUE(jama && holder);
  auto lightSwitch = jama->getChild<TwoFrameButton>("wlacznik_btn");
  auto bulb = holder->getChild<rt::MovieClip>("zarowka");
  ASSERT_TRUE(lightSwitch && bulb);
  EXPECT_EQ(bulb->currentFrame(), 1);
  tapAt(*lightSwitch);
  driver.frames(2);  // the sound starts once its file has loaded
  EXPECT_EQ(bulb->currentFrame(), 2);
  EXPECT_EQ(plays("m12_swiatlo_wlacznik_2st"), 1);

  build(13);
  ASSERT_TRUE(ready);
  controller->start();
  auto& field = *controller->screenContainer();
  auto ufo = field.getChild<ClickAndHold>("plan_statek");
  auto beam = field.getChild<rt::MovieClip>("plan_laser");
  ASSERT_TRUE(ufo && beam);
  EXPECT_FALSE(beam->visible());
  const rt::Point at = ufo->localToGlobal({0, 0});
  driver.press(at.x, at.y);
  driver.frames(5);
  EXPECT_TRUE(beam->visible());
  EXPECT_EQ(plays("m13_ufo_loop"), 1) << "the hum is the one sound heard";
  EXPECT_EQ(plays("05_promien_drumela_3"), 0);
  driver.release(at.x, at.y);
  EXPECT_FALSE(beam->visible());
}

TEST_F(BeamPagesInTheBook, TheGalleryFollowsTheTiltAndOpensWithTheLastStar) {
  build(22);
  ASSERT_TRUE(ready);
  controller->start();
  EXPECT_EQ(GameModel::getInstance().config()->currentScreen()->layersCount, 2)
      << "the gallery and its cover follow the tilt";
  auto cover = controller->screenContainer()->getChildByName("plan_mis");
  ASSERT_TRUE(cover);
  EXPECT_TRUE(cover->visible());

  for (int slot = 0; slot < 23; ++slot) {
    StarsParam::currentID = slot;
    for (int star = 0; star < 4; ++star) StarsParam::starFound(star);
  }
  build(22);
  ASSERT_TRUE(ready);
  controller->start();
  auto& page = *controller->screenContainer();
  EXPECT_FALSE(page.getChildByName("plan_mis")->visible());
  auto gallery = page.getChild<rt::DisplayObjectContainer>("plan_obrazy");
  ASSERT_TRUE(gallery);
  auto first = gallery->getChild<MultiFrameButton>("s22_obrazek1");
  ASSERT_TRUE(first);
  tapAt(*first);
  EXPECT_EQ(gallery->getChildIndex(first.get()), gallery->numChildren() - 1);
  EXPECT_EQ(first->step(), 2);
}

}  // namespace
}  // namespace pages

namespace pages {
namespace {

void collectProps(const rt::DisplayObjectContainer& c,
                  std::vector<std::shared_ptr<CoreButton>>& out) {
  for (const auto& child : c.children()) {
    if (auto b = std::dynamic_pointer_cast<CoreButton>(child)) {
      out.push_back(b);
    } else if (auto* inner = child->asContainer()) {
      collectProps(*inner, out);
    }
  }
}

// With the book's star spots, planes and narration panel in place, no prop or star lies under
// anything: the room, the beam, the street and the gallery with their stars still to find, and the
// gallery open once they are all found. On the kitchen, the sweet forest, the bedroom and the sea
// of sweets, where every prop has a place of its own, a press anywhere well inside a prop's touch
// area reaches that prop too: no neighbour, star or plane reaches into it.
TEST_F(BeamPagesInTheBook, EveryPropTakesThePressAtItsCentre) {
  auto check = [this](int index, bool skipPictures, bool wholeArea) {
    SCOPED_TRACE(index);
    build(index, 200);
    ASSERT_TRUE(ready);
    controller->start();
    std::vector<std::shared_ptr<CoreButton>> props;
    collectProps(*controller->screenContainer(), props);
    EXPECT_GT(props.size(), 10u);
    for (const auto& prop : props) {
      if (prop->parent() && prop->parent()->name() == "plan_obrazy" && skipPictures) continue;
      std::vector<rt::Point> points{prop->localToGlobal({0, 0})};
      auto area = prop->getChild<rt::DisplayObject>("area");  // the stars have none
      if (wholeArea && area) {
        const rt::Rectangle r = area->getBounds(&driver.stage());
        const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        const double dx = r.width * 0.42, dy = r.height * 0.42;
        points.insert(points.end(), {{cx - dx, cy}, {cx + dx, cy}, {cx, cy - dy}, {cx, cy + dy}});
      }
      for (const rt::Point& at : points) {
        auto* target = driver.stage().hitTarget(at);
        EXPECT_EQ(target, prop.get())
            << prop->name() << " at " << at.x << "," << at.y << " lies under "
            << (target ? target->name() : std::string("nothing"));
      }
    }
  };
  for (int index : {12, 13, 21, 22}) check(index, true, false);
  for (int index : {3, 18, 19, 20}) check(index, true, true);
  for (int slot = 0; slot < 23; ++slot) {
    StarsParam::currentID = slot;
    for (int star = 0; star < 4; ++star) StarsParam::starFound(star);
  }
  check(22, false, false);
}

}  // namespace
}  // namespace pages
