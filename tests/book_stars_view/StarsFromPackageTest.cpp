// The stars of a page as the book builds it: the built scenes package in the book's class
// space, the shipped page records and the page controller, which installs the star class.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TheStarButton.h"
#include "events/StarEvent.h"
#include "params/StarsParam.h"
#include "tests/book_pages/BuiltBookFixture.h"
#include "view/components/NavigationStarsBar.h"
#include "view/components/Star.h"

namespace pages {
namespace {

using StarsOnABuiltPage = BuiltBookPageTest;

// The page's star spots, at any depth (the artists place them on the planes), in tree order.
void collectSpots(const rt::DisplayObjectContainer& c, std::vector<std::shared_ptr<Star>>& out) {
  for (int i = 0; i < c.numChildren(); ++i) {
    auto child = c.getChildAt(i);
    if (auto spot = std::dynamic_pointer_cast<Star>(child)) {
      out.push_back(spot);
    } else if (auto* inner = child->asContainer()) {
      collectSpots(*inner, out);
    }
  }
}

TEST_F(StarsOnABuiltPage, UnfoundStarsIdleAndAFoundOneLeavesThePageWithinItsAnimation) {
  build(5, 200);
  ASSERT_TRUE(ready);
  controller->start();
  std::vector<std::shared_ptr<Star>> spots;
  collectSpots(*controller->screenContainer(), spots);
  ASSERT_EQ(spots.size(), 4u);
  for (const auto& spot : spots) {
    ASSERT_NE(dynamic_cast<TheStarButton*>(spot->star().get()), nullptr) << spot->name();
  }

  int highest = 0;
  for (int f = 0; f < 70; ++f) {
    driver.frame();
    for (const auto& s : spots) highest = std::max(highest, s->star()->currentFrame());
  }
  EXPECT_LT(highest, TheStarButton::IDLE_LAST_FRAME);

  const size_t found = 1;
  const int id = spots[found]->starID;
  const rt::Rectangle at = spots[found]->star()->getBounds(&driver.stage());
  driver.tap(at.x + at.width / 2, at.y + at.height / 2);
  EXPECT_EQ(StarsParam::allStars[5][static_cast<size_t>(id)], 1);
  driver.frames(TheStarButton::REMOVED_FRAME - 31 + 1);
  EXPECT_EQ(spots[found]->star(), nullptr);
  EXPECT_EQ(spots[found]->numChildren(), 0);
  ASSERT_NE(controller->starsBar(), nullptr);
  driver.frames(30);
  EXPECT_EQ(controller->starsBar()->slot(0)->currentLabel(), "found");
  EXPECT_NE(spots[found == 0 ? 1 : 0]->star(), nullptr);
}

}  // namespace
}  // namespace pages
