/*
 * Checks how the sound groups of an XML configuration turn into file paths and playing rules. The
 * fixture parses one document, configures a SoundGroup from each group node and stores it by name
 * in a ConfigVO, where the tests look sounds up. A path joins the folder of the group with a file
 * of the sound, and each part is chosen by the current language of the LanguageModel singleton.
 * Sounds remember which variant they gave last, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/LanguageModel.h"
#include "runtime/formats/XmlDocument.h"
#include "tests/support/BookGlobals.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/SoundGroup.h"

namespace {

// Each sound stands for one case, such as a list with spaces around the commas, a file for one
// language only or a repeated name. The url on the sounds element must not show up in any path.
const char* kSounds =
    R"(<data xmlns:en="http://ns.kestrum.lang/en" xmlns:es="http://ns.kestrum.lang/es"
      xmlns:ru="http://ns.kestrum.lang/ru" xmlns:ch="http://ns.kestrum.lang/ch">
  <sounds url="ignored/">
    <group name="m05" url="m05/" volume="0.8" repeat="true" linkedTo="music;lector" group="characters">
      <sound name="ab" url="a.mp3, b.mp3"/>
      <sound name="plain"/>
      <sound name="quiet" volume="0.5" repeat="false"/>
      <sound name="langs" url="pl.mp3" es:url=" es1.mp3 ,es2.mp3" ch:url=""/>
      <sound name="onlyRu" ru:url="r.mp3"/>
      <sound name="rules" multi="true" switchable="true" tween="true" tweenTime="0.5"/>
      <sound name="ab" url="second.mp3"/>
    </group>
    <group name="lector" url="lector/pl/" en:url="lector/en/" es:url="">
      <sound name="00"/>
    </group>
    <group name="once" multi="false">
      <sound name="loop" repeat="true"/>
      <sound name="x"/>
    </group>
    <group name="once" multi="true"/>
  </sounds>
</data>)";

class SoundConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = rt::XmlDocument::parse(kSounds);
    ASSERT_TRUE(doc.ok()) << doc.error();
    for (const rt::XmlNode& node : doc.root().child("sounds").children("group")) {
      auto group = std::make_shared<SoundGroup>();
      group->config(node);
      // Assigning by name lets a later group replace an earlier one, so "once" ends up as the
      // second, empty group and its sounds are gone.
      config.soundGroups[group->name] = group;
    }
  }
  void speak(const char* locale) { LanguageModel::getInstance().setLocale(locale); }

  rt::XmlDocument doc;
  ConfigVO config;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

// Each call of fullURL gives the next variant and wraps at the end, so it is called just once per
// step. A switch of language restarts at variant 0 even though every language shares this list:
// after "a.mp3" in en, es gives "a.mp3" again and not "b.mp3".
TEST_F(SoundConfig, VariantsRotateAndRestartOnALanguageSwitch) {
  auto ab = config.getSoundVO("m05", "ab");
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ((ab->urls[0]), (std::vector<std::string>{"a.mp3", "b.mp3"}));
  struct Step {
    const char* locale;
    const char* file;
    int variant;
  } steps[] = {{"pl", "a.mp3", 0}, {"pl", "b.mp3", 1}, {"en", "a.mp3", 0}, {"en", "b.mp3", 1},
               {"en", "a.mp3", 0}, {"es", "a.mp3", 0}, {"es", "b.mp3", 1}, {"pl", "a.mp3", 0}};
  for (const Step& step : steps) {
    speak(step.locale);
    EXPECT_EQ(ab->fullURL(), std::string("m05/") + step.file) << step.locale;
    // Holds the variant just returned, not the one to come.
    EXPECT_EQ(ab->prevSoundID, step.variant) << step.locale;
  }
}

// A language without a file of its own takes the first one found in language order. For "langs"
// that is the Polish file; for "onlyRu" the search gets as far as Russian, even when the language
// is Polish.
TEST_F(SoundConfig, FilesPerLanguageFallBackInLanguageOrder) {
  auto langs = config.getSoundVO("m05", "langs");
  auto onlyRu = config.getSoundVO("m05", "onlyRu");
  auto plain = config.getSoundVO("m05", "plain");
  const struct {
    const char* locale;
    const char* langs;
    const char* onlyRu;
  } rows[] = {{"pl", "pl.mp3", "r.mp3"},
              {"en", "pl.mp3", "r.mp3"},
              {"es", "es1.mp3", "r.mp3"},
              {"ru", "pl.mp3", "r.mp3"},
              {"ch", "pl.mp3", "r.mp3"}};
  for (const auto& row : rows) {
    speak(row.locale);
    // The language changes with every row, so the rotation restarts and es gives "es1.mp3" each
    // time, with the spaces trimmed.
    EXPECT_EQ(langs->getURL(), row.langs) << row.locale;
    EXPECT_EQ(onlyRu->getURL(), row.onlyRu) << row.locale;
    // Without any url: the name and ".mp3", and the rotation does not move.
    EXPECT_EQ(plain->fullURL(), "m05/plain.mp3");
    // Stays at 0 over all five calls, as there is no list to move through.
    EXPECT_EQ(plain->soundID, 0);
    EXPECT_EQ(plain->prevSoundID, 0);
  }
}

// A sound starts from the parameters of its group and overrides them with its own attributes.
TEST_F(SoundConfig, SoundsInheritTheGroupRules) {
  auto group = config.soundGroups.at("m05");
  EXPECT_DOUBLE_EQ(group->params.volume, 0.8);
  EXPECT_EQ(group->params.loops, SoundParamsVO::LOOP_FOREVER);
  ASSERT_TRUE(group->linked.has_value());
  // The attribute is split at semicolons. A group does not count as linked to itself.
  EXPECT_EQ(*group->linked, (std::vector<std::string>{"music", "lector"}));
  EXPECT_TRUE(group->isLinkedTo("lector"));
  EXPECT_FALSE(group->isLinkedTo("m05"));
  EXPECT_EQ(group->group, "characters");
  // Both sounds named "ab" are counted, although a lookup can reach only the first.
  EXPECT_EQ(group->soundNames.size(), 7u);
  // The first of two sounds with one name is the one found.
  EXPECT_EQ(group->getSoundVO("ab")->urls[0]->front(), "a.mp3");

  auto quiet = config.getSoundVO("m05", "quiet");
  EXPECT_DOUBLE_EQ(quiet->params.volume, 0.5);
  // The sound's own repeat="false" does not undo the repeat it takes from the group.
  EXPECT_EQ(quiet->params.loops, SoundParamsVO::LOOP_FOREVER);
  auto plain = config.getSoundVO("m05", "plain");
  EXPECT_DOUBLE_EQ(plain->params.volume, 0.8);
  EXPECT_FALSE(plain->params.multi);
  // Neither the group nor the sound sets these two, so they show the built-in defaults.
  EXPECT_DOUBLE_EQ(plain->params.tweenTime, 1.5);
  EXPECT_DOUBLE_EQ(plain->params.startVolume, -1);
  auto rules = config.getSoundVO("m05", "rules");
  EXPECT_TRUE(rules->params.multi);
  EXPECT_TRUE(rules->params.switchable);
  EXPECT_TRUE(rules->params.tween);
  EXPECT_DOUBLE_EQ(rules->params.tweenTime, 0.5);

  auto loop = config.getSoundVO("once", "loop");
  EXPECT_EQ(loop, nullptr) << "a later group of the same name replaces the earlier one";
  EXPECT_TRUE(config.soundGroups.at("once")->params.multi);
  // Without linkedTo there is no list at all, so check has_value before reading it.
  EXPECT_FALSE(config.soundGroups.at("lector")->linked.has_value());
  // An unknown group and an unknown sound both give null instead of an error, so callers have to
  // test the result.
  EXPECT_EQ(config.getSoundVO("nope", "00"), nullptr);
  EXPECT_EQ(config.getSoundVO("lector", "nope"), nullptr);
}

// The folder falls back separately from the file: es and ru use the Polish folder, and the sound
// adds "00.mp3" from its name in every language. A group without a url adds no folder.
TEST_F(SoundConfig, GroupFolderPerLanguage) {
  auto lector = config.soundGroups.at("lector");
  const std::pair<const char*, const char*> rows[] = {
      {"pl", "lector/pl/"}, {"en", "lector/en/"}, {"es", "lector/pl/"}, {"ru", "lector/pl/"}};
  for (const auto& [locale, folder] : rows) {
    speak(locale);
    EXPECT_EQ(lector->getURL(), folder) << locale;
    EXPECT_EQ(config.getSoundVO("lector", "00")->fullURL(), std::string(folder) + "00.mp3");
  }
  EXPECT_EQ(config.soundGroups.at("once")->getURL(), "");
}

}  // namespace
