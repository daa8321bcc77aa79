/*
 * Checks the geometry ScreenSize derives from a device size. setScreen gives the size and update
 * computes the static results, which one parameterised test compares with a table of devices. The
 * height is always scaled to 768 units, so the devices differ only in the width left around the
 * 1024-unit design frame. A separate test covers reading the centre before update was called.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/BookGlobals.h"
#include "utils/ScreenSize.h"

namespace {

// One device with its expected results; sizes are in pixels, the results in design units.
struct Geometry {
  const char* name;
  int width;
  int height;
  // 768 divided by the shorter side: 1280 x 800 gives 768 / 800 = 0.96, hence a width of 1228.8. A
  // portrait size counts as if turned, so 768 x 1024 gives the same results as 1024 x 768.
  double scale;
  double scaledWidth;
  // Half the width beyond the frame: (1228.8 - 1024) / 2 = 102.4. It is negative when the screen
  // is narrower, as (960 - 1024) / 2 = -32.
  double positionX;
  // True in the rows from 1152 units up and false at 1100. A wide screen shows 1152 units instead
  // of 1024.
  bool wide;
  // The whole part of visibleX: 106.67 becomes 106.
  int marginX;
  double visibleX;
  double visibleWidth;
  // Equals marginX on the wide rows and positionX on the others, so it can be negative.
  int zero;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Geometry; without
// it a failure would print the raw bytes of the row.
void PrintTo(const Geometry& g, std::ostream* os) { *os << g.width << " x " << g.height; }

class ScreenGeometry : public ::testing::TestWithParam<Geometry> {
 protected:
  test_support::BookGlobals globals;
};

TEST_P(ScreenGeometry, FollowsTheDesignFrame) {
  const Geometry& g = GetParam();
  ScreenSize::setScreen(g.width, g.height);
  ScreenSize::update();
  EXPECT_DOUBLE_EQ(ScreenSize::screenScale(), g.scale);
  EXPECT_NEAR(ScreenSize::scaledWidth, g.scaledWidth, 1e-9);
  EXPECT_DOUBLE_EQ(ScreenSize::scaledHeight, 768);
  EXPECT_NEAR(ScreenSize::center().x, g.scaledWidth / 2, 1e-9);
  EXPECT_DOUBLE_EQ(ScreenSize::center().y, 384);
  ASSERT_TRUE(ScreenSize::position().has_value());
  EXPECT_NEAR(ScreenSize::position()->x, g.positionX, 0.01);
  EXPECT_DOUBLE_EQ(ScreenSize::position()->y, 0);
  EXPECT_EQ(ScreenSize::isWideScreen, g.wide);
  EXPECT_EQ(ScreenSize::marginX, g.marginX);
  EXPECT_NEAR(ScreenSize::visible.x, g.visibleX, 0.01);
  EXPECT_DOUBLE_EQ(ScreenSize::visible.y, 0);
  EXPECT_DOUBLE_EQ(ScreenSize::visible.width, g.visibleWidth);
  EXPECT_DOUBLE_EQ(ScreenSize::visible.height, 768);
  EXPECT_EQ(ScreenSize::zero, g.zero);

  // Computing again with the same size changes nothing.
  const auto visible = ScreenSize::visible;
  ScreenSize::update();
  EXPECT_EQ(ScreenSize::visible, visible);
  EXPECT_EQ(ScreenSize::zero, g.zero);
}

// 1100 x 768 is 76 design units wider than the frame.
INSTANTIATE_TEST_SUITE_P(
    EdgeList, ScreenGeometry,
    ::testing::Values(Geometry{"iPad", 1024, 768, 1, 1024, 0, false, 0, 0, 1024, 0},
                      Geometry{"Retina", 2048, 1536, 0.5, 1024, 0, false, 0, 0, 1024, 0},
                      Geometry{"Portrait", 768, 1024, 1, 1024, 0, false, 0, 0, 1024, 0},
                      Geometry{"W16x10", 1280, 800, 0.96, 1228.8, 102.4, true, 38, 38.4, 1152, 38},
                      Geometry{"W3x2", 960, 640, 1.2, 1152, 64, true, 0, 0, 1152, 0},
                      Geometry{"W16x9", 1366, 768, 1, 1366, 171, true, 107, 107, 1152, 107},
                      Geometry{"W16x9Exact", 1920, 1080, 768.0 / 1080, 1365.333333333, 170.67, true,
                               106, 106.67, 1152, 106},
                      Geometry{"Plus76", 1100, 768, 1, 1100, 38, false, 0, 0, 1024, 38},
                      Geometry{"W5x4", 1280, 1024, 0.75, 960, -32, false, 0, 0, 1024, -32}),
    [](const auto& p) { return std::string(p.param.name); });

// center() computes the geometry itself when update has not run, which is why position() has a
// value only afterwards. The default screen gives 1024 / 2 = 512 and 768 / 2 = 384.
TEST(ScreenSizeDefaults, CenterBeforeUpdateComputesTheDefaultScreen) {
  test_support::BookGlobals globals;
  EXPECT_FALSE(ScreenSize::position().has_value());
  EXPECT_DOUBLE_EQ(ScreenSize::screenScale(), 1);
  const auto c = ScreenSize::center();
  EXPECT_DOUBLE_EQ(c.x, 512);
  EXPECT_DOUBLE_EQ(c.y, 384);
  ASSERT_TRUE(ScreenSize::position().has_value());
  EXPECT_DOUBLE_EQ(ScreenSize::position()->x, 0);
  EXPECT_NE(ScreenSize::toString().find(".[ScreenSize]:"), std::string::npos);
}

}  // namespace
