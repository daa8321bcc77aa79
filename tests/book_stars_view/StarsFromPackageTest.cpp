// The stars as the scenes package provides them: a page symbol placing a spot of class Star,
// the star artwork "TheStarButton" on the base StarButton, and "StarsBar" on the base
// NavigationStarsBar, all made through the class space.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TheStarButton.h"
#include "events/StarEvent.h"
#include "params/StarsParam.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageDefinition.h"
#include "tests/book_buttons/ButtonFixture.h"
#include "view/components/NavigationStarsBar.h"
#include "view/components/Star.h"

namespace {

rt::ChildDefinition square(double size) {
  rt::ChildDefinition c;
  c.kind = rt::ChildDefinition::Kind::Shape;
  rt::ShapePart part;
  part.fill = 0xFFFFCC00;
  part.commands = {{rt::PathCommand::Kind::MoveTo, {0, 0}},
                   {rt::PathCommand::Kind::LineTo, {size, 0}},
                   {rt::PathCommand::Kind::LineTo, {size, size}},
                   {rt::PathCommand::Kind::LineTo, {0, size}},
                   {rt::PathCommand::Kind::Close, {}}};
  c.shape.parts = {part};
  c.keys = {rt::KeyDefinition{}};
  return c;
}

rt::ChildDefinition symbolChild(const std::string& name, const std::string& cls, double x, double y,
                                int depth) {
  rt::ChildDefinition c;
  c.name = name;
  c.className = cls;
  c.depth = depth;
  rt::KeyDefinition k;
  k.x = x;
  k.y = y;
  c.keys = {k};
  return c;
}

std::shared_ptr<const rt::PackageDefinition> package() {
  auto p = std::make_shared<rt::PackageDefinition>();
  rt::SymbolDefinition star{"TheStarButton", "StarButton", {}};
  star.timeline.frameCount = 46;
  star.timeline.labels = {{"remove", 31}};
  rt::ChildDefinition body = square(40);
  body.lastFrame = 46;
  star.timeline.children = {body};
  p->symbols.push_back(star);

  rt::SymbolDefinition slot{"StarSlot", "MovieClip", {}};
  slot.timeline.frameCount = 6;
  slot.timeline.labels = {{"found", 6}};
  slot.timeline.scripts[1] = {rt::ScriptOp{}};  // stop
  slot.timeline.scripts[6] = {rt::ScriptOp{}};
  p->symbols.push_back(slot);

  rt::SymbolDefinition bar{"StarsBar", "NavigationStarsBar", {}};
  for (int i = 0; i < 4; ++i) {
    bar.timeline.children.push_back(symbolChild("s" + std::to_string(i), "StarSlot", i * 50, 0, i));
  }
  p->symbols.push_back(bar);

  rt::SymbolDefinition page{"TestPage", "MovieClip", {}};
  page.timeline.children = {symbolChild("s1", "Star", 200, 300, 0)};
  page.timeline.scripts[1] = {rt::ScriptOp{}};
  p->symbols.push_back(page);
  return p;
}

class StarsFromPackageTest : public buttons_test::ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    StarsParam::clear();
    StarsParam::allStars = {{0, 0, 0, 0}};
    StarsParam::starsFoundPerScreen = {0};
    space.registerClass("Star", [](auto) { return std::make_shared<Star>(); });
    space.registerClass("StarButton", [](std::shared_ptr<const rt::Timeline> tl) {
      return std::make_shared<StarButton>(std::move(tl));
    });
    space.registerClass("NavigationStarsBar", [](std::shared_ptr<const rt::Timeline> tl) {
      return std::make_shared<NavigationStarsBar>(std::move(tl));
    });
    space.addPackage(package());
    // What the page controller installs: the star artwork with the star class's own scripts.
    Star::starClass = [this]() -> std::shared_ptr<CoreTapButton> {
      return std::make_shared<TheStarButton>(space.timeline("TheStarButton"));
    };
    hub().addEventListener(StarEvent::STAR_SELECTED, [this](rt::Event& e) {
      const int id = static_cast<StarEvent&>(e).id;
      trace.push_back("starSelected " + std::to_string(id));
      if (StarsParam::starFound(id)) bar->found();
    });
  }
  void TearDown() override {
    Star::starClass = nullptr;
    ButtonFixture::TearDown();
    StarsParam::clear();
  }

  rt::ClassSpace space;
  std::shared_ptr<NavigationStarsBar> bar;
};

TEST_F(StarsFromPackageTest, ASpotOnAPackagedPageIsCollectedIntoTheBar) {
  auto page = space.createAs<rt::MovieClip>("TestPage");
  bar = space.createAs<NavigationStarsBar>("StarsBar");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(bar, nullptr);
  stage().addChild(page);
  stage().addChild(bar);
  bar->init();
  frames(2);

  auto spot = page->getChild<Star>("s1");
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->starID, 1);
  auto* button = dynamic_cast<TheStarButton*>(spot->star().get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->totalFrames(), 46);

  driver->tap(210, 310);
  EXPECT_EQ(trace, (buttons_test::Trace{"starSelected 1"}));
  EXPECT_EQ(bar->slot(0)->currentFrame(), 2);
  frames(16);
  EXPECT_EQ(spot->star(), nullptr);
  EXPECT_EQ(bar->slot(0)->currentFrame(), 6);
  EXPECT_EQ(bar->slot(1)->currentFrame(), 1);
}

}  // namespace
