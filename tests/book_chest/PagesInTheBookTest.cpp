// Pages 6 and 8 as the book builds them: the built scenes package in the book's class space, the
// shipped page records (parallax planes, extra assets) and the page controller, from the first
// visit to the key used on the chest.

#include <memory>
#include <string>
#include <vector>

#include "params/GameStates.h"
#include "tests/book_pages/BuiltBookFixture.h"
#include "view/buttons/CoreTapButton.h"
#include "view/screens/screen_08/S08_Bubble.h"

namespace pages {
namespace {

using PagesInTheBook = BuiltBookPageTest;

TEST_F(PagesInTheBook, TheKeyFoundOnTheSeaFloorOpensTheChestOnTheBeach) {
  build(8);
  ASSERT_TRUE(ready);
  controller->start();
  auto& box = *controller->screenContainer();
  auto hidden = box.getChild<CoreTapButton>("klucz");
  // Kept beyond the next build, so that the test can look whether page 8 emptied it.
  auto banki = box.getChild<rt::DisplayObjectContainer>("plan_banki");
  ASSERT_TRUE(hidden && banki);
  // Long enough for one bubble and too short for a second: the count must be exactly 1.
  driver.runFor(1300);
  ASSERT_EQ(banki->numChildren(), 1) << "the first bubble, made from the package's symbol";
  auto bubble = std::dynamic_pointer_cast<S08_Bubble>(banki->getChildAt(0));
  ASSERT_TRUE(bubble);
  EXPECT_TRUE(bubble->bubble()) << "its drawn bubble";
  const rt::Point at = hidden->localToGlobal({0, 0});
  driver.tap(at.x, at.y);
  EXPECT_EQ(GameStates::getGlobalStateInt(GameStates::GLOBAL_STATE_KLUCZ), 1);

  // The state set by the tap is kept in GameStates across the build, which is why page 6 shows the
  // key in its panel.
  build(6);
  ASSERT_TRUE(ready);
  EXPECT_EQ(banki->numChildren(), 0) << "the sea floor left nothing behind";
  controller->start();
  // Asked for again after the build, rather than reusing the reference taken for page 8.
  auto& beach = *controller->screenContainer();
  auto mist = beach.getChild<rt::DisplayObjectContainer>("mgla_nad_woda_9");
  ASSERT_TRUE(mist);
  auto clouds = mist->getChild<ExternalClip>("ex_chmury");
  ASSERT_TRUE(clouds);
  EXPECT_TRUE(clouds->child()) << "the page record's extra asset fills the placeholder";
  auto panel = beach.getChild<rt::DisplayObjectContainer>("plan_klucz");
  auto pier = beach.getChild<rt::DisplayObjectContainer>("plan_pomost");
  ASSERT_TRUE(panel && pier);
  auto key = panel->getChild<CoreTapButton>("klucz");
  auto chest = pier->getChild<rt::MovieClip>("skrzynia");
  ASSERT_TRUE(key && chest);
  EXPECT_TRUE(key->visible());
  // Both positions are read before the press, since the key leaves its panel once it is dragged.
  const rt::Point from = key->localToGlobal({0, 0});
  const rt::Point to = chest->localToGlobal({0, 0});
  driver.press(from.x, from.y);
  driver.move(to.x, to.y);
  driver.release(to.x, to.y);
  EXPECT_EQ(GameStates::getGlobalStateInt(GameStates::GLOBAL_STATE_KLUCZ), 2);
  EXPECT_EQ(chest->currentFrame(), 2);
  // Leaves time for the panel to slide away and be hidden. The star is there because the chest
  // holds it on its second frame.
  driver.runFor(600);
  EXPECT_FALSE(panel->visible());
  EXPECT_TRUE(chest->getChildByName("s0"));
}

}  // namespace
}  // namespace pages
