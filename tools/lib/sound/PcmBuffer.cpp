/*
 * Measures the level of a sample buffer and scales it to a wanted peak.
 */
#include "tools/lib/sound/PcmBuffer.h"

#include <algorithm>
#include <cmath>

namespace tools {

float PcmBuffer::peak() const {
  float p = 0.0f;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

double PcmBuffer::rms() const {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return std::sqrt(sum / double(samples.size()));
}

void PcmBuffer::normalize(float target) {
  const float p = peak();
  // Near-silence is left alone, as dividing by such a peak would blow up noise or give infinity.
  if (p <= 1e-9f) return;
  const float k = target / p;
  for (float& s : samples) s *= k;
}

}  // namespace tools
