/*
 * Checks how SoundCatalog turns the XML configuration into a list of MP3 files, each with a path,
 * a sound name, a kind and a language. Most tests parse a small document from a string and compare
 * files(), warnings() or the error text. A malformed document makes parse fail and leaves no
 * files, while a screen that names an unknown sound only adds a warning. The last test loads the
 * book's own configuration when it exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "SoundFixture.h"
#include "tools/lib/sound/SoundCatalog.h"

namespace {

using tools::SoundCatalog;
using tools::SoundFile;
using tools::SoundKind;

// Indexes the catalog by path. The map sorts its keys and keeps only the last of two equal paths,
// so duplicates show only when its size is compared with that of files().
std::map<std::string, SoundFile> byPath(const SoundCatalog& c) {
  std::map<std::string, SoundFile> m;
  for (const SoundFile& f : c.files()) m[f.path] = f;
  return m;
}

TEST(SoundCatalog, NamesEveryAddressOfTheFixtureOnceWithItsKindAndLanguage) {
  SoundCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.parse(kFixtureConfig, &error)) << error;
  auto files = byPath(catalog);
  std::vector<std::string> paths;
  for (const auto& [p, f] : files) paths.push_back(p);
  // The paths come out of the map sorted, so fixtureFiles() has to be kept in the same byte order.
  EXPECT_EQ(paths, fixtureFiles());
  EXPECT_EQ(catalog.files().size(), paths.size()) << "a file is listed twice";

  struct Expect {
    const char* path;
    const char* sound;
    SoundKind kind;
    int language;
  };
  // The sound and the file can have different names: dz_b.mp3 and dz_en.mp3 both belong to
  // m01_dzwonek, the second as its English version.
  const Expect cases[] = {
      {"przycisk.mp3", "przycisk", SoundKind::Effect, 0},  // the first sound naming it
      {"intro.mp3", "intro", SoundKind::Jingle, 0},
      {"m01/m01_woda_sie_przelewa.mp3", "m01_woda_sie_przelewa", SoundKind::Loop, 0},
      {"m01/dz_b.mp3", "m01_dzwonek", SoundKind::Effect, 0},
      {"m01/dz_en.mp3", "m01_dzwonek", SoundKind::Effect, 1},
      {"music/muzyka_01.mp3", "muzyka_01", SoundKind::Music, 0},
      {"lector/ru/m01_lektor.mp3", "m01_lektor", SoundKind::Narration, 3},
      {"lector/ch/m01_lektor.mp3", "m01_lektor", SoundKind::Narration, 4},
  };
  for (const Expect& e : cases) {
    SCOPED_TRACE(e.path);
    // Stops the test before the lookup below, since operator[] would insert an empty entry for a
    // missing path.
    ASSERT_TRUE(files.count(e.path));
    const SoundFile& f = files[e.path];
    EXPECT_EQ(f.sound, e.sound);
    EXPECT_EQ(f.kind, e.kind);
    EXPECT_EQ(f.language, e.language);
  }
  EXPECT_EQ(files["lector/ru/m01_lektor.mp3"].fileName, "m01_lektor.mp3");
}

TEST(SoundCatalog, LanguageFallbacksFollowTheAddressRule) {
  // Spanish has no list and takes the first language with one (English here, as Polish has
  // none); a group folder missing for a language falls back to the unprefixed folder; the
  // language namespaces may be bound to any prefix.
  const char* xml = R"(<data xmlns:x="urn:lang:es" xmlns:en="urn:lang:en">
    <sounds>
      <group name="g" url="pl/" x:url="">
        <sound name="s" en:url=" one.mp3 ,two.mp3 "/>
        <sound name="t" x:url="t_es.mp3"/>
      </group>
    </sounds></data>)";
  SoundCatalog catalog;
  // Goes before parse, which needs this start of the address to see that "urn:lang:es" bound to x
  // means Spanish.
  catalog.setLanguageUri("urn:lang:");
  std::string error;
  ASSERT_TRUE(catalog.parse(xml, &error)) << error;
  std::vector<std::string> paths;
  for (const SoundFile& f : catalog.files()) paths.push_back(f.path);
  // The empty x:url counts as no folder given: otherwise Spanish would add a plain "one.mp3". The
  // languages end up sharing the same three files, each listed once. The order is that of the
  // configuration, as sorting would put t_es.mp3 before two.mp3.
  EXPECT_EQ(paths, (std::vector<std::string>{"pl/one.mp3", "pl/two.mp3", "pl/t_es.mp3"}));
  EXPECT_EQ(catalog.files()[0].language, 0) << "Polish takes the English list first";
}

TEST(SoundCatalog, KindsFollowTheGroupAndTheName) {
  // Pages name their music and narration by the same short names ("05"): the group decides.
  const char* xml = R"(<data>
    <sounds>
      <group name="music" url="music/"><sound name="05"/></group>
      <group name="lector" url="lector/"><sound name="05"/></group>
      <group name="m05" url="m05/">
        <sound name="m05_silnik_loop"/>
        <sound name="m05_radio_music_loop"/>
        <sound name="m05_kran" repeat="true"/>
        <sound name="m05_klik"/>
      </group>
    </sounds>
    <screens>
      <screen id="5" musicName="05" lectorName="05"><cutscene musicName="cutscene" lectorName="c05"/></screen>
    </screens>
  </data>)";
  SoundCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.parse(xml, &error)) << error;
  // In the order of the sounds above. A name containing "music" wins over its "_loop" ending, so
  // m05_radio_music_loop is Music, while repeat="true" makes m05_kran a Loop without any hint in
  // its name.
  const std::vector<SoundKind> kinds = {SoundKind::Music, SoundKind::Narration, SoundKind::Loop,
                                        SoundKind::Music, SoundKind::Loop,      SoundKind::Effect};
  ASSERT_EQ(catalog.files().size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(catalog.files()[i].kind, kinds[i]) << catalog.files()[i].path;
  }
  // The cut-scene names music and narration that the groups lack.
  ASSERT_EQ(catalog.warnings().size(), 2u);
  EXPECT_NE(catalog.warnings()[0].find("music \"cutscene\" is no sound of the group \"music\""),
            std::string::npos)
      << catalog.warnings()[0];
  EXPECT_NE(catalog.warnings()[1].find("narration \"c05\""), std::string::npos);
}

TEST(SoundCatalog, MalformedConfigurationsGiveOneClearError) {
  struct Case {
    const char* xml;
    const char* error;
  };
  // Each document has a single fault, paired with a part of the message it must give. The path
  // check works on the folder and file name joined together: url '../' with a sound named s gives
  // "../s.mp3". The backslash case reads a\b.mp3 once C++ has resolved the escape.
  const Case cases[] = {
      {"<data><sounds>", "not well-formed XML"},
      {"<config/>", "root element is not <data>"},
      {"<data><screens/></data>", "no <sounds> element"},
      {"<data><sounds/><sounds/></data>", "a second <sounds>"},
      {"<data><sounds><group url='a/'/></sounds></data>", "a <group> without a name"},
      {"<data><sounds><group name='g'/><group name='g'/></sounds></data>", "\"g\" again"},
      {"<data><sounds><group name='g'><sound url='a.mp3'/></group></sounds></data>",
       "a <sound> without a name"},
      {"<data><sounds><group name='g'><sample/></group></sounds></data>", "unexpected <sample>"},
      {"<data><sounds><group name='g'><sound name='s' en:url='a.mp3'/></group></sounds></data>",
       "prefix \"en\" of en:url is not declared"},
      {"<data><sounds><group name='g'><sound name='s' url='a.mp3,,b.mp3'/></group></sounds></data>",
       "an empty file name"},
      {"<data><sounds><group name='g' url='../'><sound name='s'/></group></sounds></data>",
       "\"../s.mp3\" leaves the sounds folder"},
      {"<data><sounds><group name='g' url='/abs/'><sound name='s'/></group></sounds></data>",
       "leaves the sounds folder"},
      {"<data><sounds><group name='g'><sound name='s' url='a\\b.mp3'/></group></sounds></data>",
       "leaves the sounds folder"},
      {"<data><sounds><group name='g'><sound name='s' url='a.wav'/></group></sounds></data>",
       "is not an .mp3 file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // A new catalog for each case, so an empty file list cannot be left over from another
    // document.
    SoundCatalog catalog;
    std::string error;
    EXPECT_FALSE(catalog.parse(c.xml, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // A failed parse must not leave behind the sounds it had read before the fault.
    EXPECT_TRUE(catalog.files().empty());
  }
}

TEST(SoundCatalog, ErrorsNameTheLine) {
  SoundCatalog catalog;
  std::string error;
  EXPECT_FALSE(catalog.parse("<data>\n<sounds>\n\n<group/>\n</sounds></data>", &error));
  EXPECT_NE(error.find("line 4"), std::string::npos) << error;
  // Uses the same catalog after a failed parse, so the error has to be replaced by the one from
  // load.
  EXPECT_FALSE(catalog.load("/no/such/config.xml", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace

namespace {

// The book's own configuration, when it is there: every sound it names has a valid address,
// the shipped default sounds keep their files, and every page's music and narration exist.
TEST(SoundCatalog, TheBooksConfigurationNamesPlayableFiles) {
  // BOOK_SOURCE_DIR comes from the build settings, so the test does not depend on the folder it is
  // started from.
  const std::filesystem::path config =
      std::filesystem::path(BOOK_SOURCE_DIR) / "content/config.xml";
  if (!std::filesystem::exists(config)) GTEST_SKIP() << "no content/config.xml yet";
  SoundCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.load(config, &error)) << error;
  // Warnings do not make load fail, but here each one fails the test. ADD_FAILURE does not stop
  // it, so one run lists them all.
  for (const std::string& w : catalog.warnings()) ADD_FAILURE() << w;
  const auto files = byPath(catalog);
  for (const char* path :
       {"claw.mp3", "claw_sheet.mp3", "rece_pokaz.mp3", "intro.mp3", "przycisk.mp3",
        "przycisk_cutscenka.mp3", "star_sound.mp3", "00_start_przycisk_5.mp3", "07_radio.mp3"}) {
    EXPECT_TRUE(files.count(path)) << path;
  }
  // Only these two groups fix the kind; in the others it depends on the name and the repeat
  // attribute, so nothing is asserted for them.
  for (const auto& [path, f] : files) {
    if (f.group == "music") {
      EXPECT_EQ(f.kind, SoundKind::Music) << path;
    } else if (f.group == "lector") {
      EXPECT_EQ(f.kind, SoundKind::Narration) << path;
    }
  }
}

}  // namespace
