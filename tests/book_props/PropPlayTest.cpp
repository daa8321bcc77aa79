// Props of the built scenes package, made through the book's class space on a headless stage and
// pressed: what they request from the hub and where they come to rest.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/display/MovieClip.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/render/Renderer.h"
#include "tests/support/BookGlobals.h"
#include "view/BookClassSpace.h"
#include "view/MultiFPSMovieClip.h"

namespace props {
namespace {

using Trace = std::vector<std::string>;

// Places one prop at a time on a headless stage, taps it and reads the outcome from `trace`, the
// ordered list of sound requests sent to the hub, and from the frame where the clip stops. A test
// calls show(), then press(), then advances the driver, because a prop moves only as frames pass.
class PropPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSParams::max = 45;
    driver = std::make_unique<rt::HeadlessDriver>();
    BookClassSpace::registerBookClasses();
    // packageReader returns a callable, and the second pair of brackets runs it. The classes are
    // registered beforehand, and show() can create a prop only after both steps.
    BookClassSpace::packageReader()(std::string(BOOK_BINARY_DIR) + "/app/assets/all")();
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameSoundEvent::PLAY_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      // An entry reads name@group, and stops go into the same list with "stop " in front, so one
      // comparison covers starts, stops and their order.
      trace.push_back(s.name + "@" + s.group);
      // The frame has to be taken at the moment of the request; by the time the test looks, the
      // clip has moved on.
      if (watch) atRequest.push_back(watch->currentFrame());
    });
    hub.addEventListener(GameSoundEvent::STOP_SOUND, [this](rt::Event& e) {
      auto& s = static_cast<GameSoundEvent&>(e);
      trace.push_back("stop " + s.name + "@" + s.group);
    });
  }
  // The watched clip and the stage are released here, before `globals` resets the shared state.
  void TearDown() override {
    watch.reset();
    driver.reset();
  }

  // Gives null after a non-fatal failure when the class is unknown or of another type, so callers
  // assert on the result before using it.
  std::shared_ptr<MultiFPSMovieClip> show(const std::string& name) {
    auto clip = std::dynamic_pointer_cast<MultiFPSMovieClip>(BookClassSpace::create(name));
    EXPECT_TRUE(clip) << name;
    if (!clip) return nullptr;
    clip->setX(400);
    clip->setY(300);
    driver->stage().addChild(clip);
    driver->frame();
    // Whatever the prop asked for while appearing is discarded, so the trace begins with the first
    // press.
    trace.clear();
    return clip;
  }
  // Taps the middle of the clip's present bounds on the stage, so the prop has to be touchable at
  // that point.
  void press(const std::shared_ptr<MultiFPSMovieClip>& clip) {
    rt::Rectangle b = clip->getBounds(&driver->stage());
    driver->tap(b.x + b.width / 2, b.y + b.height / 2);
  }

  // Held by pointer so that it is created in SetUp, after FPSParams::max has been set.
  std::unique_ptr<rt::HeadlessDriver> driver;
  Trace trace;
  std::shared_ptr<MultiFPSMovieClip> watch;  // its frame at each sound request
  // Grows by one for each play request while `watch` is set; stop requests add nothing, and show()
  // does not clear it.
  std::vector<int> atRequest;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

// The eyes alternate between on and off, so three presses end with on. The lamps light up on six
// presses and go out on the seventh.
TEST_F(PropPlay, SoundListsOfTheMultiStepPropsGoRoundWithThePresses) {
  const struct {
    const char* name;
    int presses;
    Trace sounds;
  } cases[] = {
      {"s04_oczy_w_dziupli_domku", 3, {"m01_oczy_on@m01", "m01_oczy_off@m01", "m01_oczy_on@m01"}},
      {"s04_lampeczki_na_dachu",
       7,
       {"m01_zarowka_zapala_sie@m01", "m01_zarowka_zapala_sie@m01", "m01_zarowka_zapala_sie@m01",
        "m01_zarowka_zapala_sie@m01", "m01_zarowka_zapala_sie@m01", "m01_zarowka_zapala_sie@m01",
        "m01_zarowka_gasnie@m01"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = show(c.name);
    ASSERT_TRUE(clip);
    for (int i = 0; i < c.presses; ++i) {
      press(clip);
      // Running the clip's full length lets each step finish before the next press, which a prop
      // still in motion could ignore.
      driver->frames(clip->totalFrames());
    }
    EXPECT_EQ(trace, c.sounds);
    // Seven presses bring the lamps full circle to frame 1, while three leave the eyes open on
    // frame 2.
    EXPECT_EQ(clip->currentFrame(), c.presses == 7 ? 1 : 2);
    EXPECT_FALSE(clip->isPlaying());
    // The next prop is placed at the same spot, so this one has to leave or it could take the tap.
    driver->stage().removeChild(clip);
  }
}

TEST_F(PropPlay, PipesRunTheirWaterUntilTheirOwnHaltAndIgnorePressesOnTheWay) {
  auto pipes = show("s04_rury");
  ASSERT_TRUE(pipes);
  press(pipes);
  driver->frames(10);
  press(pipes);  // still moving: nothing
  // Ten frames and fifteen more make 25, enough to reach the halt on frame 23. Had the press in
  // between counted, the valve sound would appear twice.
  driver->frames(15);
  EXPECT_EQ(trace, (Trace{"m01_zamykam_zawor@m01", "m01_woda_sie_przelewa@m01"}));
  EXPECT_EQ(pipes->currentFrame(), 23);

  trace.clear();
  // From the halt, a press plays the valve again, stops the water and runs on to frame 1.
  press(pipes);
  driver->frames(pipes->totalFrames());
  EXPECT_EQ(trace, (Trace{"m01_zamykam_zawor@m01", "stop m01_woda_sie_przelewa@m01"}));
  EXPECT_EQ(pipes->currentFrame(), 1);
}

TEST_F(PropPlay, TheMixerStartsItsMotorButNeverHaltsIt) {
  auto mixer = show("s02_mikser_na_stole");
  ASSERT_TRUE(mixer);
  press(mixer);
  driver->frame();
  // The switch sound is stopped before it is requested again, on the first press as well, when
  // nothing is playing yet.
  EXPECT_EQ(trace, (Trace{"stop m03_mixer_on_off@m03", "m03_mixer_on_off@m03", "m03_mixer@m03"}));
  trace.clear();
  press(mixer);
  driver->frame();
  EXPECT_EQ(trace, (Trace{"stop m03_mixer_on_off@m03", "m03_mixer_on_off@m03"}));
  EXPECT_EQ(mixer->currentFrame(), 1);
}

TEST_F(PropPlay, TheCrocodileClapsOnceMoreAfterComingToRestAndCanStartAgain) {
  auto croc = show("s20_krokodyl");
  ASSERT_TRUE(croc);
  // Set after show(), so the frames recorded belong to requests that follow the press.
  watch = croc;
  press(croc);
  driver->frames(40);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), "m20_clap2@m20");
  // The last trace entry is a play request, so the last recorded frame belongs to that same
  // request: the final clap comes on frame 1.
  EXPECT_EQ(atRequest.back(), 1) << "the last clap comes after the return to rest";
  // The prop's own flag must be down before it accepts another press; the new sound below confirms
  // that it does.
  EXPECT_FALSE(croc->playing);
  trace.clear();
  press(croc);
  driver->frame();
  EXPECT_EQ(trace, (Trace{"m20_jaszczurka_paszcza@m20"}));
}

