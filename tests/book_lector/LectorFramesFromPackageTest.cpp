// The narration panel of the built scenes package, frame by frame: every narration in every
// language stays inside its bubble in glyphs of its script, with the expand button beside it on
// the screen, and nothing of the bubble's drawing runs across where its text is written.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextPainter.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/TestDisplay.h"
#include "view/BookClassSpace.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/components/LectorClipCore.h"

namespace {

// Shared edges count as inside: a text ending at x 100 fits a bubble ending at 100, but one ending
// at 101 does not.
bool inside(const rt::Rectangle& inner, const rt::Rectangle& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

class LectorFramesFromPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string package = std::string(BOOK_BINARY_DIR) + "/app/assets/all";
    if (!std::filesystem::is_regular_file(package)) GTEST_SKIP() << "assets not built";
    rt::Renderer::installHooks();
    driver = std::make_unique<rt::HeadlessDriver>();
    BookClassSpace::registerBookClasses();
    BookClassSpace::packageReader()(package)();
    panel = std::dynamic_pointer_cast<LectorClipCore>(BookClassSpace::create("LectorClip"));
    ASSERT_NE(panel, nullptr);
    driver->stage().addChild(panel);
  }
  void TearDown() override {
    if (panel) driver->stage().removeChild(panel.get());
  }

  test_support::BookGlobals globals;
  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<LectorClipCore> panel;
};

TEST_F(LectorFramesFromPackage, EveryNarrationInEveryLanguageStaysInsideItsBubble) {
  rt::HeadlessDriver& driver = *this->driver;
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
    EXPECT_EQ(rt::TextPainter::shared().unknownGlyphs(text->text(), rt::textStyleOf(*text)), 0)
        << "characters drawn as boxes in \"" << text->text() << "\"";
    const rt::Rectangle button = panel->expandButton()->getBounds(&driver.stage());
    EXPECT_GE(button.x, bubble.x + bubble.width - 1);
    EXPECT_LE(button.x + button.width, 1024);
    EXPECT_TRUE(inside(button, {0, 0, 1024, 768}));
  }
}

// The panel drawn without its text: where the text goes, the bubble is one plain colour, so no
// edge of its drawing (a lid, an outline) strikes through a line of the narration.
TEST_F(LectorFramesFromPackage, NothingOfTheBubbleIsDrawnAcrossItsText) {
  rt::Renderer renderer(1024, 768);
  for (const char* label : {"s00", "s00_ch", "s01", "s01_ru", "sc00_es", "s22_en"}) {
    SCOPED_TRACE(label);
    panel->moveToFrame(label);
    ASSERT_GT(panel->numChildren(), 2);
    auto text = panel->getChildAt(1);
    const rt::Rectangle box = text->getBounds(&driver->stage());
    text->setVisible(false);
    renderer.render(driver->stage());
    text->setVisible(true);
    const std::uint32_t plain = renderer.pixel(int(box.x + box.width / 2), int(box.y + 1));
    int crossed = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y) {
      for (int x = int(box.x); x < int(box.x + box.width); ++x) {
        if (test_support::visiblyApart(renderer.pixel(x, y), plain)) ++crossed;
      }
    }
    EXPECT_EQ(crossed, 0) << "pixels of the bubble's drawing under its text " << box.x << ", "
                          << box.y << ", " << box.width << " x " << box.height;
  }
}

}  // namespace
