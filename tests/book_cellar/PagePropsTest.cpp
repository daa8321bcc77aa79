// The props of pages 10 and 11 as the book's scene sources draw them: each can be pressed where
// it stands, moves through its rest frames with its cues, and asks only for sounds that its
// page's group in the configuration holds.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CellarFixture.h"
#include "runtime/formats/XmlDocument.h"

namespace cellar {
namespace {

// One prop and what pressing it must produce. The sounds cover all its presses in order, and an
// empty list means the prop must stay silent. The trace omits the group only for m10 and m11, so a
// request to another group carries a suffix and fails the comparison.
struct PropCase {
  const char* name;  // instance name on the page
  int presses;       // enough to come back to frame 1
  Trace sounds;
};

// Searches depth first and returns the first match: a child is tested before its own descendants,
// and those before its next sibling. The starting object itself is not tested, and a leaf yields
// null.
std::shared_ptr<rt::DisplayObject> findDeep(const rt::DisplayObject& in, const std::string& name) {
  const auto* c = in.asContainer();
  if (!c) return nullptr;
  for (const auto& child : c->children()) {
    if (child->name() == name) return child;
    if (auto found = findDeep(*child, name)) return found;
  }
  return nullptr;
}

class PagePropsTest : public BookSceneTest {
 protected:
  // Presses the prop where it stands, as often as the case says, letting each press play out.
  void pressThrough(const PropCase& c) {
    // Searched from the container, since showPage has emptied the page itself. An ASSERT that
    // fails in here ends only this prop; the caller's loop goes on with the next.
    auto prop = std::dynamic_pointer_cast<rt::MovieClip>(findDeep(*container, c.name));
    ASSERT_TRUE(prop) << c.name;
    trace.clear();
    for (int i = 0; i < c.presses; ++i) {
      // Measured again for each press, because a prop may rest on a different frame with different
      // bounds.
      const rt::Point p = centreOf(*prop);
      // The hit may be a part deep inside the prop, so its parents are followed up to the prop. If
      // something else covers the point, the walk ends at null and the assertion reports it.
      const rt::DisplayObject* hit = stage().hitTarget(p);
      while (hit && hit != prop.get()) hit = hit->parent();
      ASSERT_EQ(hit, prop.get()) << c.name << " is covered at " << p.x << "," << p.y;
      driver->tap(p.x, p.y);
      // The limit of 400 frames keeps a prop that never stops from hanging the test; the check
      // below then reports it.
      for (int f = 0; f < 400 && prop->isPlaying(); ++f) frames(1);
      EXPECT_FALSE(prop->isPlaying()) << c.name << " comes to rest";
    }
    EXPECT_EQ(prop->currentFrame(), 1) << c.name;
    EXPECT_EQ(trace, c.sounds) << c.name;
  }
};

TEST_F(PagePropsTest, PageTenPropsPlayTheirCuesFromRestToRest) {
  auto page = showPage("GameScreen_10_i2");
  ASSERT_TRUE(page);
  const std::vector<PropCase> cases = {
      {"s10_pajak",
       2,
       {"play m10_pajak_idzie", "play m10_pajak", "play m10_pajak_idzie", "play m10_pajak"}},
      {"s10_ptak_czarny_wlochacz", 1, {"play m10_potwor_na_jajku_krzyk2"}},
      {"s10_kaczka",
       1,
       {"play m10_nakrecam_kaczke", "play m10_nakrecam_kaczke", "play m10_kaczka"}},
      {"s10_krzak_potwor_z_prawej",
       2,
       {"play m10_potwor_czarny_sie_podnosi", "play m10_potwor_ziewa",
        "play m10_potwor_siada_na_wodzie"}},
      {"s10_zorpt", 2, {"play m10_rusza_laska", "play m10_rusza_laska"}},
      {"s10_grzyb", 2, {"play m10_grzyb", "play m10_grzyb_zamyka_sie"}},
      {"s10_grzyby_swiecace",
       2,
       {"stop m10_serce_2st", "play m10_serce_2st", "stop m10_serce_2st", "play m10_serce_2st"}},
      {"s10_ucho2", 1, {"play m10_ucho"}},
      {"s10_blue_potwor_ucho_lewe", 1, {"play m10_ucho"}},
      {"s10_usta", 1, {"play m10_ksiezyc_gada"}},
      {"s10_blue_potwor_korona", 1, {"play m10_korona_skacze"}},
      {"s10_raczka_w_dziurze", 1, {}},
      {"s10_gniazdo", 1, {"play m10_banan"}},
      {"s10_jabl", 1, {"play m10_rzodkiew_na_sieci"}},
      {"s10_jajko", 1, {"play m10_potwor_na_jajku", "play m10_piskleta_jajko"}},
      {"s10_m3", 1, {"play m10_motyl"}},
      {"s10_fokaa", 1, {"play m10_foka_skacze", "play m10_foka_dzwiek", "play m10_foka_dzwiek"}},
  };
  // All cases share one page, so each prop must be at rest before the next is pressed, or its late
  // sounds would land in the next prop's trace.
  for (const PropCase& c : cases) pressThrough(c);
}

TEST_F(PagePropsTest, PageElevenPropsOutsideThePuzzlePlayTheirCues) {
  auto page = showPage<S11>("GameScreen_11_i2");
  ASSERT_TRUE(page);
  page->start();
  frames(1);
  const std::vector<PropCase> cases = {
      {"s11_rubino",
       2,
       {"play m11_ludzik_otwiera", "play m11_ludzik", "stop m11_ludzik",
        "play m11_ludzik_otwiera"}},
      {"mapa",
       3,
       {"play m11_rozklada_mape_02", "play m11_rozklada_mape_02", "play m11_rozklada_mape"}},
      {"s11_statua_patrzy",
       2,
       {"stop m11_rzezba_prawe_oko_2st", "play m11_rzezba_prawe_oko_2st",
        "stop m11_rzezba_prawe_oko_2st", "play m11_rzezba_prawe_oko_2st"}},
      {"s11_okno_zamkniete",
       1,
       {"play m11_brama_wzdycha", "play m11_drzwi_uderzaja", "play m11_drzwi_uderzaja"}},
      {"s11_fajkarz", 1, {"play m11_niebieski_skacze"}},
      {"s11_kotek", 1, {"play m11_kot", "play m11_cat_scratch"}},
      {"s11_zarp", 1, {"play m11_blue_zarp"}},
      {"s11_kosc_a", 1, {"play m11_kosc_trzesie"}},
  };
  for (const PropCase& c : cases) pressThrough(c);
  // This fixture holds no page of its own to dispose in TearDown, so the test does it.
  page->dispose();
}

// The configuration's sound names by group, and its page records' layers and extra assets.
struct Config {
  std::map<std::string, std::set<std::string>> sounds;
  std::map<int, std::vector<std::string>> layers;
  // A page gets an entry only if it lists at least one element, so readers must allow for a
  // missing id.
  std::map<int, std::vector<std::string>> extras;
};

Config readConfig() {
  Config out;
  rt::XmlDocument doc =
      rt::XmlDocument::parseFile(std::string(BOOK_SOURCE_DIR) + "/content/config.xml");
  EXPECT_TRUE(doc.ok()) << doc.error();
  for (const auto& group : doc.root().child("sounds").children("group")) {
    // Creates the group even when it holds no sounds; repeated names merge in the set.
    auto& names = out.sounds[group.attributeOr("name", "")];
    for (const auto& sound : group.children("sound")) names.insert(sound.attributeOr("name", ""));
  }
  for (const auto& screen : doc.root().child("screens").children("screen")) {
    // A screen without an id is filed under -1, while an id that is not a number makes stoi throw.
    const int id = std::stoi(screen.attributeOr("id", "-1"));
    for (const auto& layer : screen.child("layers").children("layer")) {
      out.layers[id].push_back(layer.attributeOr("name", ""));
    }
    for (const auto& element : screen.child("load").children("element")) {
      out.extras[id].push_back(element.attributeOr("name", ""));
    }
  }
  return out;
}

TEST(PageConfigurationTest, EverySoundThePagesAskForIsInTheirGroup) {
  const Config config = readConfig();
  // Counts the checks so that the test cannot pass by finding nothing to look at.
  int checked = 0;
  auto expectKnown = [&](const std::string& group, const std::string& name, const std::string& in) {
    ++checked;
    // The group is tested with count first, because at() would throw for an unknown one.
    EXPECT_TRUE(config.sounds.count(group) && config.sounds.at(group).count(name))
        << name << " of " << in << " is not a sound of group " << group;
  };
  // Reads the compiled frame scripts instead of playing them, so cues that no press in these tests
  // reaches are checked too.
  for (const auto& symbol : cellarPackage()->symbols) {
    for (const auto& [frame, ops] : symbol.timeline.scripts) {
      for (const auto& op : ops) {
        using K = rt::ScriptOp::Kind;
        if (op.kind == K::Sound || op.kind == K::Halt) expectKnown(op.group, op.name, symbol.name);
        // This kind carries several names in its list, and each of them must be known.
        if (op.kind == K::Sounds) {
          for (const auto& name : op.list) expectKnown(op.group, name, symbol.name);
        }
      }
    }
  }
  // These two are constants of the page class, so they are checked separately from the scripts.
  expectKnown(S11::SOUND_GROUP, S11::BONE_SOUND, "S11");
  expectKnown(S11::SOUND_GROUP, S11::MATCHES_SOUND, "S11");
  EXPECT_GT(checked, 60);
}

TEST_F(PagePropsTest, ThePageRecordsNameTheCellarsPlanesAndExtraAssets) {
  const Config config = readConfig();
  for (const auto& [id, artwork] : {std::pair{10, "GameScreen_10_i2"}, {11, "GameScreen_11_i2"}}) {
    SCOPED_TRACE(artwork);
    // Created without showPage, so the planes are still direct children of the page and can be
    // looked up there.
    auto page = space.createAs<rt::MovieClip>(artwork);
    ASSERT_TRUE(page);
    ASSERT_FALSE(config.layers.at(id).empty());
    for (const auto& plane : config.layers.at(id)) {
      EXPECT_TRUE(page->getChildByName(plane)) << "no plane " << plane;
    }
    // Uses find because a page without extra assets has no entry, whereas the layers above are
    // required and at() throws if they are missing.
    if (auto it = config.extras.find(id); it != config.extras.end()) {
      for (const auto& asset : it->second) {
        EXPECT_TRUE(findDeep(*page, "ex_" + asset)) << "no placeholder for " << asset;
      }
    }
    if (auto* cellar = dynamic_cast<S11*>(page.get())) cellar->dispose();
  }
  EXPECT_EQ(config.extras.at(11), (std::vector<std::string>{"bg", "mgla_1"}));
}

}  // namespace
}  // namespace cellar
