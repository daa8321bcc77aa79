#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tools/lib/sound/PcmBuffer.h"

namespace tools {

// Reads back what the writer produced: a walk over the MPEG frame headers (cheap, checks
// the stream's structure) and a full decode through LAME's decoder (for the audio itself).
class Mp3Reader {
 public:
  struct Scan {
    bool ok = false;          // the data is an unbroken run of MPEG audio layer III frames
    int sampleRate = 0;       // of the first frame
    int channels = 0;         // 1 or 2
    int bitrateKbps = 0;      // of the first audio frame
    int frames = 0;           // MPEG frames, the Info frame included
    bool hasInfoTag = false;  // the first frame is a Xing or Info frame
    double seconds = 0.0;     // audio frames times samples per frame, over the rate
    std::string error;
  };

  struct Decoded {
    bool ok = false;
    PcmBuffer pcm;          // the decoded samples, encoder delay and padding removed
    int encoderDelay = -1;  // from the Info tag, -1 without one
    int encoderPadding = -1;
    std::string error;
  };

  static Scan scan(std::span<const std::uint8_t> bytes);
  static Decoded decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tools
