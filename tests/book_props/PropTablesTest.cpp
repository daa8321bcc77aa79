// The built scenes package and the shipped configuration against the prop tables of pages 0 to 4
// and 14 to 20: every clip on its page with its base, rest and end frames, cues and sound lists,
// every named sound in its group, and every extra asset of these pages configured and built.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PropTables.h"
#include "model/EmbeddedConfig.h"
#include "params/FPSParams.h"
#include "runtime/base/Log.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/package/PackageLoader.h"
#include "utils/DeviceDetectUtils.h"
#include "vobjects/ConfigVO.h"

namespace props {
namespace {

namespace fs = std::filesystem;
using K = rt::ScriptOp::Kind;

// Folder of the built application under the build tree. The package and the external files are
// both read from here, so these tests need the app's assets to have been built first.
const fs::path kApp = fs::path(BOOK_BINARY_DIR) / "app";

// Gives the class name a clip of this kind must have as its symbol's base. The switch has no
// default, so a compiler that warns about unhandled enumerators points here when Kind grows. The
// "?" result equals none of the names above and so fails the comparison.
const char* baseOf(Kind kind) {
  switch (kind) {
    case Kind::Multi:
      return "MultiFrameButton";
    case Kind::OneShot:
      return "PlayStopButton";
    case Kind::Toggle:
      return "TwoFrameButton";
    case Kind::Clip:
      return "MovieClip";
    case Kind::Lang:
      return "MultilanguageClip";
  }
  return "?";
}

// Splits at sep and drops empty pieces, so an empty text gives an empty vector and doubled
// separators do no harm.
std::vector<std::string> words(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string w; std::getline(in, w, sep);) {
    if (!w.empty()) out.push_back(w);
  }
  return out;
}

// A clip's frame scripts read back in the tables' terms.
struct Reading {
  // Sound and Halt operations joined by spaces, such as "12:name" or "12:stop:name".
  std::string cues;
  // Comma list of the last Sounds operation met; a later one replaces it. Anywhere but on frame 1
  // in the page's own group, the list starts with its place, such as "(frame 5:m03)", so it cannot
  // equal a plain table entry.
  std::string sounds;
  // Operations with no field of their own. A kind that read() does not know lands here by number,
  // so it shows up as a difference instead of vanishing.
  std::string other;
  std::vector<int> stops;
  std::vector<int> repeats;
  // Frames with at least one operation; a frame whose script is empty does not count.
  std::set<int> scripted;
};

Reading read(const rt::SymbolDefinition& s, const std::string& pageGroup) {
  Reading r;
  std::vector<std::string> cues, other;
  for (const auto& [frame, ops] : s.timeline.scripts) {
    if (!ops.empty()) r.scripted.insert(frame);
    for (const auto& op : ops) {
      const std::string f = std::to_string(frame) + ":";
      // The page's own group is left out of the name and another group goes in front with a slash.
      // The sound lookup test splits its table entries at that same slash.
      const std::string ref = op.group == pageGroup ? op.name : op.group + "/" + op.name;
      switch (op.kind) {
        case K::Sound:
          cues.push_back(f + ref);
          break;
        case K::Halt:
          cues.push_back(f + "stop:" + ref);
          break;
        case K::Stop:
          r.stops.push_back(frame);
          break;
        case K::Repeat:
          r.repeats.push_back(frame);
          break;
        case K::Sounds: {
          std::string list =
              frame == 1 && op.group == pageGroup ? "" : "(frame " + f + op.group + ")";
          for (size_t i = 0; i < op.list.size(); ++i) list += (i ? "," : "") + op.list[i];
          r.sounds = list;
          break;
        }
        case K::PointerOff:
          other.push_back(f + (op.children ? "pointerOff:all" : "pointerOff"));
          break;
        default:
          other.push_back(f + "op" + std::to_string(static_cast<int>(op.kind)));
      }
    }
  }
  auto join = [](const std::vector<std::string>& v) {
    std::string out;
    for (const auto& w : v) out += (out.empty() ? "" : " ") + w;
    return out;
  };
  r.cues = join(cues);
  r.other = join(other);
  return r;
}

// Loads the package and the configuration once for the whole suite, since the tests only read
// them.
class PropTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    package =
        new rt::PackageDefinition(rt::PackageLoader::loadFile((kApp / "assets/all").string()));
    DeviceDetectUtils::reset();
    rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
    config = new ConfigVO();
    rt::ScopedLogCapture log;
    // The result is kept, not asserted, so the tests that look only at the package still run when
    // the configuration fails. Tests that use config assert configOk first.
    configOk = doc.ok() && config->init(doc.root());
    FPSParams::min = FPSParams::max = -1;
  }
  static void TearDownTestSuite() {
    delete package;
    delete config;
  }

  // Whether `container` places `cls`, itself or through the symbols it places (its planes).
  static bool places(const std::string& container, const std::string& cls, int depth = 0) {
    const rt::SymbolDefinition* s = package->findSymbol(container);
    // An unknown symbol places nothing. The depth limit ends the search even if symbols place each
    // other in a circle; a clip is found at most five levels below the container.
    if (!s || depth > 4) return false;
    for (const auto& c : s->timeline.children) {
      if (c.kind != rt::ChildDefinition::Kind::Symbol) continue;
      if (c.className == cls || places(c.className, cls, depth + 1)) return true;
    }
    return false;
  }

  static rt::PackageDefinition* package;
  static ConfigVO* config;
  static bool configOk;
};
rt::PackageDefinition* PropTables::package = nullptr;
ConfigVO* PropTables::config = nullptr;
bool PropTables::configOk = false;

