/*
 * Checks the number, point and array helpers against small fixed inputs with results worked out by
 * hand. Apart from the shuffle test, the tests need no set-up and share no state. The shuffle test
 * swaps in a scripted random source, takes it away again and then seeds the generator, so those
 * steps must keep their order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/events/Random.h"
#include "tests/support/BookGlobals.h"
#include "utils/vantel/ArrayUtils.h"
#include "utils/vantel/MathUtils.h"

namespace {

// The point helpers get by with x and y, since this type offers nothing else.
struct P {
  double x = 0;
  double y = 0;
};

TEST(MathUtils, Conversions) {
  EXPECT_DOUBLE_EQ(MathUtils::degreesToRadians(180), MathUtils::PI);
  EXPECT_NEAR(MathUtils::radiansToDegrees(MathUtils::PI), 180, 1e-12);
  EXPECT_EQ(MathUtils::fastABS(-3.5), 3.5);
  EXPECT_EQ(MathUtils::fastABS(2), 2);
  // Rounding goes towards positive infinity and leaves whole numbers alone: -2.5 gives -2, while
  // cutting the fraction and adding one would give -1.
  const struct {
    double in, out;
  } ceils[] = {{2, 2}, {2.1, 3}, {-2.5, -2}, {0, 0}, {-3, -3}, {0.5, 1}};
  for (auto c : ceils) EXPECT_EQ(MathUtils::fastCeil(c.in), c.out) << c.in;
  EXPECT_EQ(MathUtils::fastMax(1, 2), 2);
  EXPECT_EQ(MathUtils::fastMin(1, 2), 1);
  EXPECT_TRUE(MathUtils::isEven(-4));
  EXPECT_FALSE(MathUtils::isEven(3));
}

TEST(MathUtils, ValidateHoldsWithinBounds) {
  EXPECT_EQ(MathUtils::validateInt(std::nullopt, 7), 7);
  EXPECT_EQ(MathUtils::validateInt(12.9, 7, 0, 10), 10);
  EXPECT_EQ(MathUtils::validateInt(-5.0, 7, 0, 10), 0);
  EXPECT_EQ(MathUtils::validateInt(4.7, 7, 0, 10), 4);
  // 1e30 fits no int, and converting it directly is undefined in C++, so the limit has to be
  // applied while the value is still a double.
  EXPECT_EQ(MathUtils::validateInt(1e30, 7), INT32_MAX);
  EXPECT_EQ(MathUtils::validateUInt(-1.0, 3), 0u);
  EXPECT_EQ(MathUtils::validateUInt(std::nullopt, 3), 3u);
  EXPECT_EQ(MathUtils::validateUInt(5e9, 3), UINT32_MAX);
}

TEST(MathUtils, PointHelpers) {
  const P off = MathUtils::getOffset(P{5, 7}, P{2, 10});
  EXPECT_EQ(off.x, 3);
  EXPECT_EQ(off.y, -3);
  // A quarter turn at radius 2 moves x from 10 to 12 and leaves y, so angle 0 lies on the vertical
  // axis.
  const P r = MathUtils::rotateAroundPoint(P{10, 10}, 2, MathUtils::PI / 2);
  EXPECT_NEAR(r.x, 12, 1e-12);
  EXPECT_NEAR(r.y, 10, 1e-12);
}

TEST(ArrayUtils, NumberArray) {
  EXPECT_EQ(ArrayUtils::numberArray(1, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(ArrayUtils::numberArray(5, 4).empty());
  EXPECT_EQ(ArrayUtils::numberArray().size(), 101u);
}

TEST(ArrayUtils, ShuffleDrawsByRoundedIndexAndEmptiesTheSource) {
  test_support::BookGlobals globals;
  std::vector<double> draws = {0.0, 0.99, 0.5};
  size_t next = 0;
  rt::setRandomSource([&] { return draws[next++ % draws.size()]; });
  // [1,2,3,4]: 0 -> index 0 (1); 0.99 x 2 -> 2 (4); 0.5 x 1 -> 1 (3); last 2.
  std::vector<int> list = {1, 2, 3, 4};
  EXPECT_EQ(ArrayUtils::randomizeArray(list), (std::vector<int>{1, 4, 3, 2}));
  EXPECT_TRUE(list.empty());
  std::vector<int> one = {7};
  EXPECT_EQ(ArrayUtils::randomizeArray(one), std::vector<int>{7});
  EXPECT_TRUE(one.empty());
  std::vector<int> none;
  EXPECT_TRUE(ArrayUtils::randomizeArray(none).empty());
  EXPECT_FALSE(ArrayUtils::getRandomFromArray(none).has_value());
  // The scripted source holds references to draws and next, so it must not outlive this test.
  rt::setRandomSource(nullptr);

  rt::seedRandom(42);
  std::vector<int> big = ArrayUtils::numberArray(1, 20);
  std::vector<int> shuffled = ArrayUtils::randomizeArray(big);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, ArrayUtils::numberArray(1, 20));
}

TEST(ArrayUtils, CompareAndCopies) {
  // The longer list is the one walked: its second 2 finds no partner left and counts as unique,
  // while the 9 of the shorter list is reported nowhere.
  auto c = ArrayUtils::compareArrays(std::vector<int>{1, 2, 2, 3, 5}, std::vector<int>{2, 5, 9});
  EXPECT_EQ(c.common, (std::vector<int>{2, 5}));
  EXPECT_EQ(c.unique, (std::vector<int>{1, 2, 3}));
  // Once the copy is used up, the rest of the walked list is unique.
  auto d = ArrayUtils::compareArrays(std::vector<int>{4}, std::vector<int>{4, 4, 6});
  EXPECT_EQ(d.common, std::vector<int>{4});
  EXPECT_EQ(d.unique, (std::vector<int>{4, 6}));
  EXPECT_EQ(ArrayUtils::createUniqueCopy(std::vector<int>{3, 1, 3, 2, 1}),
            (std::vector<int>{3, 1, 2}));
  std::vector<int> v = {1, 2, 1};
  ArrayUtils::removeValueFromArray(v, 1);
  EXPECT_EQ(v, (std::vector<int>{2, 1}));
  EXPECT_TRUE(ArrayUtils::arraysAreEqual(v, ArrayUtils::copyArray(v)));
  EXPECT_FALSE(ArrayUtils::arrayContainsValue(v, 9));
}

}  // namespace
