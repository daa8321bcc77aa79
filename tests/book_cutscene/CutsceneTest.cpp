// The cut-scene: its steps with their slides, the hands, taps, the narration delay, the last
// page's rate request, packaged pictures with their language clips and tilt layers, and the
// pictures or hands that fail to load.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "control/FrameController.h"
#include "control/sound/LectorController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "model/EmbeddedConfig.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestFiles.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "view/components/Cutscene.h"
#include "view/components/CutsceneBlink.h"
#include "view/components/CutsceneKurtyna.h"
#include "view/components/LectorClipCore.h"
#include "vobjects/AccelerometerLayerVO.h"
#include "vobjects/AccelerometerVO.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/CutsceneVO.h"
#include "vobjects/ScreenVO.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<rt::Shape> plate(double w, double h) { return test_support::plate(w, h, 0x4466aa); }

// Makes a clip with one frame for each label. Frames count from 1, so {"pl", "en", "spain"} puts
// "spain" on frame 3. The name matters as much as the labels, since the cut-scene picks its
// language clips by name.
std::shared_ptr<rt::MovieClip> labelled(const std::string& name, std::vector<std::string> labels) {
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = int(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) t->labels.push_back({labels[i], int(i) + 1});
  auto clip = std::make_shared<rt::MovieClip>(t);
  clip->setName(name);
  return clip;
}

class CutsceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceDetectUtils::device = DeviceDetectUtils::DESKTOP;
    ScreenSize::setScreen(1024, 768);
    // The sizes derived from the screen are refreshed here, before the cut-scene reads them.
    ScreenSize::update();
    app = test_support::testScratch("cutscene");
    rt::ApplicationFolder::setNativePath(app.string());
    test_support::writePng(app / "assets/cutscenes/pic.png", 1000, 700, 0.8, 0.5, 0.2);
    // Packaged animations: files that exist, read into clips made here.
    for (const char* f : {"hand_tp.swf", "hand_zor.swf", "anim.swf"}) {
      fs::create_directories(app / "assets/cutscenes");
      // The content is never parsed, because readAnimation is replaced below. The files merely
      // have to exist for the loader to find them.
      std::ofstream(app / "assets/cutscenes" / f) << "package";
    }

    driver = std::make_unique<rt::HeadlessDriver>(1024, 768, 30);
    rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
    // The model needs the stage, so the driver is made first.
    ASSERT_TRUE(model().init(doc, &driver->stage()));
    model().setScreensList(std::vector<std::string>(23, "page"));
    // Replaces the package reader. A path containing "hand_" gives a two-frame clip with a plate
    // on it, and any other path goes to makeAnimation. That member is read when the clip is made,
    // so a test may set it after SetUp, as long as it does so before init().
    model().loaderContext->readAnimation = [this](const std::string& path) {
      const bool hands = path.find("hand_") != std::string::npos;
      return rt::AssetContext::AnimationMaker(
          [this, hands]() -> std::shared_ptr<rt::DisplayObject> {
            if (hands) {
              auto t = std::make_shared<rt::Timeline>();
              t->totalFrames = 2;
              auto clip = std::make_shared<rt::MovieClip>(t);
              clip->addChild(plate(300, 200));
              return clip;
            }
            return makeAnimation ? makeAnimation() : nullptr;
          });
    };
    for (const char* type : {GameSoundEvent::PLAY_SOUND, GameEvent::RATE_APP}) {
      hub().addEventListener(type, [this](rt::Event& e) {
        std::string entry = e.type();
        // Sounds are logged as name@group, for example "c00@lector", while the rate request keeps
        // its plain event type.
        if (auto* s = dynamic_cast<GameSoundEvent*>(&e)) entry = s->name + "@" + s->group;
        trace.push_back(entry);
      });
    }
    cutscene = std::make_shared<Cutscene>(hub());
    for (const char* type : {GameEvent::CUTSCENE_READY, GameEvent::CUTSCENE_WAITING_FOR_GC,
                             GameEvent::CUTSCENE_HIDDEN}) {
      cutscene->addEventListener(type, [this](rt::Event& e) {
        // The frame number follows the type, as in "csReady @32", which is why until() compares
        // the beginning of an entry.
        steps.push_back(e.type() + std::string(" @") + std::to_string(frame));
      });
    }
    driver->stage().addChild(cutscene);
    // The first page gets a plain picture and no narration, so a test that wants either of them
    // different changes the record before init().
    record(0)->image = "pic.png";
    record(0)->lectorName = "";
  }
  void TearDown() override { cutscene.reset(); }

  GameModel& model() { return GameModel::getInstance(); }
  GameDispatcher& hub() { return GameDispatcher::getInstance(); }
  // Returns the record held by the configuration itself, so a change here reaches the cut-scene.
  // The page is not checked against the number of screens.
  std::shared_ptr<CutsceneVO> record(int page) {
    return model().config()->screens[size_t(page)]->cutscene;
  }
  // Advances the frame count together with the driver. Frames run through the driver directly are
  // not counted, so a test that compares frame numbers has to use step() or until().
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      driver->frame();
    }
  }
  // Runs frames until the named step arrived (at most limit frames).
  bool until(const std::string& type, int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      for (const auto& s : steps) {
        // A step that arrived earlier matches as well, and then no frame is run. A test that goes
        // through the steps twice must clear the list in between.
        if (s.rfind(type, 0) == 0) return true;
      }
      step();
    }
    return false;
  }

  fs::path app;
  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<Cutscene> cutscene;
  std::function<std::shared_ptr<rt::MovieClip>()> makeAnimation;
  std::vector<std::string> trace;
  std::vector<std::string> steps;
  int frame = 0;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(CutsceneTest, ForwardShowingGoesThroughItsStepsWithOneSecondSlides) {
  cutscene->init(Cutscene::NEXT);
  // Going forward, the cut-scene waits one screen width to the right and slides left to 0.
  EXPECT_DOUBLE_EQ(cutscene->x(), 1024);
  ASSERT_NE(cutscene->curtain(), nullptr);
  ASSERT_TRUE(until("csReady"));
  // About a second (30 frames) of slide after the load and the next frame.
  EXPECT_GE(frame, 30);
  EXPECT_LE(frame, 34);
  EXPECT_DOUBLE_EQ(cutscene->x(), 0);
  ASSERT_NE(cutscene->image(), nullptr);
  // The picture lies below all other children, so the curtain and the hands cover it.
  EXPECT_EQ(cutscene->getChildAt(0).get(), cutscene->image().get());
  EXPECT_EQ(cutscene->image()->name(), "cutscene");
  EXPECT_DOUBLE_EQ(cutscene->image()->x(), 12);  // 512 - 500
  EXPECT_DOUBLE_EQ(cutscene->image()->y(), 4);   // 384 - 350 - 30
  EXPECT_TRUE(cutscene->listensForTaps());

  const int ready = frame;
  cutscene->hide();
  ASSERT_TRUE(until("csWaitingGC"));
  // A second slide of at least 30 frames, one second at 30 frames a second, brings the hands in
  // before the cut-scene reports that it is waiting.
  EXPECT_GE(frame - ready, 30);
  ASSERT_NE(cutscene->hands(), nullptr);
  EXPECT_EQ(cutscene->hands()->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(cutscene->hands()->x(), cutscene->image()->x());
  EXPECT_EQ(cutscene->hands()->scaleX(), 1);
  // Taps are refused from here on, so no blink can start on a picture that is leaving.
  EXPECT_FALSE(cutscene->listensForTaps());

  const int waiting = frame;
  // The cut-scene stays in the waiting state until it is told to go on; csHidden does not follow
  // by itself.
  cutscene->tweenOut();
  ASSERT_TRUE(until("csHidden"));
  EXPECT_GE(frame - waiting, 30);
  // The way out goes on in the direction of the way in and ends further off than the 1024 of the
  // screen.
  EXPECT_DOUBLE_EQ(cutscene->x(), -1463);
  EXPECT_EQ(trace, (std::vector<std::string>{"rece_pokaz@default", "rece_zacisk@default",
                                             "rece_chowaj@default"}));
  // Each of the three steps was reported exactly once.
  ASSERT_EQ(steps.size(), 3u);

  cutscene->dispose();
  // Disposing empties the cut-scene but leaves it on the stage; taking it off is left to its
  // owner.
  EXPECT_EQ(cutscene->numChildren(), 0);
  EXPECT_EQ(cutscene->parent(), &driver->stage());
}

TEST_F(CutsceneTest, BackwardShowingComesFromTheLeftWithMirroredHands) {
  // Going back from page 1 shows the picture of page 0, so the index used is one less than the
  // current one.
  model().config()->setScreenIndex(1);
  cutscene->init(Cutscene::PREV);
  EXPECT_EQ(cutscene->screenIndex(), 0);
  EXPECT_DOUBLE_EQ(cutscene->x(), -1024);
  ASSERT_TRUE(until("csReady"));
  cutscene->hide();
  ASSERT_TRUE(until("csWaitingGC"));
  EXPECT_EQ(cutscene->hands()->scaleX(), -1);
  // A mirrored clip extends to the left of its x, so it is placed at the picture's right edge: 12
  // + 1000 = 1012.
  EXPECT_DOUBLE_EQ(cutscene->hands()->x(), cutscene->image()->x() + cutscene->image()->width());
  cutscene->tweenOut();
  ASSERT_TRUE(until("csHidden"));
  EXPECT_DOUBLE_EQ(cutscene->x(), 1463);
}

TEST_F(CutsceneTest, TapsBlinkOnlyOnceShownAndTheNarrationFollowsAfter750ms) {
  record(0)->lectorName = "c00";
  cutscene->init();
  step(5);
  // Five frames are well inside the slide of about 30, so neither a sound nor a blink may come
  // from this tap.
  driver->tap(500, 300);  // still sliding in: nothing
  EXPECT_TRUE(trace.empty());
  ASSERT_TRUE(until("csReady"));
  const double readyMs = driver->clock().nowMs();
  driver->tap(500, 300);
  driver->tap(200, 100);
  int blinks = 0;
  // The blinks are ordinary children and are found by their class. They ignore the mouse, so a
  // blink does not catch the next tap.
  for (int i = 0; i < cutscene->numChildren(); ++i) {
    if (auto* b = dynamic_cast<CutsceneBlink*>(cutscene->getChildAt(i).get())) {
      ++blinks;
      EXPECT_FALSE(b->mouseEnabled());
    }
  }
  EXPECT_EQ(blinks, 2);
  EXPECT_EQ(trace,
            (std::vector<std::string>{"przycisk_cutscenka@default", "przycisk_cutscenka@default"}));
  // The index over the picture stops the tilt, not the narration.
  cutscene->freeze();
  const double frameMs = driver->stage().frameIntervalMs();
  while (driver->clock().nowMs() + frameMs < readyMs + 750) step();
  EXPECT_EQ(trace.size(), 2u);
  step(2);
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[2], "c00@lector");
  step(20);  // the blinks have removed themselves
  for (int i = 0; i < cutscene->numChildren(); ++i) {
    EXPECT_EQ(dynamic_cast<CutsceneBlink*>(cutscene->getChildAt(i).get()), nullptr);
  }
}

