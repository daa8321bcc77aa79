#pragma once

#include <string>
#include <string_view>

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
};

// Short effects at 44.1 kHz mono: gentle attacks, no clipping (peak 0.7), silence at both
// ends. The name seeds every choice, so a name always gives the same sound.
class EffectSynth {
 public:
  static EffectRecipe recipeFor(std::string_view name);
  static std::string recipeName(EffectRecipe recipe);

  // A one-shot effect.
  static PcmBuffer render(std::string_view name);
  // A seamless loop of a few seconds for sounds configured to repeat: its last sample runs
  // on into its first.
  static PcmBuffer renderLoop(std::string_view name);

  static PcmBuffer render(EffectRecipe recipe, std::string_view name);
  static PcmBuffer renderLoop(EffectRecipe recipe, std::string_view name);
};

}  // namespace tools
