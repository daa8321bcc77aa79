// The narration panel and its coordinator on a panel timeline written here, driven headless
// with the sound system on a recording audio service: the frame per narration and language,
// the layout and the slide, the bubble while a narration sounds, and the press rules.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "control/sound/LectorController.h"
#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/ExternalLinks.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/display/Shape.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/components/LectorClipCore.h"

namespace {

// A narration's address joins kRoot, the group's url, the name and ".mp3": "01" in group "lector"
// becomes /book/assets/sound/lector/01.mp3.
constexpr const char* kSounds = R"(<data><sounds>
  <group name="default"><sound name="klik"/></group>
  <group name="lector" url="lector/"><sound name="00"/><sound name="01"/></group>
</sounds></data>)";
// Starts with the prefix that SetUp() gives to ExternalLinks, so the two must change together, or
// finishNarration() would match no channel.
const std::string kRoot = "/book/assets/sound/";

// Drawn from the origin, so a rectangle's x is its left edge and rightEdge() can simply add the
// width.
std::shared_ptr<rt::Shape> rect(double w, double h) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(0x3366cc);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

void place(rt::Timeline& t, const std::string& name, int first, int last, double x, double y,
           std::function<std::shared_ptr<rt::DisplayObject>()> factory) {
  rt::ChildPlacement p;
  p.name = name;
  // Depth follows the order of the calls. On frames 2 and 3 the background is placed before the
  // text, which makes them children 0 and 1, the indexes the tests use.
  p.depth = static_cast<int>(t.children.size());
  p.firstFrame = first;
  p.lastFrame = last;
  rt::Keyframe k;
  k.frame = first;
  k.x = x;
  k.y = y;
  // The one keyframe, at the first frame, holds the position for the whole span.
  p.keyframes = {k};
  p.factory = std::move(factory);
  t.children.push_back(std::move(p));
}

// Frame 1: nothing to read; "s00" (2) and "s00_ru" (3) carry a text; "s01" (4) has none.
// The background of "s00" stands at x 20 and is 400 wide and 100 high; the Russian one at x 10,
// 500 wide. The expand button is 40 x 40, the bubble a 10-frame clip; both span every frame.
std::shared_ptr<const rt::Timeline> panelArt() {
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = 4;
  t->labels = {{"s00", 2}, {"s00_ru", 3}, {"s01", 4}};
  // These numbers fix the expected layout. The background's right edge is 20 + 400 = 420, where
  // the button goes, and sliding until 30 is left showing takes 420 - 30 = 390. The Russian one
  // ends at 10 + 500 = 510 and slides 480.
  place(*t, "", 2, 2, 20, 600, [] { return rect(400, 100); });
  place(*t, "", 2, 2, 40, 610, [] { return rect(300, 80); });
  place(*t, "", 3, 3, 10, 600, [] { return rect(500, 100); });
  place(*t, "", 3, 3, 30, 610, [] { return rect(420, 80); });
  place(*t, "dymek_mc", 1, 4, 0, 560, [] {
    auto bubbleArt = std::make_shared<rt::Timeline>();
    bubbleArt->totalFrames = 10;
    return std::make_shared<rt::MovieClip>(bubbleArt);
  });
  place(*t, "expand_btn", 1, 4, 0, 0, [] {
    auto buttonArt = std::make_shared<rt::Timeline>();
    buttonArt->totalFrames = 2;
    rt::ChildPlacement body;
    // The same square spans both frames, so a button's two states look alike here and the tests
    // tell them apart by state().
    body.lastFrame = 2;
    body.factory = [] { return rect(40, 40); };
    buttonArt->children.push_back(body);
    return std::make_shared<TwoFrameButton>(buttonArt);
  });
  return t;
}