TEST_F(CutsceneTest, HidingBeforeTheNarrationDelayCancelsIt) {
  record(0)->lectorName = "c00";
  cutscene->init();
  ASSERT_TRUE(until("csReady"));
  cutscene->hide();
  // A full second is longer than the 750 ms delay, so a timer left running would have shown itself
  // in the trace.
  driver->runFor(1000);
  // The trace also holds the sounds of the hands, so the test looks for the narration entry and
  // not for an empty list.
  for (const auto& t : trace) EXPECT_NE(t, "c00@lector");
}

TEST_F(CutsceneTest, TheLastPagesPictureAsksForARating) {
  // Pages count from 0, so the last one is one less than the number of screens.
  const int last = int(model().config()->screenCount) - 1;
  model().config()->setScreenIndex(last);
  record(last)->image = "pic.png";
  record(last)->lectorName = "";
  cutscene->init();
  // Ten frames cover loading and part of the slide. The request must wait until the picture is in
  // place.
  step(10);
  EXPECT_TRUE(trace.empty());
  ASSERT_TRUE(until("csReady"));
  EXPECT_EQ(trace, (std::vector<std::string>{"rateApp"}));
}

TEST_F(CutsceneTest, AFailedPictureLeavesTheCurtainToGoThroughEveryStep) {
  record(0)->image = "missing.png";
  cutscene->init();
  // A load error must not stop the sequence: the curtain slides in alone and csReady still comes,
  // otherwise whoever waits for it would hang.
  ASSERT_TRUE(until("csReady"));
  EXPECT_TRUE(driver->logContains("LOADER ERROR:"));
  EXPECT_EQ(cutscene->image(), nullptr);
  // From here on there is no picture to place the hands against or to stop, and the later steps
  // must cope with a null image.
  cutscene->hide();
  ASSERT_TRUE(until("csWaitingGC"));
  cutscene->tweenOut();
  ASSERT_TRUE(until("csHidden"));
}

