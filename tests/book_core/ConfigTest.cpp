/*
 * Checks how the book's XML configuration becomes a ConfigVO with its page, cutscene, layer and
 * sound records. The Config tests use a small sample that includes odd input, while ShippedConfig
 * pins the configuration compiled into the book. Device detection comes first where the device
 * matters, because init() picks the slow or fast namespace from it, and that choice decides the
 * frame rates, the excluded elements and so the layers that remain. init() also writes the static
 * FPSParams, so each test holds a BookGlobals.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/EmbeddedConfig.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "runtime/base/Log.h"
#include "runtime/formats/XmlDocument.h"
#include "tests/support/BookGlobals.h"
#include "utils/DeviceDetectUtils.h"
#include "vobjects/ConfigVO.h"

namespace {

// The hands stand in reverse id order, screen 7 asks for 12 stars and some attributes are left out
// or empty, and the tests below rely on each of these. SIMULATE is a marker that parse() replaces.
const char* kConfig = R"(<data xmlns:slow="ns.slow.kestrum" xmlns:fast="ns.fast.kestrum">
  <config>
    <accelerometer>
      <tiltmax x="0.5" y="0.25"/><tiltcenter x="0" y="20"/><shiftmax x="100" y="5"/>
      <useKeyboard>true</useKeyboard>
    </accelerometer>
    <slow:fps min="20" max="30"/>
    <fast:fps min="40" max="60"/>
    <startScreen>1</startScreen>
    <simulate>SIMULATE</simulate>
    <testmode>true</testmode>
  </config>
  <hands><hand id="1" url="b.swf"/><hand id="0" url="a.swf"/></hands>
  <sounds><group name="music"><sound name="07"/></group></sounds>
  <screens>
    <screen id="0" type="menu" musicName="00" lectorName="00" autoLector="no" starsBar="x" showStarsBar="false">
      <cutscene handsID="1" musicName="cm" lectorName="c00">
        <image lang="pl">p.jpg</image><image lang="en">e.swf</image>
        <layers><layer name="chmura" factor="0.5"/><layer name="las"/></layers>
      </cutscene>
      <slow:exclude>
        <element name="plan_tlo"/>
        <element name="plan_srodek"><element name="drzewo"><element name="lisc"/></element></element>
      </slow:exclude>
      <fast:exclude><element name="fast_only"/></fast:exclude>
      <layers>
        <layer name="plan_tlo" factor="0.2"/>
        <layer name="plan_srodek" factor=""/>
        <layer name="plan_przod"/>
      </layers>
    </screen>
    <screen id="7" accelerometer="true" stars="12">
      <cutscene><image> only.jpg </image></cutscene>
      <load><element name="gwiazdy"/><element name="tlo" type="jpg" url="x/" x="3" y="4"/></load>
    </screen>
  </screens>
</data>)";

class Config : public ::testing::Test {
 protected:
  void TearDown() override {}
  // Every parse of the sample must log exactly one line, the one about the 12 stars, so any
  // further message fails the test that called it. An empty simulate leaves the choice of
  // namespace to the detected device.
  ConfigVO parse(const std::string& simulate = "") {
    std::string text = kConfig;
    // The search is case-sensitive, so it passes over the simulate tag and finds the 8 capital
    // letters between the tags.
    text.replace(text.find("SIMULATE"), 8, simulate);
    rt::XmlDocument doc = rt::XmlDocument::parse(text);
    EXPECT_TRUE(doc.ok()) << doc.error();
    ConfigVO config;
    rt::ScopedLogCapture log;
    EXPECT_TRUE(config.init(doc.root()));
    EXPECT_EQ(log.text(), "ERROR: screen 7 stars 12 outside 0..9\n");
    return config;
  }

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(Config, PerformanceNamespaceSelection) {
  // The simulated device wins over the detected one: iPhone5,1 alone gives fast, but with ipad_1
  // it gives slow. The sample has three layers; slow excludes plan_tlo whole and leaves 2, while
  // the element that fast excludes is no layer, so 3 stay.
  const struct {
    const char* manufacturer;
    const char* os;
    const char* simulate;
    const char* ns;
    int min, max;
    size_t layers;
  } rows[] = {{"Android", "Linux", "", "slow", 20, 30, 2},
              {"iOS", "iPhone OS 6 iPhone5,1", "", "fast", 40, 60, 3},
              {"iOS", "iPhone OS 6 iPhone5,1", "ipad_1", "slow", 20, 30, 2},
              {"iOS", "iPhone OS 6 iPhone2,1", "", "slow", 20, 30, 2},
              {"iOS", "iPhone OS 6 iPhone5,1", "ipad_2", "fast", 40, 60, 3}};
  for (const auto& row : rows) {
    ASSERT_TRUE(DeviceDetectUtils::detect(row.manufacturer, row.os));
    ConfigVO config = parse(row.simulate);
    EXPECT_EQ(config.ns.prefix, row.ns) << row.os << " " << row.simulate;
    EXPECT_EQ(FPSParams::min, row.min);
    EXPECT_EQ(FPSParams::max, row.max);
    EXPECT_EQ(config.screens[0]->layersCount, static_cast<int>(row.layers));
  }
}

TEST_F(Config, RecordsAndDefaults) {
  DeviceDetectUtils::detect("Android", "Linux");
  ConfigVO config = parse();
  EXPECT_TRUE(config.testmode);
  EXPECT_TRUE(config.useKeyboard);
  // The sample sets no update time; the expected value is 1000 / 30, and 30 is the highest frame
  // rate of the slow namespace.
  EXPECT_DOUBLE_EQ(config.accelerometer->updateTime, 33.333333333333336);
  EXPECT_EQ(config.accelerometer->tiltMax, rt::Point(0.5, 0.25));
  EXPECT_EQ(config.accelerometer->tiltCenter, rt::Point(0, 20));
  EXPECT_EQ(config.accelerometer->shiftMax, rt::Point(100, 5));
  EXPECT_EQ(config.startIndex, 1);
  // The URLs come out in id order, not in file order.
  EXPECT_EQ(config.handClipURLs, (std::vector<std::string>{"a.swf", "b.swf"}));
  ASSERT_EQ(config.screens.size(), 2u);

  const ScreenVO& title = *config.screens[0];
  EXPECT_EQ(title.id(), 0);
  EXPECT_EQ(title.state(), "ScreenState.NULL");
  EXPECT_EQ(title.prevState(), "ScreenState.NULL");
  EXPECT_EQ(title.type, "menu");
  EXPECT_FALSE(title.useAccelerometer);
  EXPECT_FALSE(title.lectorAutoPlay);
  EXPECT_FALSE(title.showStarsBar);
  EXPECT_EQ(title.stars, 4);
  EXPECT_EQ(title.cutscene->handsImageID, 1);
  EXPECT_EQ(title.cutscene->musicName, "cm");
  EXPECT_EQ(title.cutscene->imageLayersCount, 2);
  EXPECT_EQ(title.cutscene->imageLayers[1]->factor, "default");
  EXPECT_EQ(title.cutscene->imageURL(), "p.jpg");
  // The language is looked up at each call, not at parse time: after the change to ru, which has
  // no image of its own, the same record answers with the English one.
  LanguageModel::getInstance().setLocale("ru");
  EXPECT_EQ(title.cutscene->imageURL(), "e.swf");
  // Exclusions of the chosen namespace, nested ones kept as a tree.
  ASSERT_EQ(title.exclude.size(), 2u);
  // An element without children removes the whole clip; one with children is only a path to what
  // goes, here plan_srodek, drzewo, lisc.
  EXPECT_TRUE(title.exclude[0].removesWhole());
  EXPECT_EQ(title.exclude[1].elements.at(0).elements.at(0).name, "lisc");
  // A plane removed whole has no parallax; one only trimmed inside keeps it.
  ASSERT_EQ(title.layersCount, 2);
  // plan_tlo is gone, so plan_srodek moves up to index 0; its empty factor reads the same as an
  // absent one.
  EXPECT_EQ(title.layers[0]->clipName, "plan_srodek");
  EXPECT_EQ(title.layers[0]->factor, "default");
  EXPECT_FALSE(title.toload.has_value());

  const ScreenVO& seven = *config.screens[1];
  EXPECT_TRUE(seven.useAccelerometer);
  EXPECT_TRUE(seven.lectorAutoPlay);
  EXPECT_TRUE(seven.showStarsBar);
  EXPECT_EQ(seven.stars, 9) << "the store keeps one digit per page";
  // The blanks around the name in the XML are trimmed, and an image without a lang attribute is
  // found while the locale is ru.
  EXPECT_EQ(seven.cutscene->imageURL(), "only.jpg");
  EXPECT_EQ(seven.cutscene->handsImageID, -1);
  EXPECT_EQ(seven.cutscene->lectorName, "");
  EXPECT_EQ(seven.layersCount, 0);
  ASSERT_TRUE(seven.toload.has_value());
  EXPECT_EQ(*seven.toload, (std::vector<std::string>{"gwiazdy", "tlo"}));
  // Without a url the element loads from a folder named after the page id in two digits, so id 7
  // gives 07/; the type falls back to swf.
  EXPECT_EQ((*seven.toloadParams)[0].url, "07/");
  EXPECT_EQ((*seven.toloadParams)[0].type, "swf");
  EXPECT_EQ((*seven.toloadParams)[1].url, "x/");
  EXPECT_EQ((*seven.toloadParams)[1].type, "jpg");
  EXPECT_DOUBLE_EQ((*seven.toloadParams)[1].y, 4);
}

TEST_F(Config, ScreenIndexWraps) {
  ConfigVO config = parse();
  // The page count is 0 while the page class list is not set: every index gives record 0.
  EXPECT_EQ(config.screenIndex(), 0);
  EXPECT_EQ(config.currentScreen(), config.screens[0]);
  config.setScreenIndex(1);
  EXPECT_EQ(config.screenIndex(), 0);
  config.screenCount = 2;
  // An index out of range goes to 0 and not round by remainder: with 2 pages, 23 gives 0 although
  // 23 % 2 is 1, and -1 does not lead to the last page.
  const std::pair<int, int> rows[] = {{1, 1}, {2, 0}, {-1, 0}, {0, 0}, {23, 0}};
  for (const auto& [in, out] : rows) {
    config.setScreenIndex(in);
    EXPECT_EQ(config.screenIndex(), out) << in;
    EXPECT_EQ(config.currentScreen(), config.screens[static_cast<size_t>(out)]);
  }
  // More page classes than records: an index past the records names no record.
  config.screenCount = 3;
  // Index 2 is within the 3 pages, so it is kept, but there are only records 0 and 1.
  config.setScreenIndex(2);
  EXPECT_EQ(config.currentScreen(), nullptr);
}

TEST_F(Config, MissingRequiredPartsAreReported) {
  rt::XmlDocument doc = rt::XmlDocument::parse("<data><screens/></data>");
  ConfigVO config;
  rt::ScopedLogCapture log;
  // init() does not stop at the first gap: both errors are expected from a single call.
  EXPECT_FALSE(config.init(doc.root()));
  EXPECT_TRUE(log.contains("ERROR: configuration without config"));
  EXPECT_TRUE(log.contains("ERROR: configuration without screens/screen"));
  EXPECT_EQ(config.currentScreen(), nullptr);
}

TEST(ShippedConfig, HoldsTheBook) {
  test_support::BookGlobals globals;
  rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
  ASSERT_TRUE(doc.ok()) << doc.error();
  ConfigVO config;
  rt::ScopedLogCapture log;
  ASSERT_TRUE(config.init(doc.root())) << log.text();
  // No detect() call comes before init() here; the shipped configuration then settles on slow.
  EXPECT_EQ(config.ns.prefix, "slow");
  EXPECT_EQ(FPSParams::min, 45);
  EXPECT_EQ(FPSParams::max, 45);
  EXPECT_FALSE(config.testmode);
  EXPECT_FALSE(config.useKeyboard);
  EXPECT_EQ(config.accelerometer->tiltMax, rt::Point(0.3, 0.2));
  EXPECT_EQ(config.accelerometer->tiltCenter, rt::Point(0, 30));
  EXPECT_EQ(config.accelerometer->shiftMax, rt::Point(219, 0));
  EXPECT_EQ(config.startIndex, 0);
  EXPECT_EQ(config.handClipURLs, (std::vector<std::string>{"hand_tp.swf", "hand_zor.swf"}));

  const struct {
    const char* name;
    const char* file;
    double volume;
    bool multi;
  } defaults[] = {{"rece_zacisk", "claw.mp3", 0.4, true},
                  {"rece_chowaj", "claw_sheet.mp3", 0.6, true},
                  {"rece_pokaz", "rece_pokaz.mp3", 0.4, true},
                  {"intro", "intro.mp3", 1, true},
                  {"przycisk", "przycisk.mp3", 0.5, true},
                  {"przycisk_cutscenka", "przycisk_cutscenka.mp3", 0.4, false},
                  {"wybor_ekranu", "przycisk.mp3", 0.5, true},
                  {"star", "star_sound.mp3", 1, true},
                  {"00_start", "00_start_przycisk_5.mp3", 0.5, true},
                  {"07_radio", "07_radio.mp3", 0.5, true}};
  // Equal sizes make the table complete: a sound added to the default group fails here until it
  // has a row.
  ASSERT_EQ(config.soundGroups.at("default")->sounds.size(), std::size(defaults));
  for (const auto& d : defaults) {
    auto vo = config.getSoundVO("default", d.name);
    ASSERT_NE(vo, nullptr) << d.name;
    EXPECT_EQ(vo->fullURL(), d.file) << d.name;
    EXPECT_DOUBLE_EQ(vo->params.volume, d.volume) << d.name;
    EXPECT_EQ(vo->params.multi, d.multi) << d.name;
  }
  EXPECT_EQ(config.getSoundVO("default", "pop"), nullptr);

  const std::pair<const char*, double> volumes[] = {
      {"m00_gra_na_gitarze", 0.4},  {"m00_ptaszek", 0.5},         {"m01_gra_potw", 0.7},
      {"m01_kolowrotek2", 0.8},     {"m01_water_splash", 0.75},   {"m01_zaluzja_do_gory", 0.75},
      {"m01_zaluzja_na_dol", 0.75}, {"m01_zarowka_gasnie", 0.65}, {"m01_zarowka_zapala_sie", 0.65},
      {"m02_kon_dzwonek", 0.65},    {"m02_medrzec1_spi", 0.25},   {"m02_medrzec2_spi", 0.25},
      {"m01_woda_sie_przelewa", 1}};
  for (const auto& [name, volume] : volumes) {
    // The first three characters name the group, so m00_ptaszek is looked up in m00.
    auto vo = config.getSoundVO(std::string(name).substr(0, 3), name);
    ASSERT_NE(vo, nullptr) << name;
    EXPECT_DOUBLE_EQ(vo->params.volume, volume) << name;
  }
  EXPECT_EQ(config.getSoundVO("m01", "m01_woda_sie_przelewa")->params.loops,
            SoundParamsVO::LOOP_FOREVER);
  // A name that already ends in .mp3 does not get the extension a second time.
  EXPECT_EQ(config.getSoundVO("m07", "m07_guzik_awaryjne_swiatlo.mp3")->fullURL(),
            "m07/m07_guzik_awaryjne_swiatlo.mp3");

  ASSERT_EQ(config.screens.size(), 23u);
  for (size_t i = 0; i < config.screens.size(); ++i) {
    const ScreenVO& screen = *config.screens[i];
    char group[24];
    // Two digits with a leading zero: page 7 looks for group m07.
    std::snprintf(group, sizeof group, "m%02zu", i);
    const auto pageGroup = config.soundGroups.find(group);
    ASSERT_NE(pageGroup, config.soundGroups.end()) << group;
    EXPECT_EQ(pageGroup->second->getURL(), std::string(group) + "/");
    EXPECT_TRUE(pageGroup->second->params.multi) << group;
    EXPECT_EQ(screen.id(), static_cast<int>(i));
    EXPECT_GE(screen.stars, 1);
    EXPECT_LE(screen.stars, 9);
    EXPECT_NE(config.getSoundVO("music", screen.musicName), nullptr) << i;
    EXPECT_NE(config.getSoundVO("lector", screen.lectorName), nullptr) << i;
    EXPECT_NE(config.getSoundVO("music", screen.cutscene->musicName), nullptr) << i;
    EXPECT_NE(config.getSoundVO("lector", screen.cutscene->lectorName), nullptr) << i;
    EXPECT_GE(screen.cutscene->handsImageID, 0);
    EXPECT_LT(screen.cutscene->handsImageID, 2);
    EXPECT_FALSE(screen.cutscene->imageURL().empty());
    EXPECT_GT(screen.layersCount, 0);
  }
  EXPECT_EQ(config.screens[0]->type, "menu");
  EXPECT_NE(config.getSoundVO("music", "ship"), nullptr);
  EXPECT_NE(config.getSoundVO("music", "13"), nullptr);
  // The capture opened before init(), so this covers the lookups as well, even the one for pop
  // that finds nothing.
  EXPECT_FALSE(log.contains("ERROR"));
  FPSParams::min = FPSParams::max = -1;
}

}  // namespace
