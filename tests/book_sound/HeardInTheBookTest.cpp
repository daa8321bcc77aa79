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
#include "events/GameSoundEvent.h"
#include "params/GameStates.h"
#include "runtime/audio/RecordingSoundService.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenPoints.h"
#include "view/components/Cutscene.h"
#include "view/components/LectorClipCore.h"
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
    // Before the sound system, which stops the requests of buttons.
    hub.addEventListener(
        GameSoundEvent::PLAY_SOUND,
        [this](rt::Event& e) { requested.push_back(static_cast<GameSoundEvent&>(e).name); }, false,
        1);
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
  std::vector<std::string> requested;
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

// Once the reader goes on from a picture, a press on its text no longer reads it again: the
// narration would go on over the next page.
TEST_F(HeardInTheBook, ThePicturesTextIsNotReadAgainOnceTheHandsAreCalled) {
  book->tap(kStartX, kStartY);
  ASSERT_TRUE(runUntil([this] { return pictureShown(); }));
  frames(120);  // the picture's narration has been read and its text has slid away
  const LectorClipCore* panel = nullptr;
  walk(book->stage(), [&](const rt::DisplayObject& o) {
    if (dynamic_cast<const Cutscene*>(&o)) {
      walk(o, [&](const rt::DisplayObject& c) {
        if (auto* p = dynamic_cast<const LectorClipCore*>(&c)) panel = p;
      });
    }
  });
  ASSERT_NE(panel, nullptr);
  // A point where the panel, and not its expand button, takes the press.
  const rt::Rectangle r = panel->getBounds(&book->stage());
  rt::Point at{-1, -1};
  for (double y = r.y; y < r.y + r.height && at.x < 0; y += 4) {
    for (double x = std::max(0.0, r.x); x < r.x + r.width && at.x < 0; x += 4) {
      const rt::DisplayObject* target = book->stage().pick({x, y}).target;
      bool onPanel = false, onButton = false;
      for (; target; target = target->parent()) {
        onPanel |= target == panel;
        onButton |= target->name() == "expand_btn";
      }
      if (onPanel && !onButton) at = {x, y};
    }
  }
  ASSERT_GE(at.x, 0) << "the panel takes presses while the picture is shown";
  book->tap(kNextX, kNextY);
  frames(10);  // the hands are on their way
  requested.clear();
  book->tap(at.x, at.y);
  ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::SCREEN); }));
  EXPECT_EQ(std::count(requested.begin(), requested.end(), "c00"), 0);
}

}  // namespace