// Runs the real sound and narration controllers on one hub, with a recording service in place of
// audio output. Requests go in through the hub, a narration's end is produced by hand, and the
// tests read the panel's frame, position, button and bubble.
class LectorPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSParams::max = 30;
    driver = std::make_unique<rt::HeadlessDriver>();
    // Installed before the controllers are made, so that what they play lands in the recording,
    // where finishNarration() looks for it.
    rt::setSoundService(audio);
    ExternalLinks::SOUNDS_URL_PREFIX = "/book/";
    rt::XmlDocument doc = rt::XmlDocument::parse(kSounds);
    ASSERT_TRUE(doc.ok()) << doc.error();
    {
      rt::ScopedLogCapture quiet;  // only the sounds are configured
      GameModel::getInstance().init(doc, nullptr);
    }
    sound = std::make_unique<SoundController>(hub(), GameModel::getInstance());
    // The factory builds a new panel with its own timeline at each call, so two panels asked for
    // in one test share no state.
    lector = std::make_unique<LectorController>(hub(), GameModel::getInstance(), [] {
      return std::make_shared<LectorClipCore>(panelArt());
    });
    // The sound controller is handed a plain pointer to the coordinator. TearDown() therefore
    // destroys the sound controller first.
    sound->setLectorHooks(lector.get());
    hub().addEventListener(GameSoundEvent::PLAY_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      // Collects requests from every source, narrate() included. The tests that check this list do
      // not call narrate(), so what they find comes from presses on the panel.
      requests.push_back(s.name + "@" + s.group);
    });
  }
  void TearDown() override {
    sound.reset();
    lector.reset();
    driver.reset();
    ExternalLinks::SOUNDS_URL_PREFIX.clear();
  }

  static GameDispatcher& hub() { return GameDispatcher::getInstance(); }
  // The page's panel on the stage, showing the narration.
  std::shared_ptr<LectorClipCore> pagePanel(const std::string& name = "00") {
    // Asking without a name makes a panel and also has the coordinator remember it as the page's.
    // A later call replaces it.
    auto panel = lector->getLectorClip();
    driver->stage().addChild(panel);
    lector->initLectorClip(*panel, name);
    return panel;
  }
  void narrate(const std::string& name) {
    GameSoundEvent request(GameSoundEvent::PLAY_SOUND, name, "lector");
    hub().dispatchEvent(request);
  }
  void finishNarration(const std::string& name) {
    for (rt::ChannelHandle c : audio->playing()) {
      // Finishes just the channel playing this narration, so other sounds would go on. The frame
      // that follows gives the completion time to reach the panel.
      if (audio->addressOf(c) == kRoot + "lector/" + name + ".mp3") audio->finish(c);
    }
    driver->frame();
  }
  static double rightEdge(const rt::DisplayObject& o) { return o.x() + o.width(); }

  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<rt::RecordingSoundService> audio = std::make_shared<rt::RecordingSoundService>();
  std::unique_ptr<SoundController> sound;
  std::unique_ptr<LectorController> lector;
  std::vector<std::string> requests;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(LectorPanelTest, ANewPanelNamesItselfAndHidesItsExpandButton) {
  auto panel = lector->getLectorClip();
  EXPECT_EQ(panel->name(), "blocker");
  EXPECT_EQ(panel->currentFrame(), 1);
  // Frame 1 has no text to slide away, so there is nothing for the button to do.
  EXPECT_FALSE(panel->expandButton()->visible());
  EXPECT_EQ(lector->lectorClip(), panel);
}

TEST_F(LectorPanelTest, AFrameWithATextIsLaidOutAroundItsBackground) {
  auto panel = pagePanel("00");
  EXPECT_EQ(panel->currentFrameLabel(), "s00");
  EXPECT_EQ(panel->currentLectorName, "00");
  auto button = panel->expandButton();
  EXPECT_TRUE(button->visible());
  EXPECT_DOUBLE_EQ(button->x(), 420);
  // Centred on the background's height: 600 + (100 - 40) / 2 = 630.
  EXPECT_DOUBLE_EQ(button->y(), 600 + 30);
  EXPECT_DOUBLE_EQ(panel->slideDistance(), 390);

  // An unknown label changes nothing.
  panel->position = 1;
  panel->layout();
  panel->moveToFrame("s77");
  EXPECT_EQ(panel->currentFrameLabel(), "s00");
  EXPECT_DOUBLE_EQ(rightEdge(*panel->getChildAt(0)), 30);
  EXPECT_DOUBLE_EQ(button->x(), 30);

  // A frame without a text hides the button; a slide then only moves position and the button.
  panel->position = 0;
  lector->initLectorClip(*panel, "01");
  EXPECT_EQ(panel->currentFrameLabel(), "s01");
  EXPECT_FALSE(button->visible());
  panel->hide();
  driver->runFor(600);
  EXPECT_DOUBLE_EQ(panel->position, 1);
  EXPECT_EQ(button->state(), 2u);
}

