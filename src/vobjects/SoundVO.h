#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/IVO.h"
#include "model/LanguageModel.h"
#include "runtime/formats/XmlNode.h"
#include "vobjects/SoundParamsVO.h"

class SoundGroup;

// One configured sound: its rules (the group's, overridden by its own attributes) and its file
// variants per language, played in turn.
class SoundVO : public IVO {
 public:
  // Reads one sound element with the defaults of its group; returns the sound's name.
  std::string config(const rt::XmlNode& xml, SoundGroup* group);

  // The next file name in the rotation for the current language (advances it).
  std::string getURL();
  // The group's folder for the current language followed by getURL().
  std::string fullURL();

  std::string name;
  // The owning group; the group outlives its sounds.
  SoundGroup* group = nullptr;
  SoundParamsVO params;
  // Per language id: the variant file names, or none.
  std::array<std::optional<std::vector<std::string>>, LanguageModel::languagesCount> urls;
  // The variant to play next, and the one chosen last.
  int soundID = 0;
  int prevSoundID = 0;

 private:
  std::string _lastLocale;
};