TEST_F(CutsceneTest, FailedOrMissingHandsStillLetThePictureGo) {
  // With -1 no hands are asked for. With 0 they are, but their file has just been removed. The
  // order matters, because the file stays gone after the second case.
  for (int hands : {-1, 0}) {
    SCOPED_TRACE(hands);
    // Without this, until() would find the steps of the first round and return before the second
    // had got anywhere.
    steps.clear();
    if (hands == 0) fs::remove(app / "assets/cutscenes/hand_tp.swf");
    record(0)->handsImageID = hands;
    cutscene->init();
    ASSERT_TRUE(until("csReady"));
    cutscene->hide();
    ASSERT_TRUE(until("csWaitingGC"));
    EXPECT_EQ(cutscene->hands(), nullptr);
    cutscene->tweenOut();
    ASSERT_TRUE(until("csHidden"));
    // The same object is initialised again in the next round, so dispose() has to leave it fit for
    // another init().
    cutscene->dispose();
  }
  EXPECT_TRUE(driver->logContains("LOADER ERROR:"));
}

TEST_F(CutsceneTest, PackagedPictureTakesTheLanguageAndItsTiltLayers) {
  // The locale is set before the picture is made, so the first choice of frame is already the
  // Spanish one.
  LanguageModel::getInstance().setLocale(LanguageModel::ES);
  std::shared_ptr<rt::MovieClip> plan, spanish, russianOnly, nested, layer;
  // Builds root > clip, with the text clips and the tilt layer inside it. The language clips thus
  // sit at different depths and must be found by a search through the whole tree.
  makeAnimation = [&]() {
    auto root = std::make_shared<rt::MovieClip>();
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setName("clip");
    root->addChild(clip);
    plan = labelled("plan_teksty", {"pl", "en", "spain"});
    clip->addChild(plan);
    spanish = labelled("text", {"pl", "en", "spain"});
    auto holder = std::make_shared<rt::MovieClip>();
    holder->addChild(spanish);
    // This one does have a frame called "es" but must stay on frame 1, so being passed over is
    // what the test sees.
    nested = labelled("text", {"pl", "es"});  // same level, after the first "text": skipped
    holder->addChild(nested);
    clip->addChild(holder);
    layer = std::make_shared<rt::MovieClip>();
    layer->setName("plane1");
    layer->addChild(plate(100, 100));
    clip->addChild(layer);
    return root;
  };
  auto vo = record(0);
  vo->image = "anim.swf";
  auto l1 = std::make_shared<AccelerometerLayerVO>();
  l1->clipName = "plane1";
  l1->factor = "0.5";
  // Names a clip that the picture does not contain. The search for it must end without an error
  // and without losing the layer before it.
  auto l2 = std::make_shared<AccelerometerLayerVO>();
  l2->clipName = "absent";
  l2->factor = "1";
  vo->imageLayers = {l1, l2};
  cutscene->init();
  ASSERT_TRUE(until("csReady"));
  EXPECT_EQ(plan->currentFrameLabel(), "spain");
  EXPECT_EQ(spanish->currentFrameLabel(), "spain");
  EXPECT_EQ(nested->currentFrame(), 1);
  ASSERT_TRUE(cutscene->image()->scrollRect().has_value());
  EXPECT_EQ(cutscene->image()->scrollRect()->width, 1024);

  // Tilt moves the present layer by half the shift; the missing one is skipped.
  const double x0 = layer->x();
  // A shift of 40 times the factor 0.5 gives 20. The test takes the absolute value and so leaves
  // the direction open.
  cutscene->accelerometerVO->point = {40, 0};
  cutscene->update("accelerometer", cutscene->accelerometerVO);
  EXPECT_DOUBLE_EQ(std::abs(layer->x() - x0), 20);

  // A Russian reader: a clip with only "pl" and "en" stays where it is; "rus" is taken.
  LanguageModel::getInstance().setLocale(LanguageModel::RU);
  auto stays = labelled("text_1", {"pl", "en"});
  auto takes = labelled("lang_x", {"pl", "en", "rus"});
  // A clip added after the showing has begun gets its language at once, with no frame and no event
  // in between.
  cutscene->addChild(stays);
  cutscene->addChild(takes);
  EXPECT_EQ(stays->currentFrame(), 1);
  EXPECT_EQ(takes->currentFrameLabel(), "rus");
  // The event makes the clips already in the tree choose again. A clip without a frame for the new
  // language keeps its old one and does not fall back to the first.
  hub().dispatchEvent(GameEvent(GameEvent::LANGUAGE_CHANGED));
  EXPECT_EQ(plan->currentFrameLabel(), "spain");  // no "rus" frame: unchanged
  LanguageModel::getInstance().setLocale(LanguageModel::EN);
  hub().dispatchEvent(GameEvent(GameEvent::LANGUAGE_CHANGED));
  EXPECT_EQ(plan->currentFrameLabel(), "en");

  cutscene->dispose();
  auto after = labelled("text_2", {"pl", "en"});
  driver->stage().addChild(after);
  EXPECT_EQ(after->currentFrame(), 1);  // no longer watched (English would be frame 2)
}

