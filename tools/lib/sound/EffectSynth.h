#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/sound/PcmBuffer.h"

namespace tools {

// The kinds of short effect the builder can make. Words in a sound's name pick one; other
// names get one chosen by a seed from the name.
enum class EffectRecipe {
  Boing,
  Pop,
  Chime,
  Whoosh,
  Click,
  Squeak,
  Drum,
  Splash,
  Bells,
  Chirp,
  Snore,
  Melody,
  Clack,
  Sparkle,
  Rise,
  Fall,
  Ratchet,
  Growl,
  Water,
  Giggle,
  Piano,  // one key of page 12's keyboard
  Miaow,
  Bark,
  Bleat,
  Neigh,
  Moo,
  Croak,
  Seal,
  Cluck,
  Hoot,
  Cuckoo,
  Quack,
  Buzz,  // a bee or a fly
  Rain,
  Thunder,
  Wind,
  Hum,  // a motor, a mixer, a fan
  Sizzle,
  Bang,
  Creak,
  Tick,
  Zap,
  Voice,  // babbling syllables: a creature talking, shouting or sighing
  Rustle,
  Snip,
  Shutter,
  Munch,
  Clap,
  Scratch,
  Clank,
  Clink,
  Beep,
  Squish,
};

// What a sound's name says it is: the recipe, the word of the name that chose it (empty
// when the seed did) and, for a key of the keyboard, its place from the lowest key.
struct EffectChoice {
  EffectRecipe recipe = EffectRecipe::Pop;
  std::string word;
  int key = -1;
};

// Short effects at 44.1 kHz mono: gentle attacks, no clipping (peak 0.7), silence at both
// ends. The name seeds every choice, so a name always gives the same sound.
class EffectSynth {
 public:
  static EffectChoice choose(std::string_view name);
  static EffectRecipe recipeFor(std::string_view name) { return choose(name).recipe; }
  static std::string recipeName(EffectRecipe recipe);
  // The names of the keyboard's keys from the lowest, a semitone apart, white and black in
  // the order of a piano's keys from A.
  static const std::vector<std::string>& keyNames();

  // A one-shot effect.
  static PcmBuffer render(std::string_view name);
  // A seamless loop of a few seconds for sounds configured to repeat: its last sample runs
  // on into its first.
  static PcmBuffer renderLoop(std::string_view name);

  static PcmBuffer render(EffectRecipe recipe, std::string_view name);
  static PcmBuffer renderLoop(EffectRecipe recipe, std::string_view name);
  // As chosen for a sound, seeded by `seed` (the file's path).
  static PcmBuffer render(const EffectChoice& choice, std::string_view seed);
  static PcmBuffer renderLoop(const EffectChoice& choice, std::string_view seed);
};

}  // namespace tools
