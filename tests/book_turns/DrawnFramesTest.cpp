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
#include "runtime/render/Shortcuts.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"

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

// What a pass through the first pages showed, frame by frame, against the frames drawn in full.
struct Pass {
  long frames = 0, skipped = 0, different = 0, firstDifferent = -1, layered = 0, most = 0;
};

// Taps four places on each of the first `pages` pages and turns to the next, the book drawing
// with these shortcuts; a frame differs when more than `allowed` of its pixels do.
void turnThrough(int pages, const rt::Shortcuts& shortcuts, const std::string& name, Pass& pass) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  const fs::path storage = test_support::scratchFolder("drawn-frames-" + name);
  ASSERT_EQ(
      BookProgram::setUp(test_support::headlessBook(app, storage), test_support::bookProgram()), 0);
  HeadlessBook book(1024, 768, [](std::string_view) {});
  book.renderer().setShortcuts(shortcuts);
  const bool layers = shortcuts.on(rt::Shortcut::Layers);
  rt::Renderer whole(1024, 768);
  whole.setIncremental(false);
  // Where two layers round apart, a pixel between their edges may mix what neither shows
  // nearby: a few such pixels in a frame, where a part drawn in the wrong place or not at all
  // shows as hundreds.
  const long allowed = layers ? 1024 * 768 / 2000 : 0;
  book.onFrame = [&](double) {
    ++pass.frames;
    const rt::Renderer& drawn = book.renderer();
    if (!drawn.frameChanged()) ++pass.skipped;
    if (drawn.layers() > 0) ++pass.layered;
    whole.render(book.stage());
    const long pixels = differentPixels(drawn.surface(), whole.surface(), layers);
    pass.most = std::max(pass.most, pixels);
    if (pixels < 0 || pixels > allowed) {
      if (pass.firstDifferent < 0) pass.firstDifferent = pass.frames;
      ++pass.different;
    }
  };
  book.start();
  auto idle = [&] { return book.onPage(); };
  auto shown = [&] { return book.cutsceneShown(); };
  ASSERT_TRUE(book.runUntil(idle, 3000, 20));
  for (int page = 0; page < pages; ++page) {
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
  book.onFrame = nullptr;
}

class DrawnFramesTest : public ::testing::TestWithParam<bool> {};

TEST_P(DrawnFramesTest, TheFirstPagesWithTapsAndTurnsLookAsThoughDrawnInFull) {
  const bool layers = GetParam();
  rt::Shortcuts shortcuts;
  shortcuts.set(rt::Shortcut::Layers, layers);
  Pass pass;
  turnThrough(3, shortcuts, layers ? "copied" : "exact", pass);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(pass.different, 0) << "of " << pass.frames << " frames, the first at "
                               << pass.firstDifferent << "; at most " << pass.most
                               << " pixels in a frame";
  // The shortcuts were taken: a page at rest is not drawn again, the tilt planes are copied.
  EXPECT_GT(pass.skipped, pass.frames / 10) << "of " << pass.frames;
  if (layers) {
    EXPECT_GT(pass.layered, pass.frames / 2) << "of " << pass.frames;
  }
}

INSTANTIATE_TEST_SUITE_P(Layers, DrawnFramesTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Copied" : "Exact"; });

// Each shortcut switched off alone (as BOOK_RENDER_OFF does) gives the frames that drawing them
// in full gives: over the first page and its turn, as a window would show them.
class ShortcutOffTest : public ::testing::TestWithParam<rt::ShortcutInfo> {};

TEST_P(ShortcutOffTest, TheFirstPageAndItsTurnLookAsThoughDrawnInFull) {
  const rt::ShortcutInfo& info = GetParam();
  Pass pass;
  turnThrough(1, rt::Shortcuts::withOff(info.name), "off-" + std::string(info.name), pass);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(pass.different, 0) << "of " << pass.frames << " frames, the first at "
                               << pass.firstDifferent << "; at most " << pass.most
                               << " pixels in a frame";
  // The switch reached the book's renderer.
  if (info.shortcut == rt::Shortcut::UnchangedFrames) {
    EXPECT_EQ(pass.skipped, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Off, ShortcutOffTest, ::testing::ValuesIn(rt::kShortcuts),
                         [](const auto& param) {
                           std::string name;
                           for (char c : param.param.name) name += c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
