// What the book draws as it goes, frame by frame, against every frame drawn in full: the frames
// that are not drawn again and the rows drawn again alone show the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "ZorpAndNibbetMobileAndroid.h"
#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "app/ProgramOptions.h"
#include "runtime/display/Stage.h"
#include "runtime/media/RenderSurface.h"
#include "runtime/media/Renderer.h"

namespace {

namespace fs = std::filesystem;

bool samePixels(const rt::RenderSurface& a, const rt::RenderSurface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  a.flush();
  b.flush();
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = a.data() + y * a.strideWords();
    if (!std::equal(ra, ra + a.width(), b.data() + y * b.strideWords())) return false;
  }
  return true;
}

TEST(DrawnFramesTest, TheFirstPagesWithTapsAndTurnsLookAsThoughDrawnInFull) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  const fs::path storage = fs::path(BOOK_BINARY_DIR) / "test-scratch" / "drawn-frames";
  fs::remove_all(storage);
  ProgramOptions options;
  options.headless = true;
  options.appDir = app.string();
  options.storage = storage.string();
  options.settings = (fs::path(BOOK_SOURCE_DIR) / "content/settings.example").string();
  options.language = "en";
  ASSERT_EQ(BookProgram::setUp(options, std::string(BOOK_BINARY_DIR) + "/zorp-and-nibbet"), 0);
  HeadlessBook book(1024, 768, [](std::string_view) {});
  rt::Renderer whole(1024, 768);
  whole.setIncremental(false);
  long frames = 0, skipped = 0, different = 0, firstDifferent = -1;
  book.onFrame = [&](double) {
    ++frames;
    const rt::Renderer& drawn = book.renderer();
    if (!drawn.frameChanged()) ++skipped;
    whole.render(book.stage());
    if (!samePixels(drawn.surface(), whole.surface())) {
      if (firstDifferent < 0) firstDifferent = frames;
      ++different;
    }
  };
  book.start();
  auto idle = [&] { return book.onPage(); };
  auto shown = [&] { return book.cutsceneShown(); };
  ASSERT_TRUE(book.runUntil(idle, 3000, 20));
  for (int page = 0; page < 3; ++page) {
    for (const auto& [x, y] : {std::pair{200, 300}, {512, 420}, {820, 300}, {300, 560}}) {
      book.tap(x, y);
      for (int i = 0; i < 10; ++i) book.frame();
    }
    if (page == 0) {
      book.tap(512, 690);
    } else {
      book.tap(974, 718);
    }
    ASSERT_TRUE(book.runUntil(shown, 900, 10)) << "page " << page;
    book.tap(974, 718);
    ASSERT_TRUE(book.runUntil(idle, 900, 20)) << "page " << page;
  }
  EXPECT_EQ(different, 0) << "of " << frames << " frames, the first at " << firstDifferent;
  // The shortcut was taken: a page at rest is not drawn again.
  EXPECT_GT(skipped, frames / 10) << "of " << frames;
  book.onFrame = nullptr;
}

}  // namespace