// Reads each clip's scripts into the notation of the tables and compares the two. A missing symbol
// ends the test, because everything after it dereferences the pointer; other differences are
// collected under the page and clip names.
TEST_F(PropTables, EveryClipStandsOnItsPageWithItsFramesAndCues) {
  for (const auto& page : propTables()) {
    ASSERT_TRUE(package->findSymbol(page.artwork)) << page.artwork;
    for (const Prop& p : page.props) {
      SCOPED_TRACE(std::string(page.artwork) + " " + p.name);
      const rt::SymbolDefinition* s = package->findSymbol(p.name);
      ASSERT_TRUE(s);
      EXPECT_EQ(s->base, baseOf(p.kind));
      EXPECT_TRUE(places(page.artwork, p.name));
      const Reading r = read(*s, page.group);
      const int frames = s->timeline.frameCount;
      EXPECT_EQ(r.cues, p.cues);
      EXPECT_EQ(r.sounds, p.sounds);
      EXPECT_EQ(r.other, p.other);
      switch (p.kind) {
        case Kind::Multi:
          // The table must list at least one rest frame for this kind, because the last one is
          // read below.
          EXPECT_EQ(r.stops, p.rest);
          EXPECT_TRUE(r.repeats.empty());
          // From the last rest frame the timeline runs on through its end back to frame 1.
          EXPECT_GT(frames, p.rest.back());
          break;
        case Kind::OneShot:
          // A one-shot waits on frame 1 and has its Repeat on the end frame: with end 40, stops
          // are {1}, repeats are {40} and the timeline has 40 frames or more. A bare one has no
          // stop at all, and nothing scripted on frame 1.
          EXPECT_EQ(r.stops, p.bare ? std::vector<int>{} : std::vector<int>{1});
          EXPECT_EQ(r.repeats, std::vector<int>{p.end});
          EXPECT_GE(frames, p.end);
          if (p.bare) {
            EXPECT_FALSE(r.scripted.count(1)) << "frame 1 has no script";
          }
          break;
        case Kind::Toggle:
          EXPECT_EQ(frames, 2);
          EXPECT_EQ(r.stops, (std::vector<int>{1, 2}));
          EXPECT_TRUE(r.repeats.empty());
          break;
        case Kind::Clip:
        case Kind::Lang:
          EXPECT_EQ(r.stops, p.rest);
          EXPECT_TRUE(r.repeats.empty());
          break;
      }
      // Drawn clips play their whole timeline, so every cue frame lies on it.
      for (const auto& cue : words(p.cues, ' ')) EXPECT_LE(std::stoi(cue), frames) << cue;
    }
  }
  const auto& bal = *package->findSymbol("s20_bal");
  std::vector<std::string> locales;
  // Name and frame are joined, so "en2" is the label en on frame 2. The comparison thus checks the
  // names, their frames and their order together.
  for (const auto& l : bal.timeline.labels) locales.push_back(l.name + std::to_string(l.frame));
  EXPECT_EQ(locales, (std::vector<std::string>{"pl1", "en2", "es3", "ru4", "ch5"}));
}

