#pragma once

#include <string>
#include <vector>

// One exclusion of a page record: the named child is removed on this performance class, unless
// the element has elements of its own, which then apply inside that child (to any depth).
struct ExcludeElementVO {
  std::string name;
  std::vector<ExcludeElementVO> elements;

  bool removesWhole() const { return elements.empty(); }
};
