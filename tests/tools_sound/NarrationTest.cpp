/*
 * Covers both halves of the narration: the voice that turns a text into PCM samples, and the texts
 * kept per language in keyed files. Languages are plain numbers, from 0 for Polish through
 * English, Spanish and Russian to 4 for Chinese. The first test needs espeak-ng; the next names a
 * program that does not exist to reach the substitute tone, and the rest need no speech program.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundFixture.h"
#include "tests/support/TestTools.h"
#include "tools/lib/sound/NarrationSynth.h"
#include "tools/lib/sound/NarrationTexts.h"

namespace {

using tools::NarrationSynth;
using tools::NarrationTexts;
using tools::PcmBuffer;

TEST(NarrationSynth, SpeaksEveryLanguageWithEspeak) {
  const NarrationSynth voice;
  BOOK_REQUIRE_TOOL(voice.available(), "espeak-ng is not installed");
  const char* texts[5] = {"Dzień dobry, dzieci!", "Good morning, children!", "¡Buenos días, niños!",
                          "Доброе утро, дети!", "早上好，孩子们！"};
  for (int lang = 0; lang < 5; ++lang) {
    SCOPED_TRACE(NarrationSynth::voiceFor(lang));
    bool spoken = false;
    std::string error;
    const PcmBuffer pcm = voice.speak(texts[lang], lang, &spoken, &error);
    EXPECT_TRUE(spoken) << error;
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_GT(pcm.seconds(), 0.6);
    EXPECT_LT(pcm.seconds(), 6.0);
    EXPECT_GT(pcm.rms(), 0.05) << "speech, not silence";
    EXPECT_LE(pcm.peak(), 0.8f + 1e-4f);
  }
  // Text that looks like an option is spoken, not obeyed.
  bool spoken = false;
  const PcmBuffer dash = voice.speak("--help", 1, &spoken, nullptr);
  EXPECT_TRUE(spoken);
  // The same text has to give the same samples on a second run; the null pointers show that both
  // reports are optional.
  EXPECT_EQ(voice.speak("Raz, dwa, trzy.", 0, nullptr, nullptr).samples,
            voice.speak("Raz, dwa, trzy.", 0, nullptr, nullptr).samples);
}

TEST(NarrationSynth, WithoutEspeakASoftToneOfAPlausibleLengthStandsIn) {
  const NarrationSynth missing("no-such-speech-program");
  EXPECT_FALSE(missing.available());
  bool spoken = true;
  std::string error;
  const PcmBuffer shortOne = missing.speak("Strona 3", 0, &spoken, &error);
  EXPECT_FALSE(spoken);
  EXPECT_NE(error.find("not available"), std::string::npos);
  const PcmBuffer longOne = missing.speak(
      "Dawno, dawno temu, za siedmioma górami i siedmioma lasami, żył sobie mały kot.", 0, nullptr,
      nullptr);
  EXPECT_EQ(shortOne.sampleRate, 22050);
  EXPECT_GE(shortOne.seconds(), 1.2);
  EXPECT_GT(longOne.seconds(), shortOne.seconds() + 2.0);
  EXPECT_GT(longOne.rms(), 0.02);
  EXPECT_LE(longOne.peak(), 0.4f);
  // The tone has to end near zero, as a cut at full level would click.
  EXPECT_LT(std::fabs(longOne.samples.back()), 1e-3);
}

// A number loses its leading zero and becomes a page, with or without the m, or a picture after c.
// A name with no number comes back as its own words, underscores turned to spaces, untranslated
// even for Spanish.
TEST(NarrationSynth, PhrasesForNamesWithoutAText) {
  EXPECT_EQ(NarrationSynth::phraseFor("m03_lektor", 0), "Strona 3");
  EXPECT_EQ(NarrationSynth::phraseFor("m03_lektor", 1), "Page 3");
  EXPECT_EQ(NarrationSynth::phraseFor("m12_lektor", 3), "Страница 12");
  EXPECT_EQ(NarrationSynth::phraseFor("m12_lektor", 4), "第12页");
  EXPECT_EQ(NarrationSynth::phraseFor("07", 2), "Página 7");
  EXPECT_EQ(NarrationSynth::phraseFor("c07", 1), "Picture 7");
  EXPECT_EQ(NarrationSynth::phraseFor("c07", 4), "第7幅图");
  EXPECT_EQ(NarrationSynth::phraseFor("witaj_w_ksiazce", 2), "witaj w ksiazce");
}

TEST(NarrationTexts, ReadsKeyedLinesPerLanguage) {
  TempFolder dir("texts");
  // The byte order mark has to go before the comment is recognised; otherwise the line would count
  // as a text with no equals sign, which load refuses.
  dir.write("pl.txt",
            "\xEF\xBB\xBF# teksty lektora\n"
            "m01_lektor = Kot = pies?\n"
            "\n"
            "  m01_lektor_b.mp3 =  Drugi wariant  \r\n");
  dir.write("en.txt", "m01_lektor=The cat\n");
  NarrationTexts texts;
  std::string error;
  ASSERT_TRUE(texts.load(dir.path(), &error)) << error;
  // The first equals sign splits the line, so the text keeps its own.
  EXPECT_EQ(texts.find(0, "m01_lektor", "m01_lektor.mp3").value_or(""), "Kot = pies?");
  // The file's own line wins over the one for its name; x.mp3 below has none and falls back to
  // m01_lektor.
  EXPECT_EQ(texts.find(0, "m01_lektor", "m01_lektor_b.mp3").value_or(""), "Drugi wariant");
  EXPECT_EQ(texts.find(1, "m01_lektor", "x.mp3").value_or(""), "The cat");
  EXPECT_FALSE(texts.find(2, "m01_lektor", "m01_lektor.mp3")) << "no Spanish file";
  EXPECT_FALSE(texts.find(0, "m02_lektor", "m02_lektor.mp3"));

  dir.write("ru.txt", "m01_lektor = Кот\nбез знака равенства\n");
  NarrationTexts broken;
  // One bad line fails the whole load, and the message gives its file and line number.
  EXPECT_FALSE(broken.load(dir.path(), &error));
  EXPECT_NE(error.find("ru.txt:2"), std::string::npos) << error;
}

}  // namespace
