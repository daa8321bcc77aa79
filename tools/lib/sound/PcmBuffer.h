#pragma once

#include <cstddef>
#include <vector>

namespace tools {

// Interleaved float samples in [-1, 1] with their rate and channel count: what the
// synthesisers produce and the MP3 writer consumes.
struct PcmBuffer {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
  // The largest absolute sample value.
  float peak() const;
  // The root mean square over all samples.
  double rms() const;
  // Scales so that the peak becomes `target` (nothing for silence).
  void normalize(float target);
};

}  // namespace tools