TEST_F(LectorPanelTest, ANarrationThatEndsRestsTheBubbleAndSlidesTheTextAway) {
  auto panel = pagePanel("00");
  auto bubble = panel->speechBubble();
  auto button = panel->expandButton();
  narrate("00");
  driver->frames(3);
  EXPECT_TRUE(bubble->isPlaying());
  EXPECT_GT(bubble->currentFrame(), 1);

  finishNarration("00");
  EXPECT_FALSE(bubble->isPlaying());
  EXPECT_EQ(bubble->currentFrame(), 1);
  EXPECT_EQ(button->state(), 2u);
  EXPECT_FALSE(button->enabled());
  // Back-out easing goes past the end on its way.
  double furthest = 0;
  // Sampled after each frame because the overshoot exists only during the slide; at the end
  // position is exactly 1 again.
  for (int i = 0; i < 16; ++i) {
    driver->frame();
    furthest = std::max(furthest, panel->position);
  }
  EXPECT_GT(furthest, 1);
  EXPECT_DOUBLE_EQ(panel->position, 1);
  EXPECT_TRUE(button->enabled());
  EXPECT_DOUBLE_EQ(rightEdge(*panel->getChildAt(0)), 30);
  // Text and background move by the same 390, so the text ends at -350.
  EXPECT_DOUBLE_EQ(panel->getChildAt(1)->x(), 40 - 390);
  EXPECT_DOUBLE_EQ(button->x(), 30);

  // Hiding again changes nothing.
  panel->hide();
  EXPECT_FALSE(panel->sliding());
  EXPECT_EQ(button->state(), 2u);
}

