// A page's parts that only move get their pictures while the cut-scene picture covers the page
// being built, in frames that show nothing new: the frames that then show the page draw few.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "ZorpAndNibbetMobileAndroid.h"
#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "app/ProgramOptions.h"
#include "control/AppStateMachine.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/ScaledBitmaps.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(PagePicturesTest, APageBuiltUnderTheCutsceneHasItsPicturesBeforeItShows) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  const fs::path storage = test_support::scratchFolder("page-pictures");
  ASSERT_EQ(
      BookProgram::setUp(test_support::headlessBook(app, storage), test_support::bookProgram()), 0);
  HeadlessBook book(1024, 768, [](std::string_view) {});
  // The pictures each frame of a turn drew.
  std::vector<size_t> drawn;
  book.onFrame = [&](double) {
    auto* machine = book.view()->machine();
    if (machine && machine->turning()) drawn.push_back(book.renderer().picturesDrawn());
  };
  book.start();
  auto idle = [&] { return book.onPage(); };
  auto shown = [&] { return book.cutsceneShown(); };
  ASSERT_TRUE(book.runUntil(idle, 3000, 20));
  for (int page = 0; page < 3; ++page) {
    book.tap(page == 0 ? 512 : 974, page == 0 ? 690 : 718);
    ASSERT_TRUE(book.runUntil(shown, 900, 60)) << "page " << page;
    // From the arrow that carries the cut-scene away to the end of the turn.
    const size_t from = drawn.size();
    book.tap(974, 718);
    ASSERT_TRUE(book.runUntil(idle, 900, 20)) << "page " << page;
    ASSERT_GT(drawn.size(), from);
    const size_t most = *std::max_element(drawn.begin() + long(from), drawn.end());
    // Drawn as the page came, its planes and props would be twenty or more in one frame; a few
    // props that change every few frames get theirs again each time they settle (five on the
    // first page).
    EXPECT_LE(most, 8u) << "page " << page;
  }
  book.onFrame = nullptr;
}

// On a screen of twice the design size, the picture of the cut-scene that a page's arrow shows
// is decoded and resampled on a worker while the reader is on the page: the frames from the
// arrow to the cut-scene shown resample only the page's own snapshot.
TEST(PagePicturesTest, TheNextCutscenesPictureIsResampledBeforeTheArrow) {
  const fs::path app = fs::path(BOOK_BINARY_DIR) / "app";
  if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
  const fs::path storage = test_support::scratchFolder("next-cutscene");
  ProgramOptions options = test_support::headlessBook(app, storage);
  options.screenWidth = 2048;
  options.screenHeight = 1536;
  ASSERT_EQ(BookProgram::setUp(options, test_support::bookProgram()), 0);
  HeadlessBook book(2048, 1536, [](std::string_view) {});
  book.start();
  auto idle = [&] { return book.onPage(); };
  auto shown = [&] { return book.cutsceneShown(); };
  ASSERT_TRUE(book.runUntil(idle, 3000, 20));
  // To the first page, whose next cut-scene has a picture.
  book.tap(1024, 1380);
  ASSERT_TRUE(book.runUntil(shown, 900, 60));
  book.tap(1948, 1436);
  ASSERT_TRUE(book.runUntil(idle, 900, 20));
  // The worker's time is its own: frames go on until it is done, within a generous bound.
  const auto start = std::chrono::steady_clock::now();
  while (rt::ScaledBitmaps::offered() == 0 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    book.frame();
  }
  ASSERT_GT(rt::ScaledBitmaps::offered(), 0u);
  std::vector<size_t> resampled;
  book.onFrame = [&](double) { resampled.push_back(book.renderer().bitmapsResampled()); };
  book.tap(1948, 1436);
  ASSERT_TRUE(book.runUntil(shown, 900, 10));
  book.onFrame = nullptr;
  EXPECT_EQ(std::accumulate(resampled.begin(), resampled.end(), size_t(0)), 1u)
      << "the page's snapshot alone";
}

}  // namespace