// read() files Repeat and Sound in separate fields and loses their order within a frame, so this
// test looks at the operations of frame 36 directly: Repeat has to come before the clap.
TEST_F(PropTables, TheCrocodileIsAtRestBeforeItsLastClap) {
  const auto& ops = package->findSymbol("s20_krokodyl")->timeline.scripts.at(36);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, K::Repeat);
  EXPECT_EQ(ops[1].kind, K::Sound);
  EXPECT_EQ(ops[1].name, "m20_clap2");
}

TEST_F(PropTables, EverySoundTheClipsNameIsInItsGroup) {
  ASSERT_TRUE(configOk);
  size_t checked = 0;
  auto check = [&](const std::string& group, const std::string& name, const std::string& who) {
    EXPECT_NE(config->getSoundVO(group, name), nullptr) << who << ": " << group << "/" << name;
    ++checked;
  };
  for (const auto& page : propTables()) {
    for (const Prop& p : page.props) {
      for (const auto& cue : words(p.cues, ' ')) {
        // The last piece after a colon is the sound, for both "12:name" and "12:stop:name". The
        // frame number in front is ignored here.
        std::string ref = words(cue, ':').back();
        auto slash = ref.find('/');
        if (slash == std::string::npos) {
          check(page.group, ref, p.name);
        } else {
          check(ref.substr(0, slash), ref.substr(slash + 1), p.name);
        }
      }
      for (const auto& name : words(p.sounds, ',')) check(page.group, name, p.name);
    }
  }
  // Guards against a pass on empty or shrunken tables, where the loops above would check little or
  // nothing.
  EXPECT_GT(checked, 500u);
  check("music", "music_loop_01", "the music group");
  // The overflowing water runs until the pipes' clip halts it.
  auto water = config->getSoundVO("m01", "m01_woda_sie_przelewa");
  ASSERT_TRUE(water);
  EXPECT_GT(water->params.loops, 0);
}

TEST_F(PropTables, ExtraAssetsAreConfiguredPlacedAndBuilt) {
  ASSERT_TRUE(configOk);
  // One row for each extra asset; id is the index into config->screens. A row with an empty
  // container skips the placeholder checks but still needs its configuration entry and its file.
  const struct {
    int id;
    const char* asset;
    const char* container;  // the clip that holds the placeholder; "" on another's page
    const char* placeholderClass;
  } extras[] = {{2, "mgla", "ruch1_145", "s1_ex"},
                {3, "rury", "plan_blur_204", "s03_ex"},
                {6, "chmury", "", ""},
                {6, "blur", "", ""},
                {9, "chmury2", "", ""},
                {15, "statek_2", "statek_nad_428", "s15_ex"},
                {20, "trawa", "plan_blur_326", "s20_ex"}};
  for (const auto& e : extras) {
    SCOPED_TRACE(e.asset);
    ASSERT_LT(static_cast<size_t>(e.id), config->screens.size());
    const ScreenVO& screen = *config->screens[static_cast<size_t>(e.id)];
    ASSERT_TRUE(screen.toload);
    auto it = std::find(screen.toload->begin(), screen.toload->end(), e.asset);
    ASSERT_NE(it, screen.toload->end());
    // toload and toloadParams run in parallel, so the position of the asset in the first list
    // picks its parameters in the second.
    const LoadParamsVO& params =
        (*screen.toloadParams)[static_cast<size_t>(it - screen.toload->begin())];
    EXPECT_EQ(params.type, "swf");
    const fs::path file = kApp / "assets/external" / (params.url + e.asset + ".swf");
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    // The file must also load as a package with a root; its presence alone is not enough.
    EXPECT_FALSE(rt::PackageLoader::loadFile(file.string()).root.empty());
    if (!*e.container) continue;
    const rt::SymbolDefinition* holder = package->findSymbol(e.container);
    ASSERT_TRUE(holder);
    bool found = false;
    for (const auto& c : holder->timeline.children) {
      // Both the instance name and the class must match on the same child: for mgla, a child named
      // ex_mgla of class s1_ex.
      if (c.name == std::string("ex_") + e.asset && c.className == e.placeholderClass) found = true;
    }
    EXPECT_TRUE(found) << "placeholder ex_" << e.asset << " in " << e.container;
    const rt::SymbolDefinition* cls = package->findSymbol(e.placeholderClass);
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->base, "ExternalClip");
  }
}

}  // namespace
}  // namespace props
