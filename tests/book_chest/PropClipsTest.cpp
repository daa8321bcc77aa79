// The prop clips of pages 5, 6, 8 and 9 as their scene sources give them: every sound they
// request belongs to their page's group, and the props with a rule of their own behave by it.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ChestFixture.h"
#include "runtime/formats/XmlDocument.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/TwoFrameButton.h"

namespace chest_test {
namespace {

// Sound names of a group in the shipped configuration.
std::set<std::string> configuredSounds(const std::string& group) {
  const auto path = std::filesystem::path(BOOK_SOURCE_DIR) / "content" / "config.xml";
  rt::XmlDocument doc = rt::XmlDocument::parseFile(path.string());
  std::set<std::string> out;
  // An unreadable configuration gives an empty set, so every lookup made against it fails the test
  // instead of passing unnoticed.
  if (!doc.ok()) return out;
  for (const rt::XmlNode& g : doc.root().child("sounds").children("group")) {
    // The loop goes on after a match, so several group elements with the same name add up to one
    // set.
    if (g.attributeOr("name", "") != group) continue;
    for (const rt::XmlNode& s : g.children("sound")) out.insert(s.attributeOr("name", ""));
  }
  return out;
}

TEST(PropClipSounds, EverySoundOfThePagesIsConfiguredInItsGroup) {
  auto package = compilePages();
  // The closed door of the sea floor's rock has no sound: its name is deliberately not configured.
  const std::set<std::string> silent = {"m08_cisza"};
  // Holds the names of each group once read, so the configuration is parsed once per group and not
  // once per request.
  std::map<std::string, std::set<std::string>> groups;
  int requests = 0;
  for (const auto& symbol : package->symbols) {
    for (const auto& [frame, ops] : symbol.timeline.scripts) {
      for (const auto& op : ops) {
        std::vector<std::string> names;
        // A halt names its sound just as a play does, so both are checked; operations of other
        // kinds leave the list empty and are passed over.
        if (op.kind == rt::ScriptOp::Kind::Sound || op.kind == rt::ScriptOp::Kind::Halt) {
          names = {op.name};
        } else if (op.kind == rt::ScriptOp::Kind::Sounds) {
          names = op.list;
        }
        for (const auto& name : names) {
          ++requests;
          if (silent.count(name)) continue;
          if (!groups.count(op.group)) groups[op.group] = configuredSounds(op.group);
          EXPECT_TRUE(groups[op.group].count(name))
              << symbol.name << " frame " << frame << ": " << op.group << "/" << name;
          // For "m05_silnik_loop" the first four characters are "m05_", which must equal the group
          // "m05" plus an underscore. The fixed length of four fits groups of three characters
          // only.
          EXPECT_EQ(name.substr(0, 4), op.group + "_") << symbol.name;
        }
      }
    }
  }
  // Without a lower bound the loops above would also pass on a package that holds no sound
  // requests at all.
  EXPECT_GT(requests, 150);
  // The page code's own sounds.
  EXPECT_TRUE(configuredSounds("m06").count("m06_otwiera_skrzynie"));
  EXPECT_TRUE(configuredSounds("m08").count("m08_pekanie_bajek_2st"));
}

class PropClipsTest : public ChestFixture {
 protected:
  // Puts one prop on the page layer without any page around it. The record is cleared after the
  // first two frames, so a test sees only what its own presses cause. A null return has already
  // been reported, and the caller must still stop on it.
  template <class T>
  std::shared_ptr<T> show(const std::string& name) {
    auto prop = space.createAs<T>(name);
    if (!prop) {
      ADD_FAILURE() << "no prop " << name;
      return nullptr;
    }
    pageLayer->addChild(prop);
    driver.frames(2);
    sounds.clear();
    return prop;
  }
  // Taps the prop's own origin, so it only works for props whose hit area covers that point.
  void press(rt::DisplayObject& prop) {
    const rt::Point at = onStage(prop);
    driver.tap(at.x, at.y);
  }
};

TEST_F(PropClipsTest, TheRocketsEngineRunsOnlyInItsSecondState) {
  auto rocket = show<TwoFrameButton>("s05_rakieta");
  ASSERT_TRUE(rocket);
  press(*rocket);
  EXPECT_EQ(rocket->currentFrame(), 2);
  // The whole trace is compared, so order counts: the button sound is stopped before it is played
  // again, and the engine loop follows it.
  EXPECT_EQ(sounds,
            (Trace{"stop m05_guzik@m05", "play m05_guzik@m05", "play m05_silnik_loop@m05"}));
  sounds.clear();
  press(*rocket);
  EXPECT_EQ(rocket->currentFrame(), 1);
  EXPECT_EQ(sounds,
            (Trace{"stop m05_guzik@m05", "play m05_guzik@m05", "stop m05_silnik_loop@m05"}));
}

TEST_F(PropClipsTest, TheRockDoorIsSilentClosedButHaltsTheChicken) {
  auto door = show<TwoFrameButton>("s08_skala1_drzwi1");
  ASSERT_TRUE(door);
  press(*door);
  // Single entries are counted here, so other requests made by the same press do not matter.
  EXPECT_EQ(count("play m08_kurczak_z_okna_2st@m08"), 1);
  sounds.clear();
  press(*door);
  EXPECT_EQ(count("stop m08_kurczak_z_okna_2st@m08"), 1);
  EXPECT_EQ(count("play m08_kurczak_z_okna_2st@m08"), 0);
}

TEST_F(PropClipsTest, TheCrayfishShipPlaysOneSegmentAndTakesPressesOnlyAtRest) {
  auto ship = show<MultiFrameButton>("s09_raki");
  ASSERT_TRUE(ship);
  // The second round shows that the clip really came back to a state that takes presses.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    press(*ship);
    driver.frame();
    EXPECT_EQ(sounds, (Trace{"play m09_statek_skacze@m09"}));
    driver.frames(20);
    press(*ship);  // while it plays: nothing
    EXPECT_EQ(sounds, (Trace{"play m09_statek_skacze@m09"}));
    // Together with the 21 frames above this makes at least 81, enough to run past frame 71 and
    // return to frame 1.
    driver.frames(60);
    EXPECT_EQ(sounds, (Trace{"play m09_statek_skacze@m09", "play m09_statek_spada@m09"}));
    EXPECT_EQ(ship->currentFrame(), 1) << "back at rest after frame 71";
    EXPECT_FALSE(ship->isPlaying());
    sounds.clear();
  }
}

}  // namespace
}  // namespace chest_test