TEST_F(PropPlay, ThePlanetOfPage20RestsWithoutAFrameOneScript) {
  auto planet = show("s20_plan_planeta");
  ASSERT_TRUE(planet);
  // Unpressed, the planet has to stay on frame 1 for five frames, as a clip left running would
  // have moved on.
  driver->frames(5);
  EXPECT_EQ(planet->currentFrame(), 1);
  EXPECT_TRUE(trace.empty());
  press(planet);
  // The five frames beyond the full length would show the planet setting off again if it did not
  // stop after one round.
  driver->frames(planet->totalFrames() + 5);
  EXPECT_EQ(trace, (Trace{"m20_lizak@m20", "m20_lizak@m20"}));
  EXPECT_EQ(planet->currentFrame(), 1);
  EXPECT_FALSE(planet->playing);
}

TEST_F(PropPlay, TheSignOfPage20ShowsTheLanguageAndTakesNoTouches) {
  // The locale is set before the sign is created, so the sign finds it already in place; "ru"
  // corresponds to frame 4.
  LanguageModel::getInstance().setLocale("ru");
  auto sign = std::dynamic_pointer_cast<rt::MovieClip>(BookClassSpace::create("s20_bal"));
  ASSERT_TRUE(sign);
  driver->stage().addChild(sign);
  driver->frames(3);
  EXPECT_EQ(sign->currentFrame(), 4);
  EXPECT_FALSE(sign->mouseEnabled());
  EXPECT_FALSE(sign->mouseChildren());
}

// What the book draws of a prop while it acts: pixels of the stage, drawn by the runtime.
TEST_F(PropPlay, ThePipesPourTheBulbLightsAndTheDoorOpensOnScreen) {
  rt::Renderer renderer(1024, 768);
  // Draws the stage anew and counts the matching pixels inside the clip's bounds, which are taken
  // again on each call because a prop can change size while acting.
  auto count = [&](const std::shared_ptr<MultiFPSMovieClip>& clip, auto wanted) {
    renderer.render(driver->stage());
    const rt::Rectangle b = clip->getBounds(&driver->stage());
    int n = 0;
    for (int y = int(b.y); y < int(b.y + b.height); ++y) {
      for (int x = int(b.x); x < int(b.x + b.width); ++x) {
        const std::uint32_t p = renderer.pixel(x, y);
        // The pixel packs red, green and blue from high to low: 0xFFE060 splits into 255, 224 and
        // 96, which passes the bulb's test.
        if (wanted((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) ++n;
      }
    }
    return n;
  };
  using Colour = bool (*)(unsigned, unsigned, unsigned);
  const struct {
    const char* name;
    Colour colour;
    int frames;  // after the press
    int more;    // pixels of that colour more than at rest
    const char* why;
  } cases[] = {
      {"s04_rury", [](unsigned r, unsigned g, unsigned b) { return b > 190 && r < 140 && g > 140; },
       12, 600, "water runs from the pipes"},
      {"s05_zarowka1",
       [](unsigned r, unsigned g, unsigned b) { return r > 230 && g > 200 && b < 140; }, 1, 300,
       "the bulb lights"},
      {"s19_dzrwi", [](unsigned r, unsigned g, unsigned b) { return r < 80 && g < 60 && b < 50; },
       50, 300, "the open door shows the dark behind it"},
  };
  for (const auto& c : cases) {
    auto clip = show(c.name);
    ASSERT_TRUE(clip) << c.name;
    const int atRest = count(clip, c.colour);
    press(clip);
    driver->frames(c.frames);
    // The comparison is strict and relative to the prop at rest: with 40 matching pixels at rest,
    // the bulb needs at least 341 once lit. Artwork that already has the colour therefore cannot
    // pass by itself.
    EXPECT_GT(count(clip, c.colour), atRest + c.more) << c.why;
    driver->stage().removeChild(clip);
  }
}

}  // namespace
}  // namespace props
