/*
 * Builds an inclusive integer range; the long long counter lets it end even at INT_MAX.
 */
#include "utils/vantel/ArrayUtils.h"

std::vector<int> ArrayUtils::numberArray(int start, int end) {
  std::vector<int> result;
  for (long long i = start; i <= end; ++i) result.push_back(static_cast<int>(i));
  return result;
}
