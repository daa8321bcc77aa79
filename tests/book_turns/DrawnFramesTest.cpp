// What the book draws as it goes, frame by frame, against every frame drawn in full: the frames
// that are not drawn again and the rows drawn again alone show the same pixels; with the parts
// that only move copied from pictures of their own at whole pixels, they show them at most half
// a pixel away.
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
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Renderer.h"
#include "tests/support/BookOptions.h"

namespace {

namespace fs = std::filesystem;

// The pixels of `drawn` that differ from those of `whole`. With `nearby` a pixel counts only when
// a channel lies outside what the pixels around it in `whole` hold (give or take two levels, for
// blending in another order), which is what shifting by up to half a pixel can do; nor do the
// picture's outermost pixels count, where a drawing that reaches past the picture is edged
// otherwise when drawn in a larger picture.
long differentPixels(const rt::RenderSurface& drawn, const rt::RenderSurface& whole, bool nearby) {
  if (drawn.width() != whole.width() || drawn.height() != whole.height()) return -1;
  drawn.flush();
  whole.flush();
  const int w = whole.width(), h = whole.height();
  auto at = [&](int x, int y) { return whole.data()[y * whole.strideWords() + x]; };
  long different = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = drawn.data() + y * drawn.strideWords();
    if (std::equal(row, row + w, whole.data() + y * whole.strideWords())) continue;
    for (int x = 0; x < w; ++x) {
      if (row[x] == at(x, y)) continue;
      if (!nearby) {
        ++different;
        continue;
      }
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) continue;
      for (int shift = 0; shift < 32; shift += 8) {
        int lo = 255, hi = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int v = int(at(x + dx, y + dy) >> shift) & 0xFF;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
          }
        }
        const int v = int(row[x] >> shift) & 0xFF;
        if (v < lo - 2 || v > hi + 2) {
          ++different;
          break;
        }
      }
    }
  }
  return different;
}

class DrawnFramesTest : public ::testing::TestWithParam<bool> {};

TEST_P(DrawnFramesTest, TheFirstPagesWithTapsAndTurnsLookAsThoughDrawnInFull) {
  const bool layers = GetParam();
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  const fs::path storage = fs::path(BOOK_BINARY_DIR) / "test-scratch" /
                           (layers ? "drawn-frames-copied" : "drawn-frames-exact");
  fs::remove_all(storage);
  ASSERT_EQ(
      BookProgram::setUp(test_support::headlessBook(app, storage), test_support::bookProgram()), 0);
  HeadlessBook book(1024, 768, [](std::string_view) {});
  book.renderer().setLayers(layers);
  rt::Renderer whole(1024, 768);
  whole.setIncremental(false);
  // Where two layers round apart, a pixel between their edges may mix what neither shows
  // nearby: a few such pixels in a frame, where a part drawn in the wrong place or not at all
  // shows as hundreds.
  const long allowed = layers ? 1024 * 768 / 2000 : 0;
  long frames = 0, skipped = 0, different = 0, firstDifferent = -1, layered = 0, most = 0;
  book.onFrame = [&](double) {
    ++frames;
    const rt::Renderer& drawn = book.renderer();
    if (!drawn.frameChanged()) ++skipped;
    if (drawn.layers() > 0) ++layered;
    whole.render(book.stage());
    const long pixels = differentPixels(drawn.surface(), whole.surface(), layers);
    most = std::max(most, pixels);
    if (pixels < 0 || pixels > allowed) {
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
  EXPECT_EQ(different, 0) << "of " << frames << " frames, the first at " << firstDifferent
                          << "; at most " << most << " pixels in a frame";
  // The shortcuts were taken: a page at rest is not drawn again, the tilt planes are copied.
  EXPECT_GT(skipped, frames / 10) << "of " << frames;
  if (layers) {
    EXPECT_GT(layered, frames / 2) << "of " << frames;
  }
  book.onFrame = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Layers, DrawnFramesTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Copied" : "Exact"; });

}  // namespace
