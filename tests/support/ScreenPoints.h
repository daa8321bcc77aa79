#pragma once

// Where a reader presses the book's controls on the 1024 x 768 headless screen, in screen
// pixels, and how long the headless tests let the book run for a step.

namespace test_support::points {

constexpr double kStartX = 512, kStartY = 690;
constexpr double kNextX = 974, kNextY = 718;
constexpr double kPrevX = 50, kPrevY = 718;
constexpr double kIndexX = 974, kIndexY = 50;
constexpr double kCreditsX = 950, kCreditsY = 735;
// More than any step of a turn takes (a slide is 1 s, a page builds one child per frame).
constexpr int kStepFrames = 600;
constexpr int kSettleFrames = 20;

}  // namespace test_support::points
