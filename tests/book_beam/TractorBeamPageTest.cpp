// The tractor beam page: the UFO and the creature below it, held one at a time.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BeamPageFixture.h"
#include "runtime/display/MovieClip.h"
#include "view/buttons/ClickAndHold.h"
#include "view/screens/screen_13/S13.h"

namespace beam_test {
namespace {

// Holds, slides off and releases two clips of one page and checks that either of them drives the
// beam, the hum and both timelines as a single state. Two helpers describe the ends of that state,
// idle and beaming, and the tests move between them while trace collects the sound requests. This
// string is the request that one hold clip makes when it starts; a press on either clip starts
// both, so it is expected twice.
const std::string kHoldSound = "play 05_promien_drumela_3@default";

class TractorBeamPageTest : public BeamPageFixture {
 protected:
  void SetUp() override {
    BeamPageFixture::SetUp();
    loadScene("page_13.scene");
    page = showPage<S13>("GameScreen_13_i2");
    ASSERT_TRUE(page);
    beam = page->beam();
    ufo = page->ufo();
    creature = page->creature();
    ASSERT_TRUE(beam && ufo && creature);
  }

  // The creature's two mouse flags belong to the idle state because holding the UFO turns them
  // off; a hold that ended without restoring them would fail here.
  void expectIdle() {
    EXPECT_FALSE(beam->visible());
    EXPECT_FALSE(beam->isPlaying());
    EXPECT_EQ(ufo->currentFrame(), 1);
    EXPECT_FALSE(ufo->isPlaying());
    EXPECT_EQ(creature->currentFrame(), 1);
    EXPECT_FALSE(creature->isPlaying());
    EXPECT_TRUE(creature->mouseEnabled());
    EXPECT_TRUE(creature->mouseChildren());
  }

  // Leaves out the creature's mouse flags, which depend on the clip that is held, and the frame
  // numbers, which keep changing while the clips run.
  void expectBeaming() {
    EXPECT_TRUE(beam->visible());
    EXPECT_TRUE(beam->isPlaying());
    EXPECT_TRUE(ufo->isPlaying());
    EXPECT_TRUE(creature->isPlaying());
  }

  std::shared_ptr<S13> page;
  std::shared_ptr<rt::MovieClip> beam;
  std::shared_ptr<ClickAndHold> ufo;
  std::shared_ptr<ClickAndHold> creature;
};

TEST_F(TractorBeamPageTest, ArrivesIdleWithTheHumHalted) {
  // SetUp does not clear the trace, so this is what showing the page has requested: one stop and
  // no start.
  EXPECT_EQ(trace, (Trace{"stop m13_ufo_loop@m13"}));
  EXPECT_EQ(ufo->id, S13::UFO_ID);
  EXPECT_EQ(creature->id, S13::CREATURE_ID);
  expectIdle();
}

TEST_F(TractorBeamPageTest, EitherHoldRunsTheBeamUntilReleasedOrSlidOff) {
  struct Case {
    const char* what;
    bool holdUfo;
    bool slideOff;
  };
  for (const Case& c :
       {Case{"UFO, released", true, false}, Case{"UFO, slid off", true, true},
        Case{"creature, released", false, false}, Case{"creature, slid off", false, true}}) {
    SCOPED_TRACE(c.what);
    ClickAndHold& held = c.holdUfo ? *ufo : *creature;
    trace.clear();
    press(held);
    // Each hold start asks for the beam sound in "default", which the configuration lacks.
    EXPECT_EQ(trace, (Trace{kHoldSound, kHoldSound, "play m13_ufo_loop@m13"}));
    driver->frames(60);
    expectBeaming();
    // Only the UFO's hold locks the creature.
    EXPECT_EQ(creature->mouseEnabled(), !c.holdUfo);
    EXPECT_EQ(creature->mouseChildren(), !c.holdUfo);
    EXPECT_TRUE(ufo->mouseEnabled());

    trace.clear();
    if (c.slideOff) {
      // The pointer is still down when it moves off the clip, so leaving the clip must end the
      // hold without any release.
      driver->move(1000, 20);
    } else {
      release(held);
    }
    // Only the last request is compared: the hum has to be halted, whatever was requested before
    // it.
    EXPECT_EQ(trace.back(), "stop m13_ufo_loop@m13");
    expectIdle();
    // A timeline that was still running would have left frame 1 by now.
    driver->frames(3);
    expectIdle();
    // After a slide the pointer is still down and has to be lifted before the next case presses.
    driver->release(1000, 20);
  }
}

TEST_F(TractorBeamPageTest, WhileTheUfoIsHeldTheCreatureTakesNoPress) {
  EXPECT_EQ(driver->stage().hitTarget(where(*creature)), creature.get());
  press(*ufo);
  // It does not matter what lies at this point now, as long as it is not the creature.
  EXPECT_NE(driver->stage().hitTarget(where(*creature)), creature.get());
  release(*ufo);
  EXPECT_EQ(driver->stage().hitTarget(where(*creature)), creature.get());
  trace.clear();
  press(*creature);
  // The full start sequence shows that the creature's hold works again after the UFO's lock is
  // lifted.
  EXPECT_EQ(trace, (Trace{kHoldSound, kHoldSound, "play m13_ufo_loop@m13"}));
  expectBeaming();
}

TEST_F(TractorBeamPageTest, DisposedPageLeavesNoCallbackOnItsHoldClips) {
  page->dispose();
  EXPECT_FALSE(ufo->touchBegin);
  EXPECT_FALSE(creature->touchEnd);
  trace.clear();
  // The clip is still pressed, but with the page disposed neither the hum nor the clip's own hold
  // sound may be requested.
  press(*ufo);
  EXPECT_EQ(trace, Trace{});
}

}  // namespace
}  // namespace beam_test
