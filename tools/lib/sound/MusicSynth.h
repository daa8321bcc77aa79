#pragma once

#include <string_view>

#include "tools/lib/sound/PcmBuffer.h"

namespace tools {

// Soft music at 44.1 kHz stereo: a pad playing a chord progression, a round bass, a
// bell-like melody on a pentatonic line and, for some names, a light shaker. Tempo, key,
// progression and melody all come from the name.
class MusicSynth {
 public:
  // A loop of 4 or 8 bars (about 8 to 20 seconds) that runs seamlessly from its last sample
  // into its first: notes that ring past the end are folded back onto the start.
  static PcmBuffer renderLoop(std::string_view name);
  // A short jingle of two bars that ends in a fade (the studio intro, for example).
  static PcmBuffer renderJingle(std::string_view name);
};

}  // namespace tools
