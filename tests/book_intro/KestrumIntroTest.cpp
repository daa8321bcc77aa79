/*
 * Runs the intro component on a headless stage, with a fake animation of fixed length and a sound
 * service that records calls instead of playing them. The fixture installs the loader context and
 * the sound service first; a test then configures sounds if it needs them, creates the intro and
 * steps frames by hand. Listeners store each stop or finish event with the frame it came on, and
 * the tests compare that list and the recorded plays with the expected run. The cases differ in
 * whether show() comes before or after loading, and in whether the sound or the animation file
 * exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "control/FrameController.h"
#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "model/GameModel.h"
#include "params/ExternalLinks.h"
#include "runtime/assets/AssetContext.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/display/MovieClip.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/ScratchFolder.h"
#include "view/components/KestrumIntro.h"

namespace {

namespace fs = std::filesystem;

// Must stay above 108, the frame where the intro pauses, so that play() still has frames to run
// before the finish.
constexpr int kFrames = 150;

// The frame is taken while the event is being dispatched, and is 0 when there is no animation.
struct Heard {
  std::string type;
  int frame;
};

class IntroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = test_support::testScratch("intro");
    fs::create_directories(app / "assets");
    // Only the file's presence matters: the reader below ignores its argument and builds an empty
    // timeline of kFrames frames. Without the file, loading ends in an ioError.
    std::ofstream(app / "assets/intro") << "stand-in";
    rt::ApplicationFolder::setNativePath(app.string());
    auto context = std::make_shared<rt::AssetContext>();
    context->readAnimation = [](const std::string&) -> rt::AssetContext::AnimationMaker {
      return [] {
        auto timeline = std::make_shared<rt::Timeline>();
        timeline->totalFrames = kFrames;
        return std::make_shared<rt::MovieClip>(timeline);
      };
    };
    rt::setSoundService(audio);
    FrameController::getInstance().init(&driver.stage());
    GameModel::getInstance().loaderContext = context;
  }
  // The intro is released first, while the sound controller, the driver and the shared model are
  // still there.
  void TearDown() override {
    intro.reset();
    GameModel::getInstance().soundController.reset();
  }

  void withSounds(const char* xml) {
    ExternalLinks::SOUNDS_URL_PREFIX = "/book/";
    rt::XmlDocument doc = rt::XmlDocument::parse(xml);
    ASSERT_TRUE(doc.ok());
    {
      rt::ScopedLogCapture quiet;  // only the sounds are configured
      GameModel::getInstance().init(doc, &driver.stage());
    }
    GameModel::getInstance().soundController =
        std::make_shared<SoundController>(GameDispatcher::getInstance(), GameModel::getInstance());
  }

  // Call it after withSounds() when a test needs sound. The listeners are attached before the
  // intro reaches the stage, so no event can be missed.
  void makeIntro() {
    intro = std::make_shared<KestrumIntro>(GameModel::getInstance());
    for (const char* type : {GameEvent::INTRO_STOPPED, GameEvent::INTRO_FINISHED}) {
      intro->addEventListener(type, [this](rt::Event& e) {
        EXPECT_FALSE(e.bubbles());
        heard.push_back({e.type(), intro->animation() ? intro->animation()->currentFrame() : 0});
      });
    }
    driver.stage().addChild(intro);
  }

  // Frames until an event is heard (at most `limit`).
  void runUntilHeard(size_t count, int limit = 400) {
    // The count is a total for the whole test, not a number of further events: after one event,
    // waiting for the next takes 2. Reaching the limit is not reported here, so callers check the
    // size of heard themselves.
    for (int i = 0; i < limit && heard.size() < count; ++i) driver.frame();
  }

  // Counts the play made at loading too, so a full run with sound gives 2: one at loading and one
  // at frame 45.
  int introPlays() const {
    int n = 0;
    for (const auto& call : audio->calls()) {
      if (call.starts_with("play") && call.find("intro") != std::string::npos) ++n;
    }
    return n;
  }

  fs::path app;
  rt::HeadlessDriver driver;
  std::shared_ptr<rt::RecordingSoundService> audio = std::make_shared<rt::RecordingSoundService>();
  std::shared_ptr<KestrumIntro> intro;
  std::vector<Heard> heard;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

constexpr const char* kIntroSound =
    R"(<data><sounds><group name="default"><sound name="intro"/></group></sounds></data>)";

TEST_F(IntroTest, ShownBeforeLoadingStartsWithTheSplashRemovalThenPausesAndFinishes) {
  withSounds(kIntroSound);
  makeIntro();
  ASSERT_TRUE(intro->splash());
  EXPECT_EQ(intro->splash()->parent(), intro.get());
  EXPECT_EQ(intro->width(), 1024) << "as wide as its splash until the animation is there";
  intro->show();
  EXPECT_FALSE(intro->animation());

  driver.frame();  // loaded between frames; the splash goes at this frame's queue run
  auto animation = intro->animation();
  ASSERT_TRUE(animation);
  EXPECT_FALSE(intro->splash());
  EXPECT_EQ(animation->parent(), intro.get());
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_EQ(animation->currentFrame(), 1);
  EXPECT_EQ(introPlays(), 1) << "played and stopped once as soon as it loaded";

  runUntilHeard(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].type, GameEvent::INTRO_STOPPED);
  EXPECT_EQ(heard[0].frame, 108);
  EXPECT_EQ(introPlays(), 2) << "frame 45 starts the jingle";
  // Extra frames prove that the animation really stands still at 108 and did not merely report a
  // stop.
  driver.frames(5);
  EXPECT_EQ(animation->currentFrame(), 108);
  EXPECT_FALSE(animation->isPlaying());

  intro->play();
  runUntilHeard(2);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].type, GameEvent::INTRO_FINISHED);
  EXPECT_EQ(heard[1].frame, kFrames);
  EXPECT_EQ(introPlays(), 2) << "once per run";

  intro->destroy();
  EXPECT_FALSE(intro->animation());
  EXPECT_EQ(animation->parent(), nullptr);
  EXPECT_FALSE(animation->isPlaying());
  // 160 frames are more than a whole run, so an animation still being driven would have time to
  // add a third event.
  driver.frames(kFrames + 10);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(IntroTest, ShownAfterLoadingStartsAtOnce) {
  withSounds(kIntroSound);
  makeIntro();
  driver.frame();
  auto animation = intro->animation();
  ASSERT_TRUE(animation);
  EXPECT_FALSE(intro->splash());
  driver.frames(3);
  EXPECT_FALSE(animation->isPlaying()) << "waits on frame 1 for show()";
  EXPECT_EQ(animation->currentFrame(), 1);
  intro->show();
  EXPECT_TRUE(animation->isPlaying());
  // An early play() must not use up the pause: the first event still comes at frame 108.
  intro->play();  // before the pause: plays on as it does
  runUntilHeard(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].frame, 108);
}

TEST_F(IntroTest, WithoutTheSoundTheAnimationPlaysSilently) {
  // A sound system exists here but has no sound named intro, so not even the play at loading is
  // recorded.
  withSounds(R"(<data><sounds><group name="default"><sound name="klik"/></group></sounds></data>)");
  makeIntro();
  intro->show();
  runUntilHeard(1);
  intro->play();
  runUntilHeard(2);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].type, GameEvent::INTRO_FINISHED);
  EXPECT_TRUE(audio->calls().empty()) << audio->callsText();
}

TEST_F(IntroTest, AnIntroThatCannotLoadStillLetsTheBookStart) {
  // Removed before the intro is made, because loading starts without waiting for show().
  fs::remove(app / "assets/intro");
  makeIntro();  // no sound system at all
  driver.frames(3);
  EXPECT_TRUE(driver.logContains("LOADER ERROR:ioError:"));
  EXPECT_TRUE(intro->splash()) << "the splash stays";
  EXPECT_TRUE(heard.empty()) << "nothing before show()";
  // With nothing to animate, show() and play() each still bring their event within one frame, in
  // the usual order, so code waiting for them can go on.
  intro->show();
  driver.frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].type, GameEvent::INTRO_STOPPED);
  intro->play();
  driver.frame();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].type, GameEvent::INTRO_FINISHED);
}

}  // namespace
