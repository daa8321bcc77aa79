#pragma once

#include <string>
#include <vector>

// The sound groups that the book's code names (the configuration defines what each holds).
// They live apart from the sound controller so that events and views can name a group without
// depending on the controller.
class SoundGroupNames {
 public:
  // The group whose sounds are narrations.
  static constexpr const char* LECTOR_GROUP = "lector";
  static constexpr const char* MUSIC_GROUP = "music";
  static constexpr const char* DEFAULT_GROUP = "default";
  // The class of the groups that character voices duck.
  static constexpr const char* CHARACTERS_CLASS = "characters";

  // The sound groups of the pages, "m00" to "m22": stopped together when a page freezes or a
  // cut-scene is set up, so no prop sound outlives its page.
  static const std::vector<std::string>& pageGroups();
  // Whether a group name is one of the character voices.
  static bool isCharacterGroup(const std::string& group);
};
