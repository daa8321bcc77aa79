/*
 * Holds two fixed lists, built once on first use: the page group names and the character voices.
 */
#include "params/SoundGroupNames.h"

#include <algorithm>
#include <array>

const std::vector<std::string>& SoundGroupNames::pageGroups() {
  static const std::vector<std::string> kGroups = [] {
    std::vector<std::string> groups;
    for (int page = 0; page <= 22; ++page) {
      // Pads to two digits: page 7 gives "m07", page 22 gives "m22".
      groups.push_back((page < 10 ? "m0" : "m") + std::to_string(page));
    }
    return groups;
  }();
  return kGroups;
}

bool SoundGroupNames::isCharacterGroup(const std::string& group) {
  static const std::array<const char*, 5> kCharacters = {"ilvara", "mis", "zolw", "kot", "drumel"};
  return std::any_of(kCharacters.begin(), kCharacters.end(),
                     [&](const char* name) { return group == name; });
}
