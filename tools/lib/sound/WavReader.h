#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tools/lib/sound/PcmBuffer.h"

namespace tools {

// Reads 16-bit PCM WAV data (what espeak-ng writes) into float samples. Tolerates a data
// chunk whose declared size runs past the end, as written by programs that stream.
class WavReader {
 public:
  static bool read(std::span<const std::uint8_t> bytes, PcmBuffer* out, std::string* error);
};

}  // namespace tools
