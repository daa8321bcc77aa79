/*
 * Checks the prop sounds both as finished recordings and as choices made from names. The piano
 * test takes MP3 files out of the built archive, decodes them and measures pitch, decay and length
 * from the samples alone. Two tests run the asset-builder program and compare the lines it prints
 * with the catalogue or with a small configuration of their own, and another asks EffectSynth
 * directly which kind a name gives. The archive and the asset-builder binary are taken from the
 * build folder, so both must be built before these tests run.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "tools/lib/sound/EffectSynth.h"
#include "tools/lib/sound/Mp3Reader.h"
#include "tools/lib/sound/SoundBuilder.h"
#include "tools/lib/sound/SoundCatalog.h"

namespace {

namespace fs = std::filesystem;
using tools::EffectSynth;
using tools::PcmBuffer;

const fs::path kConfig = fs::path(BOOK_SOURCE_DIR) / "content" / "config.xml";
// Build output, unlike the configuration above, which comes from the source tree. If it is absent,
// readEntry gives no bytes and the piano test stops at its first key.
const fs::path kArchive = fs::path(BOOK_BINARY_DIR) / "expansion" / "main.zip";

// Returns the unpacked bytes of one entry. A missing archive, a missing entry, a failed open and a
// short read all come back as an empty vector, so callers need only test empty().
std::vector<std::uint8_t> readEntry(const fs::path& archive, const std::string& entry) {
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
  if (!z) return {};
  std::vector<std::uint8_t> bytes;
  zip_stat_t st;
  if (zip_stat(z, entry.c_str(), 0, &st) == 0) {
    if (zip_file_t* f = zip_fopen(z, entry.c_str(), 0)) {
      bytes.resize(st.size);
      // zip_fread returns the number of bytes read, or -1. Anything but the full size discards the
      // buffer, so no truncated MP3 reaches the decoder.
      if (zip_fread(f, bytes.data(), st.size) != zip_int64_t(st.size)) bytes.clear();
      zip_fclose(f);
    }
  }
  zip_close(z);
  return bytes;
}

// The strongest period between 60 Hz and 1.5 kHz over a stretch of the sound after its
// attack, refined between samples: the note's fundamental.
double fundamental(const PcmBuffer& pcm) {
  // Skips 50 ms of attack and correlates the next 250 ms: at 44100 Hz that starts at sample 2205
  // and covers 11025 samples. Channels are not separated, so the buffer is expected to be mono.
  const std::size_t from = std::size_t(0.05 * pcm.sampleRate);
  const std::size_t n = std::size_t(0.25 * pcm.sampleRate);
  const auto& x = pcm.samples;
  // The largest lag tried is one above sampleRate / 60, which is 736 at 44100 Hz, and the 1000
  // spare samples keep x[from + i + lag] in range. A shorter sound gives 0.0, meaning no pitch was
  // found.
  if (x.size() < from + n + 1000) return 0.0;
  auto corr = [&](std::size_t lag) {
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i) s += double(x[from + i]) * x[from + i + lag];
    return s;
  };
  // At 44100 Hz the lags of interest run from 29 to 735. One more is computed on each side because
  // the peak test reads both neighbours, hence the size hi + 2.
  const std::size_t lo = std::size_t(pcm.sampleRate / 1500), hi = std::size_t(pcm.sampleRate / 60);
  std::vector<double> c(hi + 2);
  for (std::size_t lag = lo - 1; lag <= hi + 1; ++lag) c[lag] = corr(lag);
  const double top = *std::max_element(c.begin() + long(lo), c.begin() + long(hi));
  // The first peak near the top: a multiple of the period correlates as well.
  for (std::size_t lag = lo; lag <= hi; ++lag) {
    // The 0.9 threshold passes over lesser peaks at short lags. The comparison is strict, so
    // silence, where every product is zero, finds no peak and ends in 0.0.
    if (c[lag] > 0.9 * top && c[lag] >= c[lag - 1] && c[lag] >= c[lag + 1]) {
      const double a = c[lag - 1], b = c[lag], d = c[lag + 1];
      // Puts a parabola through the three points and takes its top. With a = 8, b = 10, d = 9 the
      // shift is 0.5 * -1 / -3, about 0.17 of a sample. Whole lags are too coarse here: near 440
      // Hz at 44100 Hz, one sample of lag is about 0.17 semitone, more than the piano test
      // tolerates.
      const double shift = 0.5 * (a - d) / (a - 2 * b + d);
      return pcm.sampleRate / (double(lag) + shift);
    }
  }
  return 0.0;
}

// The window is given in seconds and cut at the end of the sound. A window that begins past the
// end counts as silence and gives 0.0 rather than dividing by zero.
double rmsOf(const PcmBuffer& pcm, double from, double to) {
  const std::size_t a = std::size_t(from * pcm.sampleRate);
  const std::size_t b = std::min(pcm.samples.size(), std::size_t(to * pcm.sampleRate));
  double s = 0.0;
  for (std::size_t i = a; i < b; ++i) s += double(pcm.samples[i]) * pcm.samples[i];
  return b > a ? std::sqrt(s / double(b - a)) : 0.0;
}

// The sounds of page 12's 27 note clips, in the order the page lays the clips out.
const char* const kKeysInClipOrder[] = {"k01", "b01", "k02", "k03", "b02", "k04", "b03",
                                        "k05", "k06", "b04", "k07", "b05", "k08", "b06",
                                        "k09", "k10", "b07", "k11", "b08", "k12", "k13",
                                        "b09", "k14", "b10", "k15", "b11", "k16"};

TEST(PropSounds, ThePianoOfPage12PlaysARisingChromaticScaleFromA) {
  double previous = 0.0;
  double length = -1.0;
  for (const char* key : kKeysInClipOrder) {
    SCOPED_TRACE(key);
    const auto bytes = readEntry(kArchive, std::string("assets/sound/m12/") + key + ".mp3");
    ASSERT_FALSE(bytes.empty()) << "not in the built archive " << kArchive;
    const tools::Mp3Reader::Decoded d = tools::Mp3Reader::decode(bytes);
    ASSERT_TRUE(d.ok) << d.error;
    const double hz = fundamental(d.pcm);
    ASSERT_GT(hz, 0.0);
    // Zero marks the first key. The check that hz is above zero keeps later keys from being taken
    // for it, and keeps the logarithms defined.
    if (previous == 0.0) {
      // The first white key is an A: a whole number of octaves from 440 Hz.
      const double octaves = std::log2(hz / 440.0);
      EXPECT_NEAR(octaves, std::round(octaves), 0.02) << hz << " Hz";
    } else {
      // Twelve times the base-2 logarithm of a ratio is its distance in semitones: 440 Hz to
      // 466.16 Hz gives 1.0. Each key is measured from the one before it, which works only while
      // the key list stays in rising order.
      EXPECT_NEAR(12.0 * std::log2(hz / previous), 1.0, 0.15)
          << previous << " Hz to " << hz << " Hz";
    }
    previous = hz;
    // Struck, then dying away; every key as long as the others.
    EXPECT_LT(rmsOf(d.pcm, 1.0, 1.3), 0.3 * rmsOf(d.pcm, 0.0, 0.3));
    if (length < 0.0) length = d.pcm.seconds();
    EXPECT_NEAR(d.pcm.seconds(), length, 1e-3);
  }
}

// The lines `asset-builder sounds --list` prints for a configuration.
std::vector<std::string> listed(const fs::path& config, int* status) {
  // The single quotes keep paths with spaces in one shell word. Only standard output is piped
  // back, so error messages do not mix with the lines.
  const std::string command = "'" + std::string(BOOK_BINARY_DIR) +
                              "/asset-builder' sounds --list --config '" + config.string() + "'";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  char buffer[512];
  std::string line;
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    // fgets returns at most 511 characters at a time, so a longer line arrives in pieces and is
    // stored only once its newline has come.
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  *status = pclose(pipe);
  return lines;
}

// Words of names that say the sound is an animal, an instrument or a voice: a seed must never
// pick the sound of one.
const char* const kCallingWords[] = {
    "kot",       "pies",   "owca",  "kon",    "krow",    "byk",   "zaba",  "foka",
    "kurczak",   "kura",   "sowa",  "kacz",   "kukul",   "ptak",  "ptasz", "pszczol",
    "nietoperz", "mysz",   "lew",   "piskle", "mucha",   "wazka", "gitar", "pianin",
    "trab",      "beben",  "dzwon", "radio",  "gramfon", "flet",  "gada",  "mowi",
    "smiech",    "krzycz", "spiew", "chrap",  "placze",  "ryk"};

TEST(PropSounds, AtMostOneSoundInTwentyIsLeftToTheSeedAndNeverAnAnimalInstrumentOrVoice) {
  tools::SoundCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.load(kConfig, &error)) << error;
  std::size_t propSounds = 0;
  for (const tools::SoundEntry& s : catalog.sounds()) {
    // Music and narration are left out of the count because the listing does not print them.
    if (s.group != "music" && s.group != "lector") ++propSounds;
  }
  // Stays -1 if the program cannot be started, since listed then returns without setting it, and
  // the check for 0 fails.
  int status = -1;
  const std::vector<std::string> lines = listed(kConfig, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), propSounds) << "one line per sound of the prop groups";

  std::vector<std::string> untold;
  for (const std::string& line : lines) {
    if (line.find("(no telling word)") != std::string::npos) untold.push_back(line);
  }
  EXPECT_LE(untold.size() * 20, lines.size()) << untold.size() << " of " << lines.size();
  for (const std::string& line : untold) {
    for (const char* word : kCallingWords) {
      // Searches the whole printed line, so a match in the group or in the name of the chosen kind
      // fails too.
      EXPECT_EQ(line.find(word), std::string::npos) << line << " holds \"" << word << "\"";
    }
  }
}

TEST(PropSounds, TheWordsOfTheBooksNamesPickTheirKinds) {
  // For each kind the props need, words that must give it, in page names as the book writes
  // them.
  struct Case {
    const char* kind;
    std::vector<const char*> names;
  };
  // Several names hold words of more than one kind and fix which one wins: m18_fokopies is a seal
  // although it contains "pies", m11_cat_scratch is a scratch, and drzwi gives bang or creak
  // depending on the word after it. A new word in the synthesiser can upset these.
  const Case cases[] = {
      {"miaow", {"m01_kot", "m04_meow", "m05_kot_2st", "m22_kot"}},
      {"bark", {"m17_pies", "m11_szczeka1", "m11_daje_kosc_psu"}},
      {"bleat", {"m01_owca_je"}},
      {"neigh", {"m02_kon", "m01_kon_chowa"}},
      {"moo", {"m12_byk"}},
      {"croak", {"m14_zaba", "m20_jaszczurka"}},
      {"seal", {"m12_foka_dzwiek", "m20_foka", "m18_fokopies"}},
      {"cluck", {"m06_kurczak_dzwiek"}},
      {"hoot", {"m09_sowa"}},
      {"cuckoo", {"m09_kukulka"}},
      {"quack", {"m10_kaczka"}},
      {"buzz", {"m13_pszczola_1", "m07_wazka_w_sloiku"}},
      {"rain", {"m00_pada_deszcz", "m16_krople_spadaja", "m06_prysznic"}},
      {"thunder", {"m16_chmura"}},
      {"wind", {"m21_gazeta_wiatr"}},
      {"hum", {"m03_mixer", "m05_silnik_loop", "m05_wiertarka", "m09_wiatrak", "m05_wiatraczek"}},
      {"sizzle", {"m03_smazy", "m11_fire", "m11_strike_match", "m03_para"}},
      {"bang", {"m00_wybuch_buta", "m11_drzwi_uderzaja"}},
      {"creak", {"m19_drzwi_skrzypia", "m00_drzwi_open_close", "m03_deska_podloga"}},
      {"tick", {"m05_stary_zegar", "m15_ufok_pisze_klawiatura"}},
      {"zap", {"m09_prad", "m07_blue_zarp_electricity", "m09_porazony_policjant"}},
      {"voice",
       {"m02_medrzec1_gada", "m12_zorpek_mowi", "m15_nibbetek_krzyczy", "m19_nibbetek_hmm"}},
      {"rustle", {"m21_papierek", "m11_rozklada_mape", "m12_ksiazka_01"}},
      {"snip", {"m12_nozyczki", "m06_nozyce"}},
      {"shutter", {"m12_aparat_foto"}},
      {"munch", {"m00_nibbetek_je", "m00_gryzie", "m16_lod_sie_oblizuje"}},
      {"clap", {"m18_truskawka_klaszcze", "m20_clap"}},
      {"scratch", {"m12_zorpek_drapie_sie", "m11_cat_scratch", "m12_gramafon_igla_dotyka"}},
      {"clank", {"m05_mlot_01", "m18_orzech_miecz", "m20_kotwica"}},
      {"clink", {"m01_filizanka", "m12_sloik_otwiera"}},
      {"beep", {"m05_bip", "m15_cyferki"}},
      {"squish", {"m16_zelka", "m03_ciasto"}},
      {"piano", {"k01", "b11", "k16"}},
  };
  for (const Case& c : cases) {
    for (const char* name : c.names) {
      const tools::EffectChoice choice = EffectSynth::choose(name);
      EXPECT_EQ(EffectSynth::recipeName(choice.recipe), c.kind) << name;
      // An empty word would mean the kind came from the seed and matched only by chance.
      EXPECT_FALSE(choice.word.empty()) << name;
    }
  }
}

// The configuration covers the ways a kind is found: wybor_ekranu gets its word from its file,
// m01_dzwonek from its own name although its files are dz_a and dz_b, and m01_radio_music_loop
// holds both "radio" and "music", of which "music" wins.
TEST(PropSounds, TheListingSaysEachSoundsKindAndItsWordAndBuildsNothing) {
  TempFolder dir("listing");
  const fs::path config = dir.write("config.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <sounds url="assets/sound/">
    <group name="default">
      <sound name="przycisk"/>
      <sound name="wybor_ekranu" url="przycisk.mp3"/>
      <sound name="intro"/>
    </group>
    <group name="m01" url="m01/">
      <sound name="m01_kot"/>
      <sound name="m01_dzwonek" url="dz_a.mp3, dz_b.mp3"/>
      <sound name="m01_cos"/>
      <sound name="m01_radio_music_loop" repeat="true"/>
    </group>
    <group name="music" url="music/" repeat="true"><sound name="muzyka_01"/></group>
    <group name="lector" url="lector/pl/"><sound name="m01_lektor"/></group>
  </sounds>
</data>
)");
  int status = -1;
  const std::vector<std::string> lines = listed(config, &status);
  EXPECT_EQ(status, 0);
  // The seeded kind is computed, not written out, so the test does not depend on which one the
  // seed picks. The key is the sound's name and its file's name joined by an underscore, both
  // m01_cos here.
  const std::string seeded = EffectSynth::recipeName(EffectSynth::recipeFor("m01_cos_m01_cos"));
  const std::vector<std::string> expected = {
      "sound default/przycisk: click (from \"przycisk\")",
      "sound default/wybor_ekranu: click (from \"przycisk\")",
      "sound default/intro: jingle (from \"intro\")",
      "sound m01/m01_kot: miaow (from \"kot\")",
      "sound m01/m01_dzwonek: bells (from \"dzwon\")",
      "sound m01/m01_cos: " + seeded + " (no telling word)",
      "sound m01/m01_radio_music_loop: music (from \"music\")",
  };
  EXPECT_EQ(lines, expected);
  // The one entry allowed is the config.xml written above.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "the listing wrote files";
}

}  // namespace
