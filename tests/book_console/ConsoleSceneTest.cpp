// The spaceship page's scene source: the planes it draws with symbols of its own, the keyframes
// its clips move by, and every sound it names present in the configuration.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "tools/lib/scene/SceneCompiler.h"

namespace console_test {
namespace {

// Reads a file below the source directory. A file that cannot be opened gives an empty string, not
// an error.
std::string fileText(const std::string& path) {
  std::ifstream in(std::string(BOOK_SOURCE_DIR) + "/" + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every text is compiled under the name fixture.scene, whatever file it came from, and error
// messages quote that name.
rt::PackageDefinition compile(const std::string& text) {
  return assets::compileScenes({assets::parseSceneSource(text, "fixture.scene")});
}

// plan_a names a class, so it is placed as an instance of own_a and no P__plan_a symbol is made.
// plan_b names none and gets the generated P__plan_b.
TEST(ConsoleScene, APlaneCanBeAnInstanceOfASymbol) {
  auto pkg = compile(
      "page P group=g base=S\nplane plan_a class=own_a\nplane plan_b\n"
      "symbol own_a base=MovieClip frames=3\nstar s0 at=1,1");
  const auto& art = pkg.findSymbol("P")->timeline;
  ASSERT_GE(art.children.size(), 2u);
  EXPECT_EQ(art.children[0].name, "plan_a");
  EXPECT_EQ(art.children[0].className, "own_a");
  EXPECT_EQ(art.children[1].name, "plan_b");
  EXPECT_EQ(art.children[1].className, "P__plan_b") << "the builder's drawn plane";
  EXPECT_FALSE(pkg.findSymbol("P__plan_a"));
}

// A key reads frame:x:y, then optionally scale x, scale y, rotation and alpha. Three keys are
// given, but the instance starts on frame 5, before the first key at 10, so a copy of that key is
// put on 5 and four result.
TEST(ConsoleScene, KeysMoveAPlacedInstanceFromItsFirstFrame) {
  auto pkg = compile(
      "clip box frames=30 look=none in=none\nclip dot frames=1 in=none\n"
      "child d class=dot in=box frames=5-30 keys=10:1:2;20:3:4:0.5;30:5:6:1:2:45:0.25");
  const auto& c = pkg.findSymbol("box")->timeline.children.back();
  ASSERT_EQ(c.keys.size(), 4u);
  EXPECT_EQ(c.keys[0].frame, 5) << "the first key also stands on the first frame";
  EXPECT_EQ(c.keys[0].x, 1);
  // The copy on frame 5 only holds the position until frame 10. The key at 10 tweens towards the
  // next one, and the last key has nothing to tween to.
  EXPECT_FALSE(c.keys[0].tween);
  EXPECT_TRUE(c.keys[1].tween);
  // A single scale value sets both axes. The last key gives 1:2 and sets them separately.
  EXPECT_EQ(c.keys[2].scaleX, 0.5);
  EXPECT_EQ(c.keys[2].scaleY, 0.5);
  const rt::KeyDefinition& last = c.keys[3];
  EXPECT_EQ(std::make_pair(last.scaleX, last.scaleY), std::make_pair(1.0, 2.0));
  EXPECT_EQ(last.rotation, 45);
  EXPECT_EQ(last.alpha, 0.25);
  EXPECT_FALSE(last.tween);
}

TEST(ConsoleScene, BadKeysNameTheirLine) {
  const std::string head = "clip box frames=30 look=none in=none\nclip dot frames=1 in=none\n";
  for (const auto& [keys, message] : std::initializer_list<std::pair<const char*, const char*>>{
           {"keys=5:1", "a key is F:x:y"},
           {"keys=5:1:2;5:3:4", "key frames must increase"},
           {"keys=5:a:2", "a key's x must be a number"},
           {"keys=1:0:0;40:0:0", "after the last frame"},
           {"keys=", "names no key"}}) {
    // The bad child line follows the two lines of head, hence the expected fixture.scene:3.
    // ADD_FAILURE records a text that compiled by mistake and lets the remaining rows run.
    try {
      compile(head + "child d class=dot in=box " + keys);
      ADD_FAILURE() << keys;
    } catch (const assets::SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("fixture.scene:3"), std::string::npos) << e.what();
    }
  }
}

// The records of one sound group of the configuration, as text.
std::string groupText(const std::string& config, const std::string& group) {
  // The closing quote is part of the search, so a group whose name merely begins the same way does
  // not match. An unknown group gives an empty text, in which the caller then finds no sound.
  const size_t at = config.find("<group name=\"" + group + "\"");
  if (at == std::string::npos) return "";
  return config.substr(at, config.find("</group>", at) - at);
}

TEST(ConsoleScene, EverySoundOfThePageIsConfiguredInItsGroup) {
  auto pkg = compile(fileText("scenes/page_07.scene"));
  // These five are listed by hand and the loop adds those named in timeline scripts. The set keeps
  // a sound used on several frames from being checked twice.
  std::set<std::pair<std::string, std::string>> named = {{"m07", "m07_odcisk_01"},
                                                         {"m07", "m07_odcisk_02"},
                                                         {"default", "07_radio"},
                                                         {"music", "ship"},
                                                         {"music", "13"}};
  for (const auto& symbol : pkg.symbols) {
    for (const auto& [frame, ops] : symbol.timeline.scripts) {
      for (const auto& op : ops) {
        // A Sound operation names one sound, while a Sounds operation carries a list that shares
        // one group.
        if (op.kind == rt::ScriptOp::Kind::Sound) named.insert({op.group, op.name});
        if (op.kind == rt::ScriptOp::Kind::Sounds)
          for (const auto& n : op.list) named.insert({op.group, n});
      }
    }
  }
  // Guards the check below: if no scripts were collected, the five listed sounds alone could pass
  // it.
  EXPECT_GT(named.size(), 30u);
  const std::string config = fileText("content/config.xml");
  for (const auto& [group, name] : named) {
    // Both quotes are searched for, so 07_radio is not satisfied by a longer name that contains
    // it.
    EXPECT_NE(groupText(config, group).find("name=\"" + name + "\""), std::string::npos)
        << group << "/" << name;
  }
}

}  // namespace
}  // namespace console_test
