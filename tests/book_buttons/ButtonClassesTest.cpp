// A fixture page from scene sources, compiled and packed as the asset builder does, with the
// button family registered in the class space: each prop kind answers presses headless as its
// base says (frames, sounds and events).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "S.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
#include "tools/lib/package/PackageWriter.h"
#include "tools/lib/scene/SceneCompiler.h"
#include "view/buttons/ButtonClasses.h"
#include "view/buttons/ClickAndHold.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/PlayStopButton.h"
#include "view/buttons/TwoFrameButton.h"

namespace buttons_test {
namespace {

// Compiles a small text scene, writes it to bytes, loads these back and lets the class space build
// the page, so the tests press real button classes that run compiled timelines. Sounds from frame
// scripts pass through the hooks to S, and they land in one trace with the buttons' own sounds and
// the events reaching the stage, which makes the order among them testable. The expected frames
// and sounds below follow from the numbers in this scene, so a change here changes them too.
const char* kPage = R"(
page GameScreen_98 group=m98 stars=0
multi   p_multi rest=1,5,9 frames=12 cues=2:m98_step do=1:steps:2 sounds=a*2,b at=100,100 size=100,100
oneshot p_once end=6 cues=3:m98_boom at=300,100 size=100,100
toggle  p_switch sounds=m98_on,m98_off at=500,100 size=100,100
hold    p_hold frames=8 do=8:repeat at=700,100 size=100,100
)";

class ButtonClassesTest : public ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    traceButtonEvents();
    registerButtonClasses(space);
    // The page asks for stars=0, so a plain clip is enough for this name.
    space.registerClass("Star", [](std::shared_ptr<const rt::Timeline> t) {
      return std::make_shared<rt::MovieClip>(std::move(t));
    });
    // Frame scripts have no sound output of their own in this setup: without these two hooks the
    // cues "m98_step" and "m98_boom" would not show up in the trace.
    space.hooks().sound = [](rt::MovieClip&, const std::string& n, const std::string& g) {
      S::play(n, g);
    };
    space.hooks().halt = [](rt::MovieClip&, const std::string& n, const std::string& g) {
      S::stop(n, g);
    };
    auto pkg = assets::compileScenes({assets::parseSceneSource(kPage, "fixture.scene")});
    space.addPackage(std::make_shared<rt::PackageDefinition>(
        rt::PackageLoader::loadBytes(assets::packageBytes(pkg))));
    // The classes, the hooks and the package all have to be in the space before the page is
    // created from it.
    page = space.createAs<rt::MovieClip>("GameScreen_98");
    ASSERT_TRUE(page);
    stage().addChild(page);
    frames(1);
    // Drops whatever building and the first frame have put in the trace, so each test starts from
    // an empty one.
    trace.clear();
  }
  // A press and a release in the middle of a prop's hit area.
  void tap(const std::string& name) {
    const rt::Point p = centreOf(name);
    driver->tap(p.x, p.y);
  }
  // Measures the prop's area child in stage coordinates, not the prop's drawing, because the area
  // is what takes the pointer.
  rt::Point centreOf(const std::string& name) {
    auto clip = page->getChild<CoreButton>(name);
    EXPECT_TRUE(clip && clip->area) << name;
    const rt::Rectangle r = clip->area->getBounds(&stage());
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  rt::ClassSpace space;
  std::shared_ptr<rt::MovieClip> page;
};

TEST_F(ButtonClassesTest, ThePackageBuildsTheRegisteredBases) {
  // A typed getChild gives null when the child has another class, so each line checks the type as
  // well as the name.
  EXPECT_TRUE(page->getChild<MultiFrameButton>("p_multi"));
  EXPECT_TRUE(page->getChild<PlayStopButton>("p_once"));
  EXPECT_TRUE(page->getChild<TwoFrameButton>("p_switch"));
  EXPECT_TRUE(page->getChild<ClickAndHold>("p_hold"));
  for (const char* name :
       {"MultiFPSMovieClip", "CoreButton", "CoreTapButton", "SimpleTouchButton"}) {
    EXPECT_TRUE(space.isRegistered(name)) << name;
  }
}

TEST_F(ButtonClassesTest, MultiStepPropWalksItsRestFramesWithItsSoundsAndWrappingSteps) {
  auto multi = page->getChild<MultiFrameButton>("p_multi");
  std::vector<int> rests, steps;
  for (int i = 0; i < 4; ++i) {
    tap("p_multi");
    // Six frames are enough for the longest way between two rests, which is four: 1 to 5, 5 to 9,
    // or 9 through 12 and back to 1.
    frames(6);
    rests.push_back(multi->currentFrame());
    steps.push_back(multi->step());
  }
  EXPECT_EQ(rests, (std::vector<int>{5, 9, 1, 5}));
  // With do=1:steps:2 the step wraps after 2, apart from the three rest frames, so the fourth
  // press is at frame 5 with step 1 whereas the first was there with step 2.
  EXPECT_EQ(steps, (std::vector<int>{2, 1, 2, 1}));
  // "a*2,b" is the list a, a, b, which starts over on the fourth press. The cue on frame 2 is
  // passed only on the way from 1 to 5, so "m98_step" follows the first and fourth presses, after
  // their events, because it needs a frame step.
  EXPECT_EQ(trace, (Trace{"play a@m98", "event down", "event up", "play m98_step@m98", "play a@m98",
                          "event down", "event up", "play b@m98", "event down", "event up",
                          "play a@m98", "event down", "event up", "play m98_step@m98"}));
}

TEST_F(ButtonClassesTest, OneShotPropPlaysOnceAndRests) {
  auto once = page->getChild<PlayStopButton>("p_once");
  tap("p_once");
  frames(2);
  // The cue on frame 3 has already run. Had this tap restarted the animation, "m98_boom" would be
  // requested again within the next four frames.
  tap("p_once");  // during the animation: only the events
  frames(4);
  EXPECT_EQ(once->currentFrame(), 1);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_FALSE(once->playing);
  EXPECT_EQ(trace,
            (Trace{"event down", "event up", "play m98_boom@m98", "event down", "event up"}));
}

TEST_F(ButtonClassesTest, TwoStatePropSwitchesWithItsSoundPair) {
  auto sw = page->getChild<TwoFrameButton>("p_switch");
  tap("p_switch");
  // No frames are stepped here: the switch takes place within the tap itself.
  EXPECT_EQ(sw->currentFrame(), 2);
  tap("p_switch");
  EXPECT_EQ(sw->currentFrame(), 1);
  // The first sound belongs to frame 1 and the second to frame 2. Each switch stops the sound of
  // the state it leaves before it starts the other, and both requests precede the button event.
  EXPECT_EQ(trace, (Trace{"stop m98_on@m98", "play m98_off@m98", "event down", "event up",
                          "stop m98_off@m98", "play m98_on@m98", "event down", "event up"}));
}

TEST_F(ButtonClassesTest, HoldPropLoopsWhileHeldAndRestsWhenLeft) {
  auto hold = page->getChild<ClickAndHold>("p_hold");
  const rt::Point p = centreOf("p_hold");
  driver->press(p.x, p.y);
  std::vector<int> seen;
  for (int i = 0; i < 9; ++i) {
    frames(1);
    seen.push_back(hold->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 2, 3, 4}));  // frame 8 repeats from 2
  // The pointer leaves without a release, and the clip is back at frame 1 at once, before another
  // frame is stepped.
  driver->move(1000, 700);
  EXPECT_EQ(hold->currentFrame(), 1);
  EXPECT_FALSE(hold->isPlaying());
}

}  // namespace
}  // namespace buttons_test
