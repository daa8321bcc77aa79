// The seed of the random source: repeatable headless or when given, new at every start in a
// window (so that the parental gate does not ask the same question each time).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BookProgram.h"
#include "app/ProgramOptions.h"

namespace {

TEST(RandomSeed, TheClockSeedsAWindowRunUnlessASeedIsGiven) {
  struct Case {
    std::vector<std::string> args;
    std::uint64_t clock;
    std::uint64_t seed;
  } cases[] = {
      {{}, 1234567, 1234567},
      {{}, 89, 89},
      {{"--seed", "7"}, 1234567, 7},
      {{"--headless"}, 1234567, 1},
      {{"--headless", "--seed", "0"}, 1234567, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = ProgramOptions::parse(c.args, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(BookProgram::randomSeed(*options, c.clock), c.seed) << testing::PrintToString(c.args);
  }
}

}  // namespace
