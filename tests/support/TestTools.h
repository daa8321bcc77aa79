#pragma once

// Tests that need a program of the machine (espeak-ng, Xvfb, xdotool, xwd) skip without it on a
// developer's machine, but fail under CI=true: there a missing tool is a broken set-up, and a
// skip would let the run pass without the tests it was meant to hold.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace test_support {

inline bool onCi() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace test_support

// Use at the top of a test: returns from it (skipped, or failed under CI=true) when `available`
// is false.
#define BOOK_REQUIRE_TOOL(available, what)                                                    \
  do {                                                                                        \
    if (!(available)) {                                                                       \
      if (test_support::onCi()) FAIL() << what << " (CI=true: every tool must be installed)"; \
      GTEST_SKIP() << what;                                                                   \
    }                                                                                         \
  } while (0)
