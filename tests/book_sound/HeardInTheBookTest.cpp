// The built book headless at 1024 x 768, as a reader hears it: which sounds play on the
// recording sound service after the reader's taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZorpAndNibbetMobileAndroid.h"
#include "app/HeadlessBook.h"
#include "control/AppStateMachine.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "params/GameStates.h"
#include "runtime/audio/RecordingSoundService.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenPoints.h"
#include "view/components/ScreenIndex.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support::points;

class HeardInTheBook : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_regular_file(test_support::builtApp() / "assets/all")) {
      GTEST_SKIP() << "assets not built";
    }
    ASSERT_EQ(test_support::setUpBuiltBook(test_support::testScratch("heard"), 1024, 768), 0);
    book = std::make_unique<HeadlessBook>(1024, 768, [](std::string_view) {});
    // In place of the book's own, so that the test can see what plays.
    sounds = std::make_shared<rt::RecordingSoundService>();
    sounds->setAutoFinish(true);
    sounds->setRecording(false);
    rt::setSoundService(sounds);
    book->start();
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameEvent::BLOCK_NAVIGATION, [this](rt::Event&) { blocked = true; });
    hub.addEventListener(GameEvent::UNBLOCK_NAVIGATION, [this](rt::Event&) { blocked = false; });
    hub.addEventListener(GameEvent::INDEX_VISIBLE, [this](rt::Event&) { indexShown = true; });
    ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::MENU); }));
  }
  void TearDown() override { book.reset(); }

  bool runUntil(const std::function<bool()>& done) {
    return book->runUntil(done, kStepFrames, kSettleFrames);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) book->frame();
  }
  bool idleIn(int state) {
    auto& view = *book->view();
    return view.state() == state && view.machine() && !view.machine()->turning() && !blocked;
  }
  bool pictureShown() { return book->cutsceneShown() && !blocked; }

  // Through the index, as a reader goes to a page.
  void choosePage(int page) {
    indexShown = false;
    book->tap(kIndexX, kIndexY);
    ASSERT_TRUE(runUntil([this] { return indexShown && !blocked; })) << "the index opens";
    const rt::DisplayObject* thumbnail = nullptr;
    walk(book->stage(), [&](const rt::DisplayObject& o) {
      if (dynamic_cast<const ScreenIndex*>(&o)) {
        walk(o, [&](const rt::DisplayObject& c) {
          if (c.name() == "b" + std::to_string(page)) thumbnail = &c;
        });
      }
    });
    ASSERT_NE(thumbnail, nullptr);
    const rt::Rectangle r = thumbnail->getBounds(&book->stage());
    book->tap(r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_TRUE(runUntil(
        [this] { return idleIn(GameStates::SCREEN) && !book->view()->machine()->index(); }));
  }
  static void walk(const rt::DisplayObject& object,
                   const std::function<void(const rt::DisplayObject&)>& f) {
    f(object);
    if (const auto* container = object.asContainer()) {
      for (const auto& child : container->children()) walk(*child, f);
    }
  }

  // What is heard now from the sounds folder's subfolder (say "music/"), oldest first.
  std::vector<std::string> heard(const std::string& folder) {
    std::vector<std::string> out;
    for (const rt::ChannelHandle channel : sounds->playing()) {
      const std::string address = sounds->addressOf(channel);
      const auto at = address.find("assets/sound/" + folder);
      if (at != std::string::npos && sounds->volume(channel) > 0) {
        out.push_back(address.substr(at + 13));
      }
    }
    return out;
  }

  std::unique_ptr<HeadlessBook> book;
  std::shared_ptr<rt::RecordingSoundService> sounds;
  bool blocked = false;
  bool indexShown = false;
};

// Back from the picture at once, while the page's music still fades out under the picture's
// own: the page's music plays again and the picture's music stops.
TEST_F(HeardInTheBook, APagesMusicComesBackWhenTheReaderTurnsBackFromItsPicture) {
  choosePage(9);
  if (HasFatalFailure()) return;
  const std::vector<std::string> both = {"music/09.mp3", "music/cutscene.mp3"};
  book->tap(kNextX, kNextY);
  ASSERT_TRUE(
      book->runUntil([&] { return pictureShown() && heard("music/") == both; }, kStepFrames));
  book->tap(kPrevX, kPrevY);
  ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::SCREEN); }));
  frames(120);  // longer than a fade
  EXPECT_EQ(heard("music/"), std::vector<std::string>{"music/09.mp3"});
}

}  // namespace
