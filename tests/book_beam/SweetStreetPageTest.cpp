// The sweet street page, which behaves only through its props, and the reach of every prop of
// these pages: each answers a press at its own centre.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BeamPageFixture.h"
#include "params/StarsParam.h"
#include "runtime/display/MovieClip.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "view/buttons/CoreButton.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/PlayStopButton.h"

namespace beam_test {
namespace {

// Loads real page scenes, taps named props and steps the driver frame by frame to check which
// sounds are asked for and when. Two records are compared: trace lists the requests in order,
// while seen holds the prop's state at the moment of a chosen request. A test calls whenRequested
// before its first tap, or the early requests are missed. The last test sends no taps: it gathers
// the buttons of four pages and asks the stage which object lies at each one's centre.
class SweetStreetPageTest : public BeamPageFixture {
 protected:
  void SetUp() override {
    BeamPageFixture::SetUp();
    loadScene("page_21.scene");
    page = showPage<rt::MovieClip>("GameScreen_21_i2");
    // A fatal failure in SetUp keeps the test body from running, so the tests use page without
    // checking it.
    ASSERT_TRUE(page);
  }
  // Records the prop's frame and state each time a request for `sound` reaches the hub.
  void whenRequested(const std::string& sound, const rt::MovieClip& prop) {
    // The name is copied because callers pass a literal whose temporary string dies on return; the
    // prop is held by reference and must outlive the listeners' last call.
    auto record = [this, sound, &prop](rt::Event& e) {
      if (static_cast<GameSoundEvent&>(e).name != sound) return;
      // Null for the boombox, a MultiFrameButton, so its entries never carry "busy".
      const auto* oneShot = dynamic_cast<const PlayStopButton*>(&prop);
      seen.push_back("frame " + std::to_string(prop.currentFrame()) +
                     (prop.isPlaying() ? " playing" : " stopped") +
                     (oneShot && oneShot->playing ? " busy" : ""));
    };
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameSoundEvent::PLAY_SOUND, record);
    hub.addEventListener(GameSoundEvent::STOP_SOUND, record);
  }
  std::shared_ptr<rt::MovieClip> page;
  Trace seen;
};

TEST_F(SweetStreetPageTest, BoomboxPlaysItsMusicAtRestUntilTheNextPress) {
  auto boombox = page->getChild<MultiFrameButton>("s21_cukierek_zolty_boombox");
  ASSERT_TRUE(boombox);
  whenRequested("m21_radio_music_loop", *boombox);
  trace.clear();
  tap(*boombox);
  driver->frames(40);
  EXPECT_EQ(trace, (Trace{"play m21_wlacza_radio@m21", "play m21_radio_music_loop@m21"}));
  EXPECT_EQ(seen, (Trace{"frame 29 stopped"})) << "the timeline stops before the music starts";
  EXPECT_EQ(boombox->currentFrame(), 29);
  EXPECT_FALSE(boombox->isPlaying());

  trace.clear();
  tap(*boombox);
  // The stop request must come within these 20 frames; the return to frame 1 gets 40 more.
  driver->frames(20);
  EXPECT_EQ(trace, (Trace{"play m21_wlacza_radio@m21", "stop m21_radio_music_loop@m21"}));
  driver->frames(40);
  EXPECT_EQ(boombox->currentFrame(), 1) << "through the end of its timeline back to rest";
}

TEST_F(SweetStreetPageTest, DancingStrawberryHaltsItsDanceAtItsEndAndStartsItAnew) {
  auto strawberry = page->getChild<PlayStopButton>("s20_truskwa4");
  ASSERT_TRUE(strawberry);
  whenRequested("m21_truskawka_tanczy", *strawberry);
  // The second round shows that the first left the prop ready: a press on one still busy would ask
  // for no sound.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    trace.clear();
    tap(*strawberry);
    driver->frames(90);
    EXPECT_EQ(trace, (Trace{"play m21_truskawka_tanczy@m21", "stop m21_truskawka_tanczy@m21"}));
    EXPECT_EQ(seen, (Trace{"frame 2 playing busy", "frame 1 stopped"}))
        << "back at rest before the dance is halted";
    seen.clear();
    EXPECT_EQ(strawberry->currentFrame(), 1);
    EXPECT_FALSE(strawberry->isPlaying());
  }
}

// Every prop of a page, in its place, takes the press at its centre (no other prop, plane or
// hidden cover lies over it).
class PropsReachTest : public BeamPageFixture {
 protected:
  static void collect(const rt::DisplayObjectContainer& c,
                      std::vector<std::shared_ptr<CoreButton>>& out) {
    for (const auto& child : c.children()) {
      // The cast comes before the descent, so a button counts once and anything nested inside it
      // is left out.
      if (auto b = std::dynamic_pointer_cast<CoreButton>(child)) {
        out.push_back(b);
      } else if (auto* inner = child->asContainer()) {
        collect(*inner, out);
      }
    }
  }
};

TEST_F(PropsReachTest, EveryPropAnswersAtItsCentre) {
  rt::LocalStores::setInstance(std::make_shared<rt::MemoryLocalStores>());
  StarsParam::clear();  // no stars to find: the gallery is open
  struct Case {
    const char* scene;
    const char* artwork;
    size_t props;
  };
  for (const Case& c : {Case{"page_12.scene", "GameScreen_12_i2", 51},
                        Case{"page_13.scene", "GameScreen_13_i2", 11},
                        Case{"page_21.scene", "GameScreen_21_i2", 32},
                        Case{"page_22.scene", "GameScreen_22_i2", 14}}) {
    SCOPED_TRACE(c.scene);
    loadScene(c.scene);
    auto page = showPage<rt::MovieClip>(c.artwork);
    ASSERT_TRUE(page);
    std::vector<std::shared_ptr<CoreButton>> props;
    collect(*page, props);
    // Without this count, a page that yielded no props would pass the loop below unchecked.
    EXPECT_EQ(props.size(), c.props);
    for (const auto& prop : props) {
      // Compared by address, so a hit on the prop's own child fails as well as one on a neighbour.
      EXPECT_EQ(driver->stage().hitTarget(where(*prop)), prop.get()) << prop->name();
    }
    // All four pages share one stage, and a page left there could take the next one's hits.
    driver->stage().removeChild(page.get());
  }
  StarsParam::clear();
}

}  // namespace
}  // namespace beam_test
