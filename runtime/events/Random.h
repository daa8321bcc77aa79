#pragma once

// The random source of the book: a number in [0, 1).
//
// The default source is a Mersenne twister seeded from the machine at first use. Tests make it
// repeatable with seedRandom(), or replace it with a source of their own (for example one that
// returns a fixed list). A replaced source's values are clamped into [0, 1).

#include <cstdint>
#include <functional>

namespace rt {

double random();

void seedRandom(uint64_t seed);

using RandomSource = std::function<double()>;
// Installs a source; an empty function restores the default generator. Returns the previous one
// (empty when it was the default).
RandomSource setRandomSource(RandomSource source);

}  // namespace rt
