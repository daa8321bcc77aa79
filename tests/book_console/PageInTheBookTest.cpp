// The spaceship page as the book builds it: the built scenes package in the book's class space,
// the shipped page record with its star field and the page controller.

#include <memory>
#include <string>

#include "tests/book_pages/BuiltBookFixture.h"
#include "view/screens/screen_07/S07.h"

namespace pages {
namespace {

using SpaceshipInTheBook = BuiltBookPageTest;

TEST_F(SpaceshipInTheBook, ThePageConstructorFindsTheStarFieldInItsPlaceholder) {
  // What the page holds when its constructor has run, before any child reaches the stage.
  std::shared_ptr<rt::DisplayObject> field;
  bool fieldPlaying = true;
  int fieldFrame = 0;
  ScreenController::classFactory = [&](const std::string& name) {
    auto made = BookClassSpace::create(name);
    if (auto page = std::dynamic_pointer_cast<S07>(made); page && page->plan_gwiazdy_kosmos) {
      auto placeholder = page->plan_gwiazdy_kosmos->getChild<ExternalClip>("ex_gwiazdy");
      field = placeholder ? placeholder->child() : nullptr;
      if (auto* clip = dynamic_cast<rt::MovieClip*>(field.get())) {
        fieldPlaying = clip->isPlaying();
        fieldFrame = clip->currentFrame();
      }
      EXPECT_FALSE(page->plan_gwiazdy_kosmos->stage());
    }
    return made;
  };
  build(7);
  ASSERT_TRUE(ready);
  ASSERT_TRUE(field) << "the placeholder took the page's star field while it was built";
  EXPECT_EQ(field, controller->getExternalContent("gwiazdy"));
  EXPECT_EQ(fieldFrame, 1);
  EXPECT_FALSE(fieldPlaying) << "the page set the field to the lever's first speed";

  auto* shown = dynamic_cast<rt::MovieClip*>(field.get());
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->stage()) << "the same field is on the screen";
  EXPECT_EQ(shown->currentFrame(), 1);
  EXPECT_FALSE(shown->isPlaying());
}

}  // namespace
}  // namespace pages
