/*
 * Renders effects and music in memory and judges them by their samples, without encoding or files.
 * Names are turned into recipes and recipes into buffers, which are checked for length, level,
 * quiet ends and repeatability. Loops are judged by steps, which compares the jump from the last
 * frame back to the first with the jumps inside the sound.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/lib/sound/EffectSynth.h"
#include "tools/lib/sound/MusicSynth.h"

namespace {

using tools::EffectRecipe;
using tools::EffectSynth;
using tools::MusicSynth;
using tools::PcmBuffer;

// The largest step between neighbouring frames of one channel, and the step across the loop
// point (last frame to first).
struct Steps {
  double largest = 0.0;
  double seam = 0.0;
};

// Samples are interleaved, so frame i of channel c sits at i * channels + c. Each result is the
// worst of the channels. For one channel holding 0, 0.5, 0.2, 0.1 the largest step is 0.5 and the
// seam 0.1. The buffer must hold at least one frame.
Steps steps(const PcmBuffer& pcm) {
  Steps s;
  const std::size_t n = pcm.frames();
  for (int c = 0; c < pcm.channels; ++c) {
    auto at = [&](std::size_t i) { return pcm.samples[i * pcm.channels + std::size_t(c)]; };
    for (std::size_t i = 1; i < n; ++i)
      s.largest = std::max(s.largest, double(std::fabs(at(i) - at(i - 1))));
    s.seam = std::max(s.seam, double(std::fabs(at(0) - at(n - 1))));
  }
  return s;
}

TEST(EffectSynth, WordsInTheNameSteerTheRecipe) {
  struct Case {
    const char* name;
    EffectRecipe recipe;
  };
  // Many names hold two telling words and fix which one wins: m03_kot_upada falls rather than
  // miaows, m02_kon_dzwonek rings rather than neighs, and claw gives Clack or Whoosh depending on
  // its neighbours.
  const Case cases[] = {
      {"m01_water_splash", EffectRecipe::Splash},
      {"m04_plum", EffectRecipe::Splash},
      {"m01_woda_sie_przelewa", EffectRecipe::Water},
      {"m02_kon_dzwonek", EffectRecipe::Bells},
      {"star_star_sound", EffectRecipe::Sparkle},
      {"m05_stary_zegar", EffectRecipe::Tick},
      {"przycisk", EffectRecipe::Click},
      {"m03_klik", EffectRecipe::Click},
      {"m06_pop_balonik", EffectRecipe::Pop},
      {"m02_medrzec1_spi", EffectRecipe::Snore},
      {"m00_gra_na_gitarze", EffectRecipe::Melody},
      {"m00_ptaszek", EffectRecipe::Chirp},
      {"m01_zarowka_zapala_sie", EffectRecipe::Rise},
      {"m01_zarowka_gasnie", EffectRecipe::Fall},
      {"rece_zacisk_claw", EffectRecipe::Clack},
      {"rece_chowaj_claw_sheet", EffectRecipe::Whoosh},
      {"m01_kolowrotek2", EffectRecipe::Ratchet},
      {"m01_gra_potw", EffectRecipe::Melody},
      {"m09_potwor", EffectRecipe::Growl},
      {"m04_swiatlo_on", EffectRecipe::Rise},
      {"m04_swiatlo_off", EffectRecipe::Fall},
      {"m03_kot_upada", EffectRecipe::Fall},
      {"m07_smiech", EffectRecipe::Giggle},
  };
  for (const Case& c : cases) {
    // Compares the recipes by name, so a failure prints readable words instead of enum values.
    EXPECT_EQ(EffectSynth::recipeName(EffectSynth::recipeFor(c.name)),
              EffectSynth::recipeName(c.recipe))
        << c.name;
  }
  // A name without a telling word still gets a recipe, always the same one.
  EXPECT_EQ(EffectSynth::recipeFor("wybor_ekranu"), EffectSynth::recipeFor("wybor_ekranu"));
}

TEST(EffectSynth, EveryRecipeIsGentleAudibleAndStartsAndEndsInSilence) {
  // Walks the enum by number up to Squish; a recipe placed after Squish is not tested until this
  // bound moves.
  for (int r = 0; r <= int(EffectRecipe::Squish); ++r) {
    const auto recipe = EffectRecipe(r);
    SCOPED_TRACE(EffectSynth::recipeName(recipe));
    // The number makes the name, and so the seed, different for each recipe.
    const PcmBuffer pcm = EffectSynth::render(recipe, "m07_test_" + std::to_string(r));
    EXPECT_EQ(pcm.sampleRate, 44100);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_GT(pcm.seconds(), 0.1);
    EXPECT_LT(pcm.seconds(), 3.0);
    EXPECT_NEAR(pcm.peak(), 0.7f, 1e-3) << "normalised below full scale";
    EXPECT_GT(pcm.rms(), 0.02) << "audible";
    // A sound that started or stopped away from zero would click when played once.
    EXPECT_LT(std::fabs(pcm.samples.front()), 1e-3);
    EXPECT_LT(std::fabs(pcm.samples.back()), 1e-3);
  }
}

TEST(EffectSynth, TheSameNameGivesTheSameSoundAndAnotherNameAnother) {
  const PcmBuffer a = EffectSynth::render("m03_boing");
  EXPECT_EQ(a.samples, EffectSynth::render("m03_boing").samples);
  // The two names differ only in the page number and share the word boing, so the difference must
  // come from the rest of the name.
  const PcmBuffer b = EffectSynth::render("m04_boing");
  EXPECT_NE(a.samples, b.samples);
}

TEST(EffectSynth, LoopsRunOnFromTheirEndIntoTheirStart) {
  // Both kinds of loop: textures (water, wind, a motor, rain) and repeated strikes (a bell).
  for (const char* name : {"m01_woda_sie_przelewa", "m02_dzwonek", "m05_wiatr", "m05_silnik_loop",
                           "m00_deszcz_loop"}) {
    SCOPED_TRACE(name);
    const PcmBuffer pcm = EffectSynth::renderLoop(name);
    EXPECT_GE(pcm.seconds(), 2.0);
    EXPECT_LE(pcm.seconds(), 6.0);
    // Only an upper bound, where a single effect must reach 0.7 exactly.
    EXPECT_LE(pcm.peak(), 0.7f + 1e-4f);
    const Steps s = steps(pcm);
    // The join may be no sharper than a step the sound already contains. Unlike single effects,
    // loops need not pass through silence at their ends.
    EXPECT_LE(s.seam, s.largest) << "a click at the loop point";
  }
}

TEST(MusicSynth, LoopsAreSoftStereoSeamlessAndBetweenEightAndTwentySeconds) {
  for (const char* name : {"music/muzyka_01.mp3", "music/muzyka_02.mp3", "music/cut_07.mp3"}) {
    SCOPED_TRACE(name);
    const PcmBuffer pcm = MusicSynth::renderLoop(name);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.sampleRate, 44100);
    EXPECT_GE(pcm.seconds(), 7.5);
    EXPECT_LE(pcm.seconds(), 20.6);
    EXPECT_NEAR(pcm.peak(), 0.6f, 1e-3);
    EXPECT_GT(pcm.rms(), 0.03);
    const Steps s = steps(pcm);
    // Stricter than for effects: with a largest step of 0.08 inside the music, the seam may be at
    // most 0.04.
    EXPECT_LE(s.seam, s.largest * 0.5) << "notes ringing past the end must land at the start";
    // The first second is not silent: the loop does not start with a fade.
    PcmBuffer head = pcm;
    // Two channels of 44100 samples make one second, because resize counts samples, not frames.
    head.samples.resize(std::size_t(44100 * 2));
    EXPECT_GT(head.rms(), 0.02);
  }
  // Rendered twice from the same name, the music must match sample for sample; another name must
  // give another piece.
  EXPECT_EQ(MusicSynth::renderLoop("a").samples, MusicSynth::renderLoop("a").samples);
  EXPECT_NE(MusicSynth::renderLoop("a").samples, MusicSynth::renderLoop("b").samples);
}

TEST(MusicSynth, AJingleEndsInSilence) {
  const PcmBuffer pcm = MusicSynth::renderJingle("intro.mp3");
  EXPECT_GT(pcm.seconds(), 2.0);
  EXPECT_LT(pcm.seconds(), 8.0);
  // The end is held a hundred times closer to zero than the start, since a jingle does not loop
  // and has to ring out fully.
  EXPECT_LT(std::fabs(pcm.samples.back()), 1e-4);
  EXPECT_LT(std::fabs(pcm.samples.front()), 1e-2);
}

}  // namespace
