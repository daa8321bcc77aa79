#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/lib/sound/PcmBuffer.h"

namespace tools {

// Encodes PCM to MP3 with libmp3lame. Constant bit rate with a leading Info frame that
// carries the encoder delay and padding, so players that honour it loop without a gap.
class Mp3Writer {
 public:
  struct Settings {
    int bitrateKbps = 96;
    // LAME's quality knob: 0 best and slowest, 9 fastest. 5 is plenty for these sounds.
    int quality = 5;
  };

  // Encodes float samples (interleaved, mono or stereo). Samples beyond [-1, 1] are clamped.
  // Returns an empty vector and sets `error` on failure.
  static std::vector<std::uint8_t> encode(const PcmBuffer& pcm, const Settings& settings,
                                          std::string* error);
  // The same for 16-bit samples.
  static std::vector<std::uint8_t> encode(std::span<const std::int16_t> interleaved, int sampleRate,
                                          int channels, const Settings& settings,
                                          std::string* error);

  // Encodes and writes the file atomically (temporary file, then rename).
  static bool write(const std::filesystem::path& path, const PcmBuffer& pcm,
                    const Settings& settings, std::string* error);
};

}  // namespace tools
