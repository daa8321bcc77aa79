#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/LanguageModel.h"
#include "runtime/formats/XmlNode.h"
#include "vobjects/SoundParamsVO.h"
#include "vobjects/SoundVO.h"

// One configured sound group: its folder per language, the rules its sounds inherit, and its
// sounds in document order.
class SoundGroup {
 public:
  SoundGroup() = default;
  SoundGroup(const SoundGroup&) = delete;
  SoundGroup& operator=(const SoundGroup&) = delete;

  // Reads the group's own attributes, then each sound child in document order.
  void config(const rt::XmlNode& xml);

  // The first sound of that name, or null.
  std::shared_ptr<SoundVO> getSoundVO(std::string_view soundName) const;
  // Whether linkedTo names that group.
  bool isLinkedTo(std::string_view groupName) const;
  // The folder for the current language; the unprefixed (Polish) one when that is empty.
  std::string getURL() const;

  std::string name;
  // Per language id; "" where the attribute is absent.
  std::array<std::string, LanguageModel::languagesCount> urls;
  SoundParamsVO params;
  // Unset without the linkedTo attribute.
  std::optional<std::vector<std::string>> linked;
  // The group's class, shared by groups treated together ("characters").
  std::string group;
  std::vector<std::shared_ptr<SoundVO>> sounds;
  std::vector<std::string> soundNames;
};
