/*
 * Checks that random numbers repeat for a given seed and stay in the range from 0 up to but
 * excluding 1, even when a replaced source returns values outside it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/events/Random.h"

namespace {

TEST(Random, SeededSequencesRepeatAndStayInTheHalfOpenRange) {
  rt::seedRandom(7);
  std::vector<double> first;
  for (int i = 0; i < 1000; ++i) first.push_back(rt::random());
  rt::seedRandom(7);
  for (int i = 0; i < 1000; ++i) {
    const double v = rt::random();
    ASSERT_EQ(v, first[i]);
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
}

TEST(Random, ReplacedSourceIsUsedAndClamped) {
  std::vector<double> values{0.25, 1.0, -3.0, std::numeric_limits<double>::quiet_NaN()};
  size_t i = 0;
  auto previous = rt::setRandomSource([&] { return values[i++ % values.size()]; });
  EXPECT_EQ(rt::random(), 0.25);
  // The source gives 1.0 here, then -3.0 and NaN, which both become 0.
  EXPECT_LT(rt::random(), 1.0);
  EXPECT_EQ(rt::random(), 0.0);
  EXPECT_EQ(rt::random(), 0.0);
  // The source is shared state, so the earlier one goes back before seeding is checked again.
  rt::setRandomSource(previous);
  rt::seedRandom(1);
  const double v = rt::random();
  EXPECT_GE(v, 0.0);
  EXPECT_LT(v, 1.0);
}

}  // namespace
