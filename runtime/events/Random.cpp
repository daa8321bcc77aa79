#include "runtime/events/Random.h"

#include <cmath>
#include <random>

namespace rt {

namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}
RandomSource& source() {
  static RandomSource s;
  return s;
}
}  // namespace

double random() {
  if (auto& s = source()) {
    double v = s();
    if (!(v >= 0.0)) return 0.0;  // also NaN
    if (v >= 1.0) return std::nextafter(1.0, 0.0);
    return v;
  }
  // generate_canonical may round up to 1.0 on some libraries; keep the half-open range.
  double v = std::generate_canonical<double, 53>(engine());
  return v >= 1.0 ? std::nextafter(1.0, 0.0) : v;
}

void seedRandom(uint64_t seed) { engine().seed(seed); }

RandomSource setRandomSource(RandomSource s) {
  RandomSource prev = std::move(source());
  source() = std::move(s);
  return prev;
}

}  // namespace rt
