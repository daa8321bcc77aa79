// The room page: the wall switch and the bulb, and the props of the room that have rules of
// their own (the music button, the note clips).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BeamPageFixture.h"
#include "runtime/display/MovieClip.h"
#include "view/buttons/PlayStopButton.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/screens/screen_12/S12.h"

namespace beam_test {
namespace {

// Plays the room page from its compiled scene. The tests compare the whole recorded list of sound
// requests, so an extra, missing or reordered request fails them; clearing the list before a press
// limits the comparison to that press.
class LightSwitchPageTest : public BeamPageFixture {
 protected:
  void SetUp() override {
    BeamPageFixture::SetUp();
    loadScene("page_12.scene");
  }
};

// Both visits share one driver and class space, so state left behind by the first would show up in
// the second.
TEST_F(LightSwitchPageTest, SwitchTurnsTheBulbOnAndOffAndEveryVisitStartsDark) {
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    auto page = showPage<S12>("GameScreen_12_i2");
    ASSERT_TRUE(page);
    auto lightSwitch = page->lightSwitch();
    auto bulb = page->bulb();
    ASSERT_TRUE(lightSwitch && bulb);
    EXPECT_EQ(lightSwitch->state(), 1u);
    EXPECT_EQ(bulb->currentFrame(), 1);
    EXPECT_TRUE(bulb->getChildByName("zar")) << "the dark bulb";

    trace.clear();
    tap(*lightSwitch);
    EXPECT_EQ(lightSwitch->state(), 2u);
    EXPECT_EQ(bulb->currentFrame(), 2);
    EXPECT_TRUE(bulb->getChildByName("swiatlo")) << "the lit bulb";
    // The sound is stopped before it is played, so a quick second press restarts it.
    EXPECT_EQ(trace,
              (Trace{"stop m12_swiatlo_wlacznik_2st@m12", "play m12_swiatlo_wlacznik_2st@m12"}));
    // A clip still playing would have left frame 2 by now.
    driver->frames(5);
    EXPECT_EQ(bulb->currentFrame(), 2) << "the bulb rests on its state";

    tap(*lightSwitch);
    EXPECT_EQ(lightSwitch->state(), 1u);
    EXPECT_EQ(bulb->currentFrame(), 1);

    // Leaving the page: the switch no longer drives the bulb.
    tap(*lightSwitch);
    // The third tap has left the switch on, so the next visit starts dark only if the new page
    // does not inherit that state. The local pointer keeps the switch alive after the page goes,
    // which lets its callback be checked.
    page->dispose();
    driver->stage().removeChild(page.get());
    EXPECT_FALSE(lightSwitch->onTapFunction);
  }
}

TEST_F(LightSwitchPageTest, MusicButtonStartsTrack18AndSwitchesToTheLoopAndBack) {
  auto page = showPage<S12>("GameScreen_12_i2");
  ASSERT_TRUE(page);
  auto button = page->getChild<TwoFrameButton>("s12_guzik");
  ASSERT_TRUE(button);
  // Searched for rather than compared as a list, because other parts of the page may request
  // sounds on the first frame too.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "play 18@music"), trace.end())
      << "its first frame starts track 18 before any press";
  trace.clear();
  tap(*button);
  EXPECT_EQ(trace, (Trace{"stop cisza@music", "play music_loop_01@music"}));
  trace.clear();
  tap(*button);
  EXPECT_EQ(trace, (Trace{"stop music_loop_01@music", "play cisza@music", "play 18@music"}));
}

// Each note clip blocks only itself: a press on one that is playing is lost, while its neighbours
// still sound.
TEST_F(LightSwitchPageTest, NoteClipIgnoresPressesUntilItRestsWhileOthersAnswer) {
  auto page = showPage<S12>("GameScreen_12_i2");
  ASSERT_TRUE(page);
  auto first = page->getChild<PlayStopButton>("s12_1");
  auto black = page->getChild<PlayStopButton>("s12_1b");
  auto last = page->getChild<PlayStopButton>("s12_16");
  ASSERT_TRUE(first && black && last);
  trace.clear();
  tap(*first);
  driver->frames(1);
  EXPECT_EQ(trace, (Trace{"play k01@m12"}));
  // The trace is not cleared here, so a second k01 would appear in the list below if this press
  // were answered.
  tap(*first);
  tap(*black);
  tap(*last);
  driver->frames(1);
  EXPECT_EQ(trace, (Trace{"play k01@m12", "play b01@m12", "play k16@m12"}));
  // Ten frames have run since the first press, enough to pass frame 7 and return to frame 1, where
  // the clip answers again.
  driver->frames(8);
  EXPECT_EQ(first->currentFrame(), 1) << "back at rest after frame 7";
  trace.clear();
  tap(*first);
  driver->frames(1);
  EXPECT_EQ(trace, (Trace{"play k01@m12"}));
}

}  // namespace
}  // namespace beam_test
