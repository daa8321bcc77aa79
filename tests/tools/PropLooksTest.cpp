// The props' looks: each page's props drawn as the things they are, and their actions drawn
// over their frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "tools/lib/art/PropLooks.h"
#include "tools/lib/scene/SceneCompiler.h"

namespace {

const rt::ChildDefinition* childNamed(const rt::SymbolDefinition& s, const std::string& name) {
  for (const auto& c : s.timeline.children) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The key in force on `frame`: exact on key frames and wherever a key holds.
const rt::KeyDefinition& keyAt(const rt::ChildDefinition& c, int frame) {
  const rt::KeyDefinition* in = &c.keys.front();
  for (const auto& k : c.keys) {
    if (k.frame <= frame) in = &k;
  }
  return *in;
}

// The first part of the prop whose alpha changes: a light, running water.
const rt::ChildDefinition* fadingPart(const rt::SymbolDefinition& s) {
  for (const auto& c : s.timeline.children) {
    if (c.name.rfind("part", 0) != 0) continue;
    auto [lo, hi] = std::minmax_element(c.keys.begin(), c.keys.end(),
                                        [](auto& a, auto& b) { return a.alpha < b.alpha; });
    if (lo->alpha < hi->alpha) return &c;
  }
  return nullptr;
}

TEST(PropLooks, NoPageDrawsMoreThanAFifthOfItsPropsAsTheGenericCreature) {
  std::vector<assets::SceneSource> sources;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(BOOK_SOURCE_DIR) + "/scenes")) {
    if (entry.path().extension() == ".scene")
      sources.push_back(assets::readSceneFile(entry.path()));
  }
  std::map<std::string, std::map<std::string, int>> looks;
  assets::SceneOptions options;
  options.propLooks = &looks;
  assets::compileScenes(sources, options);

  ASSERT_EQ(looks.size(), 23u) << "every page has props";
  const std::vector<std::string> vocabulary = assets::propLookNames();
  for (const auto& [page, counts] : looks) {
    int all = 0, creatures = 0;
    for (const auto& [look, n] : counts) {
      all += n;
      if (look == assets::kCreatureLook) creatures += n;
      EXPECT_NE(std::find(vocabulary.begin(), vocabulary.end(), look), vocabulary.end())
          << page << ": " << n << " props drawn as the plain " << look;
    }
    EXPECT_LE(creatures * 5, all) << page << ": " << creatures << " of " << all
                                  << " props are the generic creature";
    EXPECT_GE(counts.size() * 2, static_cast<size_t>(std::min(all, 10)))
        << page << " draws its props with too few looks";
  }
}

TEST(PropLooks, ActionsPlayOverThePropsFramesAndTheRestFramesShowTheirState) {
  auto pkg = assets::compileScenes({assets::parseSceneSource(R"(
page GameScreen_19_i2 group=m19 stars=0
multi door rest=1,20 look=door at=100,100
oneshot tap end=40 look=tap at=300,100
toggle bulb sounds=a,b look=bulb at=500,100
oneshot ball end=60 look=ball size=100,100 at=700,100
oneshot sails end=50 look=windmill at=900,100
)",
                                                             "page.scene")});
  // The door's leaf swings open from its hinge by the second rest frame, and shut again by the
  // end of the timeline, where it plays on to frame 1.
  const auto& door = *pkg.findSymbol("door");
  const auto* leaf = childNamed(door, "part1");
  ASSERT_TRUE(leaf);
  EXPECT_DOUBLE_EQ(keyAt(*leaf, 1).scaleX, 1);
  EXPECT_LT(keyAt(*leaf, 20).scaleX, 0.2);
  EXPECT_DOUBLE_EQ(keyAt(*leaf, door.timeline.frameCount).scaleX, 1);

  // The tap's water is dry at rest, runs while the tap plays and drips as it goes.
  const auto& tap = *pkg.findSymbol("tap");
  const auto* water = fadingPart(tap);
  ASSERT_TRUE(water);
  EXPECT_DOUBLE_EQ(keyAt(*water, 1).alpha, 0);
  EXPECT_DOUBLE_EQ(keyAt(*water, 20).alpha, 1);
  EXPECT_DOUBLE_EQ(keyAt(*water, 40).alpha, 0);
  const auto* drops = childNamed(tap, "effect1");
  ASSERT_TRUE(drops);
  EXPECT_EQ(drops->firstFrame, 2);
  EXPECT_EQ(drops->lastFrame, 39) << "nothing drips on the rest frames";

  // The bulb's light is its second state; the drawing itself shows it, so no extra glow.
  const auto& bulb = *pkg.findSymbol("bulb");
  const auto* light = fadingPart(bulb);
  ASSERT_TRUE(light);
  EXPECT_DOUBLE_EQ(keyAt(*light, 1).alpha, 0);
  EXPECT_DOUBLE_EQ(keyAt(*light, 2).alpha, 1);
  EXPECT_FALSE(childNamed(bulb, "glow"));

  // The ball leaves the ground and lands back where it rests.
  const auto& ball = *childNamed(*pkg.findSymbol("ball"), "body");
  EXPECT_DOUBLE_EQ(keyAt(ball, 1).y, 0);
  EXPECT_DOUBLE_EQ(keyAt(ball, 60).y, 0);
  EXPECT_LT(std::min_element(ball.keys.begin(), ball.keys.end(),
                             [](auto& a, auto& b) { return a.y < b.y; })
                ->y,
            -30);

  // The sails turn whole turns, so the windmill rests as drawn.
  const auto& sails = *childNamed(*pkg.findSymbol("sails"), "part1");
  const double turned = keyAt(sails, 50).rotation;
  EXPECT_DOUBLE_EQ(keyAt(sails, 1).rotation, 0);
  EXPECT_GE(turned, 360);
  EXPECT_DOUBLE_EQ(std::fmod(turned, 360), 0);

  // Whatever is drawn, each prop still answers where it stands: its hit area sits at its origin.
  for (const char* name : {"door", "tap", "bulb", "ball", "sails"}) {
    const auto* area = childNamed(*pkg.findSymbol(name), "area");
    ASSERT_TRUE(area) << name;
    EXPECT_EQ(area->keys.front().x, 0) << name;
    EXPECT_EQ(area->keys.front().y, 0) << name;
  }
}

TEST(PropLooks, TheInterfaceKeepsItsPlainDrawingsAndUnknownLooksAreRefused) {
  // Off the pages a name of the vocabulary that is also a plain drawing stays the plain one.
  auto pkg = assets::compileScenes({assets::parseSceneSource(
      "symbol Knob base=TwoFrameButton frames=2 look=window area=yes\n", "ui.scene")});
  EXPECT_FALSE(childNamed(*pkg.findSymbol("Knob"), "part1"));
  EXPECT_THROW(assets::compileScenes({assets::parseSceneSource(
                   "page GameScreen_01_i2 group=m02\noneshot x end=9 look=unicorn\n", "p.scene")}),
               assets::SceneError);
  EXPECT_THROW(assets::compileScenes(
                   {assets::parseSceneSource("symbol Knob base=Sprite look=horse\n", "ui.scene")}),
               assets::SceneError);
}

}  // namespace