TEST_F(LectorPanelTest, ANarrationThatIsStoppedOnlyRestsTheBubble) {
  auto panel = pagePanel("00");
  narrate("00");
  driver->frames(3);
  GameSoundEvent stop(GameSoundEvent::STOP_GROUP, "", "lector");
  hub().dispatchEvent(stop);
  // Long enough for a complete slide, as 16 frames sufficed for one after a finished narration. A
  // position of 0 afterwards shows that none was started.
  driver->frames(20);
  EXPECT_FALSE(panel->speechBubble()->isPlaying());
  EXPECT_EQ(panel->speechBubble()->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(panel->position, 0);
  EXPECT_EQ(panel->expandButton()->state(), 1u);
}

TEST_F(LectorPanelTest, ALanguageSwitchShowsTheNewFrameAndKeepsThePosition) {
  auto panel = pagePanel("00");
  panel->hide();
  driver->runFor(600);
  LanguageModel::getInstance().setLocale(LanguageModel::RU);
  lector->initLectorClip(*panel, "00");
  EXPECT_EQ(panel->currentFrameLabel(), "s00_ru");
  EXPECT_DOUBLE_EQ(panel->position, 1);
  // The distance is measured anew for the Russian background: 510 - 30 = 480. Its x becomes 10 -
  // 480 = -470, which again leaves the right edge at 30.
  EXPECT_DOUBLE_EQ(panel->slideDistance(), 10 + 500 - 30);
  EXPECT_DOUBLE_EQ(rightEdge(*panel->getChildAt(0)), 30);
  EXPECT_DOUBLE_EQ(panel->expandButton()->x(), 30);

  // A language whose frame the panel lacks leaves it as it was.
  LanguageModel::getInstance().setLocale(LanguageModel::ES);
  lector->initLectorClip(*panel, "00");
  EXPECT_EQ(panel->currentFrameLabel(), "s00_ru");

  // Back to Polish, shown again: the start places are those of the Polish frame.
  LanguageModel::getInstance().setLocale(LanguageModel::PL);
  // The panel was slid away until now. Finding 20 and 420 shows that the start places come from
  // the frame itself and not from where the children last stood.
  panel->position = 0;
  lector->initLectorClip(*panel, "00");
  EXPECT_DOUBLE_EQ(panel->getChildAt(0)->x(), 20);
  EXPECT_DOUBLE_EQ(panel->expandButton()->x(), 420);
}

TEST_F(LectorPanelTest, APressReplaysTheNarrationButNeverOnTheExpandButton) {
  auto panel = pagePanel("00");
  driver->frames(2);
  // Inside the background, which covers 20 to 420 across and 600 to 700 down. Two presses give two
  // requests; the first does not block the second.
  driver->tap(100, 650);
  driver->tap(100, 650);
  EXPECT_EQ(requests, (std::vector<std::string>{"00@lector", "00@lector"}));

  requests.clear();
  panel->hide();
  driver->tap(430, 650);  // the button, about to move and disabled
  driver->runFor(600);
  EXPECT_EQ(panel->expandButton()->state(), 2u);
  // After the slide the button covers 30 to 70, while the background ends at 30, so this point
  // hits the button alone. It brings the text back without asking for a replay.
  driver->tap(40, 650);  // the button beside the strip
  EXPECT_EQ(panel->expandButton()->state(), 1u);
  EXPECT_TRUE(panel->sliding());
  driver->runFor(600);
  EXPECT_DOUBLE_EQ(panel->position, 0);
  EXPECT_TRUE(panel->expandButton()->enabled());
  EXPECT_TRUE(requests.empty());
}

TEST_F(LectorPanelTest, TheCoordinatorReachesThePanelsItRemembers) {
  // Nothing remembered: nothing happens.
  lector->playClip();
  lector->stopClip();
  lector->lectorSoundCompleted();
  EXPECT_EQ(lector->getLectorClip("menu"), nullptr);

  auto first = pagePanel("00");
  // Takes the first panel's place as the page's. The first stays on the stage but is no longer
  // reached, so its bubble rests on frame 1 while the cutscene's, remembered under its own name,
  // plays beside the second.
  auto second = pagePanel("00");
  auto cutscene = lector->getLectorClip(LectorController::CUTSCENE);
  driver->stage().addChild(cutscene);
  lector->initLectorClip(*cutscene, "01");
  lector->playClip();
  driver->frames(3);
  EXPECT_EQ(first->speechBubble()->currentFrame(), 1);
  EXPECT_GT(second->speechBubble()->currentFrame(), 1);
  EXPECT_GT(cutscene->speechBubble()->currentFrame(), 1);

  // Forgetting a panel does not stop it. Its bubble plays on, and neither the stop nor the
  // completion below reaches it.
  lector->clearLectorClip(LectorController::CUTSCENE);
  lector->stopClip();
  lector->lectorSoundCompleted();
  driver->runFor(600);
  EXPECT_EQ(second->speechBubble()->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(second->position, 1);
  EXPECT_TRUE(cutscene->speechBubble()->isPlaying());
  EXPECT_DOUBLE_EQ(cutscene->position, 0);
}

TEST_F(LectorPanelTest, ADisposedPanelStopsItsSlideAndTakesNoPresses) {
  auto panel = pagePanel("00");
  panel->hide();
  driver->frames(3);
  // Disposed in mid-slide: the slide ends and position returns to 0. The panel is still on the
  // stage, so the tap goes where its background would be, and still no request comes.
  panel->dispose();
  EXPECT_FALSE(panel->sliding());
  EXPECT_DOUBLE_EQ(panel->position, 0);
  driver->tap(100, 650);
  EXPECT_TRUE(requests.empty());
}

}  // namespace
