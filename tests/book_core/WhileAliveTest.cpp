/*
 * The wrapped callback must not keep its owner alive: it hears "a" and "b", and once the owner is
 * reset "c" adds nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "utils/WhileAlive.h"

namespace {

TEST(WhileAlive, RunsWithItsArgumentsWhileTheOwnerLivesAndNeverAfter) {
  auto owner = std::make_shared<int>(0);
  std::string heard;
  std::function<void(const std::string&)> later =
      whileAlive(owner, [&heard](const std::string& word) { heard += word; });
  later("a");
  later("b");
  EXPECT_EQ(heard, "ab");
  owner.reset();
  later("c");
  EXPECT_EQ(heard, "ab");
}

}  // namespace