TEST_F(CutsceneTest, TheGripStopsEveryTimelineOfThePackagedPicture) {
  std::vector<std::shared_ptr<rt::MovieClip>> clips;
  makeAnimation = [&]() {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 10;
    // Three clips of ten frames: the root, one directly inside it, and one inside a plain sprite.
    // They are filled in here because they do not exist until the picture is loaded.
    clips = {std::make_shared<rt::MovieClip>(t), std::make_shared<rt::MovieClip>(t),
             std::make_shared<rt::MovieClip>(t)};
    auto holder = std::make_shared<rt::Sprite>();  // a clip below a plain container
    holder->addChild(clips[2]);
    clips[0]->addChild(clips[1]);
    clips[0]->addChild(holder);
    return clips[0];
  };
  record(0)->image = "anim.swf";
  cutscene->init();
  ASSERT_TRUE(until("csReady"));
  // The loaded clip is used as the image itself, with no wrapper around it, so clips[0] is the
  // object that the cut-scene stops.
  ASSERT_EQ(cutscene->image(), clips[0]);
  // They must be playing first, otherwise the check after the grip would prove nothing.
  for (const auto& clip : clips) EXPECT_TRUE(clip->isPlaying());
  cutscene->hide();
  ASSERT_TRUE(until("csWaitingGC"));
  // A search that went down through movie clips alone would miss the third clip, whose parent is a
  // sprite.
  for (size_t i = 0; i < clips.size(); ++i) EXPECT_FALSE(clips[i]->isPlaying()) << i;
}

TEST_F(CutsceneTest, WideScreenPackagedPictureShowsTheWiderWindow) {
  ScreenSize::setScreen(1366, 768);
  ScreenSize::update();
  makeAnimation = [] {
    auto root = std::make_shared<rt::MovieClip>();
    root->addChild(plate(1152, 768));
    return root;
  };
  record(0)->image = "anim.swf";
  cutscene->init();
  ASSERT_TRUE(until("csReady"));
  ASSERT_TRUE(cutscene->image()->scrollRect().has_value());
  // The window is 1024 plus 64 on either side, which makes 1152. It starts at -64 and the picture
  // is moved by -64 too, so the picture's own 0 still falls on the cut-scene's 0.
  EXPECT_EQ(*cutscene->image()->scrollRect(), (rt::Rectangle{-64, 0, 1152, 768}));
  EXPECT_DOUBLE_EQ(cutscene->image()->x(), -64);
  // On a wide screen the slide ends at the offset of the page and not at 0.
  EXPECT_DOUBLE_EQ(cutscene->x(), ScreenSize::position()->x);
}

}  // namespace

namespace {

TEST_F(CutsceneTest, TheNarrationPanelIsTakenForTheShowingAndFreedWithIt) {
  // The controller has to be in the model before init(), because that is where the cut-scene takes
  // its panel.
  model().lectorController = std::make_shared<LectorController>(
      hub(), model(), [] { return std::make_shared<LectorClipCore>(); });
  record(0)->lectorName = "c00";
  cutscene->init();
  ASSERT_NE(cutscene->lector(), nullptr);
  EXPECT_EQ(cutscene->lector()->parent(), cutscene.get());
  // Both sides hold the same panel: the cut-scene as a child and the controller under its CUTSCENE
  // entry.
  EXPECT_EQ(model().lectorController->lectorClip(LectorController::CUTSCENE), cutscene->lector());
  EXPECT_EQ(cutscene->lector()->currentLectorName, "c00");
  ASSERT_TRUE(until("csReady"));
  // The panel lines up with the picture's left edge, which is known only after the picture has
  // loaded, hence the check after csReady.
  EXPECT_DOUBLE_EQ(cutscene->lector()->x(), cutscene->image()->x());
  // Above the picture and the curtain.
  EXPECT_GT(cutscene->getChildIndex(cutscene->lector().get()),
            cutscene->getChildIndex(cutscene->curtain().get()));
  cutscene->dispose();
  EXPECT_EQ(cutscene->lector(), nullptr);
  // Disposing must also clear the controller's entry, or it would keep a panel whose cut-scene is
  // gone.
  EXPECT_EQ(model().lectorController->lectorClip(LectorController::CUTSCENE), nullptr);
  // The model is a singleton, so the controller is taken out again and does not reach the next
  // test.
  model().lectorController.reset();
}

}  // namespace
