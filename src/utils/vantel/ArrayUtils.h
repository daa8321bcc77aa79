#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "runtime/events/Random.h"

// The maker's list helpers. All static; randomness comes from the runtime's random source.
class ArrayUtils {
 public:
  template <class T>
  struct Comparison {
    std::vector<T> common;
    std::vector<T> unique;
  };

  // The integers from start to end, both included; empty when end < start.
  static std::vector<int> numberArray(int start = 0, int end = 100);

  // A new list with the elements in random order; the given list is emptied.
  template <class T>
  static std::vector<T> randomizeArray(std::vector<T>& list) {
    std::vector<T> result;
    result.reserve(list.size());
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      const size_t index = static_cast<size_t>(getRandomIndexFromArray(list));
      result.push_back(std::move(list[index]));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
  }

  // random x (length - 1), rounded; -1 or 0 for an empty list.
  template <class T>
  static int getRandomIndexFromArray(const std::vector<T>& list) {
    return static_cast<int>(std::round(rt::random() * (static_cast<double>(list.size()) - 1)));
  }

  template <class T>
  static std::optional<T> getRandomFromArray(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(getRandomIndexFromArray(list))];
  }

  // Walks the longer list (the first on equal length) against a copy of the other.
  template <class T>
  static Comparison<T> compareArrays(const std::vector<T>& a, const std::vector<T>& b) {
    const bool aLonger = a.size() >= b.size();
    const std::vector<T>& walked = aLonger ? a : b;
    std::vector<T> other = aLonger ? b : a;
    Comparison<T> result;
    for (const T& value : walked) {
      if (other.empty()) {
        result.unique.push_back(value);
      } else if (arrayContainsValue(other, value)) {
        result.common.push_back(value);
        removeValueFromArray(other, value);
      } else {
        result.unique.push_back(value);
      }
    }
    return result;
  }

  template <class T>
  static bool arrayContainsValue(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  }

  // Takes the first occurrence of the value out of the list.
  template <class T>
  static void removeValueFromArray(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
  }

  template <class T>
  static std::vector<T> createUniqueCopy(const std::vector<T>& list) {
    std::vector<T> result;
    for (const T& value : list) {
      if (!arrayContainsValue(result, value)) result.push_back(value);
    }
    return result;
  }

  template <class T>
  static std::vector<T> copyArray(const std::vector<T>& list) {
    return list;
  }

  template <class T>
  static bool arraysAreEqual(const std::vector<T>& a, const std::vector<T>& b) {
    return a == b;
  }
};
