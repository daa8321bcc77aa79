// The narration panel of the built scenes package, frame by frame: every narration in every
// language stays inside its bubble, with the expand button beside it on the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/render/Renderer.h"
#include "tests/support/BookGlobals.h"
#include "view/BookClassSpace.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/components/LectorClipCore.h"

namespace {

bool inside(const rt::Rectangle& inner, const rt::Rectangle& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(LectorFramesFromPackage, EveryNarrationInEveryLanguageStaysInsideItsBubble) {
  test_support::BookGlobals globals;
  const std::string package = std::string(BOOK_BINARY_DIR) + "/app/assets/all";
  if (!std::filesystem::is_regular_file(package)) GTEST_SKIP() << "assets not built";
  rt::Renderer::installHooks();
  rt::HeadlessDriver driver;
  BookClassSpace::registerBookClasses();
  BookClassSpace::packageReader()(package)();
  auto panel = std::dynamic_pointer_cast<LectorClipCore>(BookClassSpace::create("LectorClip"));
  ASSERT_NE(panel, nullptr);
  driver.stage().addChild(panel);
  const auto labels = panel->currentLabels();
  ASSERT_EQ(labels.size(), 46u * 5u);
  for (const auto& label : labels) {
    SCOPED_TRACE(label.name);
    panel->moveToFrame(label.name);
    ASSERT_GT(panel->numChildren(), 2);
    const rt::Rectangle bubble = panel->getChildAt(0)->getBounds(&driver.stage());
    const auto* text = dynamic_cast<const rt::TextField*>(panel->getChildAt(1).get());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(inside(text->getBounds(&driver.stage()), bubble));
    const rt::Rectangle button = panel->expandButton()->getBounds(&driver.stage());
    EXPECT_GE(button.x, bubble.x + bubble.width - 1);
    EXPECT_LE(button.x + button.width, 1024);
    EXPECT_TRUE(inside(button, {0, 0, 1024, 768}));
  }
  driver.stage().removeChild(panel.get());
}

}  // namespace
