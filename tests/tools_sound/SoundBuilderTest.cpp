/*
 * Runs the whole sound build on a small configuration in a temporary folder and inspects what it
 * leaves there: the MP3 tree, the archive and the counts in the report. BuildFixture prepares the
 * inputs and options, and a test then changes a text, a recording, the configuration or an output
 * file between runs to see what the next run makes again. Those steps build on each other, since
 * each run starts from the tree the last one left. Most tests call runSoundBuild for its report;
 * the malformed configuration goes through buildSounds, which gives an exit code and logs the
 * error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "SoundFixture.h"
#include "runtime/base/Log.h"
#include "tests/support/TestTools.h"
#include "tools/lib/sound/Mp3Reader.h"
#include "tools/lib/sound/NarrationSynth.h"
#include "tools/lib/sound/SoundArchive.h"
#include "tools/lib/sound/SoundBuilder.h"

namespace {

namespace fs = std::filesystem;
using tools::Mp3Reader;
using tools::SoundArchive;
using tools::SoundBuildOptions;
using tools::SoundBuildReport;

// Only Polish and English get a texts file, so narration in other languages has to manage without
// one. Nothing is built until a test calls runSoundBuild, which leaves room to change the options
// first.
struct BuildFixture {
  explicit BuildFixture(const std::string& name) : dir(name) {
    options.configPath = dir.write("config.xml", kFixtureConfig);
    dir.write("texts/pl.txt", "m01_lektor = Kot siedzi na płocie i śpiewa.\n");
    dir.write("texts/en.txt", "m01_lektor = The cat sits on the fence and sings.\n");
    options.textsFolder = dir.path() / "texts";
    options.outFolder = dir.path() / "out";
    options.archivePath = dir.path() / "dist" / "main.zip";
    options.threads = 4;
  }
  fs::path sound(const std::string& path) const {
    return options.outFolder / "assets" / "sound" / path;
  }
  // Write times of every expected file and of the archive. last_write_time throws when a file is
  // missing, so call this only after a successful build.
  std::map<std::string, fs::file_time_type> times() const {
    std::map<std::string, fs::file_time_type> t;
    for (const std::string& f : fixtureFiles()) t[f] = fs::last_write_time(sound(f));
    t["archive"] = fs::last_write_time(options.archivePath);
    return t;
  }

  TempFolder dir;
  SoundBuildOptions options;
};

TEST(SoundBuilder, MakesEveryNamedFileAsPlayableMp3AndPacksThemAll) {
  BuildFixture f("all");
  const SoundBuildReport r = tools::runSoundBuild(f.options);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.files, fixtureFiles().size());
  // On a fresh folder nothing can be up to date, so both counts equal the full list.
  EXPECT_EQ(r.written, fixtureFiles().size());
  EXPECT_TRUE(r.archiveWritten);

  for (const std::string& path : fixtureFiles()) {
    SCOPED_TRACE(path);
    const Mp3Reader::Scan scan = Mp3Reader::scan(readBytes(f.sound(path)));
    ASSERT_TRUE(scan.ok) << scan.error;
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    const bool narration = path.rfind("lector/", 0) == 0;
    const bool music = path.rfind("music/", 0) == 0;
    EXPECT_EQ(scan.sampleRate, narration ? 22050 : 44100);
    // Only music and the intro jingle are stereo; the condition groups as (music || intro) ? 2 :
    // 1.
    EXPECT_EQ(scan.channels, music || path == "intro.mp3" ? 2 : 1);
    EXPECT_GT(scan.seconds, 0.1);
    if (music) {
      EXPECT_GE(scan.seconds, 7.5);
      EXPECT_LE(scan.seconds, 21.0);
    } else if (narration) {
      EXPECT_GE(scan.seconds, 1.0);
    } else {
      EXPECT_LE(scan.seconds, 6.0);
    }
  }

  // The comparison is exact, so it also fixes the order of the entries: files in the order of
  // fixtureFiles, each folder listed once.
  std::vector<std::string> expected = {"assets/", "assets/sound/"};
  std::string lastFolder;
  for (const std::string& path : fixtureFiles()) {
    // Folder entries come before the first file inside them.
    std::string prefix = "assets/sound/";
    // Visits each slash in turn. For lector/pl/m01_lektor.mp3 the slashes at 6 and 9 give
    // assets/sound/lector/ and then assets/sound/lector/pl/, so a parent precedes its child.
    for (std::size_t s = path.find('/'); s != std::string::npos; s = path.find('/', s + 1)) {
      const std::string folder = prefix + path.substr(0, s + 1);
      if (std::find(expected.begin(), expected.end(), folder) == expected.end()) {
        expected.push_back(folder);
      }
    }
    expected.push_back(prefix + path);
  }
  std::string error;
  EXPECT_EQ(SoundArchive::list(f.options.archivePath, &error), expected) << error;
}

TEST(SoundBuilder, NarrationIsSpokenFromTheTextsFile) {
  BuildFixture f("speech");
  BOOK_REQUIRE_TOOL(tools::NarrationSynth().available(), "espeak-ng is not installed");
  ASSERT_TRUE(tools::runSoundBuild(f.options).ok);
  // "ch" has no texts file in the fixture, yet must still be audible.
  for (const char* lang : {"pl", "en", "ch"}) {
    SCOPED_TRACE(lang);
    const auto decoded =
        Mp3Reader::decode(readBytes(f.sound(std::string("lector/") + lang + "/m01_lektor.mp3")));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_GT(decoded.pcm.rms(), 0.04) << "speech, not silence";
  }
  // The Polish sentence has a text and is longer than the Chinese phrase made from the name.
  const double pl = Mp3Reader::scan(readBytes(f.sound("lector/pl/m01_lektor.mp3"))).seconds;
  const double ch = Mp3Reader::scan(readBytes(f.sound("lector/ch/m01_lektor.mp3"))).seconds;
  // The half second of margin keeps a small difference in speaking rate from deciding the result.
  EXPECT_GT(pl, ch + 0.5);
}

TEST(SoundBuilder, ASecondRunRewritesNothingAndAChangeRewritesOnlyWhatItTouches) {
  BuildFixture f("incremental");
  ASSERT_TRUE(tools::runSoundBuild(f.options).ok);
  // Taken before the second run, so the comparison below also catches a file rewritten with
  // identical bytes, which a comparison of contents would miss.
  const auto before = f.times();

  const SoundBuildReport again = tools::runSoundBuild(f.options);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.written, 0u);
  EXPECT_EQ(again.upToDate, fixtureFiles().size());
  EXPECT_FALSE(again.archiveWritten);
  EXPECT_EQ(f.times(), before);

  // A new English text: only the English narration and the archive are made again.
  f.dir.write("texts/en.txt", "m01_lektor = A different sentence now.\n");
  const SoundBuildReport text = tools::runSoundBuild(f.options);
  ASSERT_TRUE(text.ok);
  // The Polish text and the configuration are unchanged, so one file is the whole cost of the
  // edit, though the archive must be packed again to hold it.
  EXPECT_EQ(text.written, 1u);
  EXPECT_TRUE(text.archiveWritten);

  // A deleted file is made again; a sound no longer named is removed from the tree and the
  // archive.
  fs::remove(f.sound("star_sound.mp3"));
  std::string config = kFixtureConfig;
  // Must match the text in kFixtureConfig character for character. If it is not found, find gives
  // npos and erase throws.
  const std::string splash = "<sound name=\"m01_water_splash\" volume=\"0.75\"/>";
  config.erase(config.find(splash), splash.size());
  f.dir.write("config.xml", config);
  const SoundBuildReport changed = tools::runSoundBuild(f.options);
  ASSERT_TRUE(changed.ok) << changed.error;
  // The one file written is the deleted star_sound.mp3; dropping the splash counts under removed,
  // not written.
  EXPECT_EQ(changed.written, 1u);
  EXPECT_EQ(changed.removed, 1u);
  EXPECT_TRUE(fs::exists(f.sound("star_sound.mp3")));
  EXPECT_FALSE(fs::exists(f.sound("m01/m01_water_splash.mp3")));
  const auto entries = SoundArchive::list(f.options.archivePath, nullptr);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "assets/sound/m01/m01_water_splash.mp3"), 0);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "assets/sound/star_sound.mp3"), 1);

  // A missing archive is packed again even when every file is up to date.
  fs::remove(f.options.archivePath);
  const SoundBuildReport repack = tools::runSoundBuild(f.options);
  // No file changed, so the archive's absence alone must trigger the packing.
  EXPECT_EQ(repack.written, 0u);
  EXPECT_TRUE(repack.archiveWritten);
  EXPECT_TRUE(fs::exists(f.options.archivePath));
}

TEST(SoundBuilder, RealRecordingsReplaceSynthesisedFiles) {
  BuildFixture f("recordings");
  ASSERT_TRUE(tools::runSoundBuild(f.options).ok);
  // A run killed while writing left a temporary file behind.
  f.dir.write("out/assets/sound/m01/dz_a.mp3.tmp4242-7", "half");

  // A recording: here simply another MP3 that the build made, under a new name.
  const auto recording = readBytes(f.sound("music/muzyka_01.mp3"));
  // The recordings folder mirrors the paths below assets/sound. Building the string from a range
  // keeps zero bytes, which a C string would cut off.
  f.dir.write("recorded/m01/dz_a.mp3", std::string(recording.begin(), recording.end()));
  f.options.recordingsFolder = f.dir.path() / "recorded";
  const SoundBuildReport r = tools::runSoundBuild(f.options);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.written, 1u);
  // A recording counts as written and as recorded.
  EXPECT_EQ(r.recorded, 1u);
  EXPECT_TRUE(r.archiveWritten);
  // The bytes must arrive unchanged. The music file is stereo where a synthesised dz_a is mono, so
  // a recording keeps its own format.
  EXPECT_EQ(readBytes(f.sound("m01/dz_a.mp3")), recording);
  EXPECT_FALSE(fs::exists(f.sound("m01/dz_a.mp3.tmp4242-7")));
  EXPECT_EQ(tools::runSoundBuild(f.options).written, 0u)
      << "an unchanged recording is not copied again";

  // Not an MP3: a clear error, and the file in place stays as it was.
  f.dir.write("recorded/m01/dz_b.mp3", "RIFF....WAVEfmt ");
  const SoundBuildReport bad = tools::runSoundBuild(f.options);
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("dz_b.mp3 is not an MP3 file"), std::string::npos) << bad.error;
  // The earlier synthesised dz_b.mp3 is still in place and playable, so the bad recording was
  // rejected before anything was overwritten.
  EXPECT_TRUE(Mp3Reader::scan(readBytes(f.sound("m01/dz_b.mp3"))).ok);
}

TEST(SoundBuilder, TheSameInputsGiveTheSameBytes) {
  BuildFixture a("same-a"), b("same-b");
  // One thread against the fixture's four, in a different folder: neither the order in which files
  // are finished nor the path may reach the output. The archives are packed at different moments,
  // so a stored clock time could show up as a difference too.
  b.options.threads = 1;
  ASSERT_TRUE(tools::runSoundBuild(a.options).ok);
  ASSERT_TRUE(tools::runSoundBuild(b.options).ok);
  for (const std::string& path : fixtureFiles()) {
    EXPECT_EQ(readBytes(a.sound(path)), readBytes(b.sound(path))) << path;
  }
  EXPECT_EQ(readBytes(a.options.archivePath), readBytes(b.options.archivePath));
}

TEST(SoundBuilder, WithoutEspeakNarrationBecomesToneAndTheBuildSucceeds) {
  BuildFixture f("tones");
  f.options.espeakProgram = "no-such-speech-program";
  // Must exist before the build runs, or the warning is logged with nothing capturing it.
  rt::ScopedLogCapture log;
  const SoundBuildReport r = tools::runSoundBuild(f.options);
  ASSERT_TRUE(r.ok) << r.error;
  // A missing speech program is a warning, not an error: the build stays ok and the report counts
  // the narrations that became tones.
  EXPECT_EQ(r.toneNarrations, 5u);
  EXPECT_TRUE(log.contains("no-such-speech-program not found"));
  EXPECT_TRUE(Mp3Reader::scan(readBytes(f.sound("lector/es/m01_lektor.mp3"))).ok);
}

TEST(SoundBuilder, AMalformedConfigurationFailsWithItsErrorAndWritesNothing) {
  BuildFixture f("broken");
  f.dir.write("config.xml", "<data><sounds><group url='x/'/></sounds></data>");
  rt::ScopedLogCapture log;
  // asset-builder returns this value as its exit status.
  EXPECT_EQ(tools::buildSounds(f.options), 1);
  EXPECT_TRUE(log.contains("sounds: error:"));
  EXPECT_TRUE(log.contains("config.xml: line 1: a <group> without a name")) << log.text();
  EXPECT_FALSE(fs::exists(f.options.archivePath));
  // The configuration is read before any output, so a bad one leaves neither a tree nor an
  // archive.
  EXPECT_FALSE(fs::exists(f.options.outFolder / "assets"));

  f.dir.write("texts/es.txt", "no equals sign\n");
  // Puts the good configuration back, so that the failure can come only from the texts file, named
  // with its line number.
  f.dir.write("config.xml", kFixtureConfig);
  const SoundBuildReport r = tools::runSoundBuild(f.options);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("es.txt:1"), std::string::npos) << r.error;
}

}  // namespace
