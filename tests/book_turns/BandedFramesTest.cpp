// The book's start-up drawn in bands of rows, as a frame that changed in a few places is drawn,
// against the same frames drawn whole: every band height gives the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "runtime/display/Stage.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Renderer.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Where the first pixel differs, or an empty string when the pictures are the same.
std::string firstDifference(const rt::RenderSurface& drawn, const rt::RenderSurface& whole) {
  if (drawn.width() != whole.width() || drawn.height() != whole.height()) return "size";
  drawn.flush();
  whole.flush();
  long count = 0;
  std::string first;
  for (int y = 0; y < whole.height(); ++y) {
    const auto* a = drawn.data() + y * drawn.strideWords();
    const auto* b = whole.data() + y * whole.strideWords();
    for (int x = 0; x < whole.width(); ++x) {
      if (a[x] == b[x]) continue;
      if (count++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return count ? std::to_string(count) + " pixels, the first at " + first : "";
}

// Exact: every object drawn as it is; with shortcuts: large bitmaps resampled once and the parts
// that only move copied from pictures of their own, as the book draws.
class BandedFramesTest : public ::testing::TestWithParam<bool> {};

TEST_P(BandedFramesTest, TheStartUpInBandsOfAnyHeightIsTheWholeFrame) {
  const bool shortcuts = GetParam();
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  const fs::path storage =
      test_support::scratchFolder(shortcuts ? "banded-frames-shortcuts" : "banded-frames-exact");
  ASSERT_EQ(
      BookProgram::setUp(test_support::headlessBook(app, storage), test_support::bookProgram()), 0);
  HeadlessBook book(1024, 768, [](std::string_view) {});
  // Band height 1 draws the tree once a row: in bands every few frames only (whole between),
  // which keeps the test short.
  struct Banded {
    int rows;
    int every;
    std::unique_ptr<rt::Renderer> renderer;
    long frames = 0;
    std::string first;
  };
  std::vector<Banded> banded;
  for (const auto& [rows, every] : {std::pair{1, 16}, {7, 2}, {32, 1}, {64, 1}}) {
    banded.push_back({rows, every, std::make_unique<rt::Renderer>(1024, 768), 0, {}});
  }
  rt::Renderer whole(1024, 768);
  whole.setIncremental(shortcuts);
  for (auto& b : banded) b.renderer->setIncremental(shortcuts);
  long frames = 0;
  book.onFrame = [&](double) {
    ++frames;
    // Each draws every row every frame, so that the shortcuts chosen are the same.
    whole.invalidate();
    whole.render(book.stage());
    for (auto& b : banded) {
      const bool compared = frames % b.every == 0;
      b.renderer->setBandRows(compared ? b.rows : 0);
      b.renderer->invalidate();
      b.renderer->render(book.stage());
      if (!compared) continue;
      ++b.frames;
      const std::string d = firstDifference(b.renderer->surface(), whole.surface());
      if (!d.empty() && b.first.empty()) b.first = "frame " + std::to_string(frames) + ": " + d;
    }
  };
  book.start();
  ASSERT_TRUE(book.runUntil([&] { return book.onPage(); }, 3000, 20));
  book.onFrame = nullptr;
  EXPECT_GT(frames, 60);
  for (const auto& b : banded) {
    EXPECT_EQ(b.first, "") << b.rows << "-row bands, " << b.frames << " frames compared";
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, BandedFramesTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Shortcuts" : "Exact"; });

}  // namespace
