/*
 * Reads a sound group and answers lookups by sound name, linked group and language. The group's
 * own rules are read before its sounds, because each sound copies them as its defaults.
 */
#include "vobjects/SoundGroup.h"

#include "utils/XmlUtils.h"

void SoundGroup::config(const rt::XmlNode& xml) {
  name = xml.attributeOr("name", "");
  for (const LanguageVO* language : LanguageModel::getInstance().languages()) {
    urls[static_cast<size_t>(language->id())] = xml.attributeOr("url", "", language->ns().uri);
  }
  params.volume = XmlUtils::numberOr(xml, "volume", 1);
  params.loops = XmlUtils::isTrue(xml, "repeat") ? SoundParamsVO::LOOP_FOREVER : 0;
  params.multi = XmlUtils::isTrue(xml, "multi");
  params.tween = XmlUtils::isTrue(xml, "tween");
  params.switchable = XmlUtils::isTrue(xml, "switchable");
  params.tweenTime = XmlUtils::numberOr(xml, "tweenTime", 1.5);
  if (const auto value = xml.attribute("linkedTo")) {
    linked.emplace();
    size_t start = 0;
    // Splits at semicolons and drops empty pieces: "a;;b" yields a at 0..1, nothing at 2, then b
    // at 3..4. The <= lets the loop end also for an empty value, where it adds nothing.
    while (start <= value->size()) {
      size_t sep = value->find(';', start);
      if (sep == std::string::npos) sep = value->size();
      if (sep > start) linked->push_back(value->substr(start, sep - start));
      start = sep + 1;
    }
  }
  group = xml.attributeOr("group", "");

  for (const rt::XmlNode& child : xml.children("sound")) {
    auto vo = std::make_shared<SoundVO>();
    // The sound keeps this raw pointer, which is one reason the group cannot be copied. soundNames
    // and sounds stay in step, entry for entry.
    soundNames.push_back(vo->config(child, this));
    sounds.push_back(std::move(vo));
  }
}

std::shared_ptr<SoundVO> SoundGroup::getSoundVO(std::string_view soundName) const {
  for (const auto& vo : sounds) {
    if (vo->name == soundName) return vo;
  }
  return nullptr;
}

bool SoundGroup::isLinkedTo(std::string_view groupName) const {
  if (!linked) return false;
  for (const auto& n : *linked) {
    if (n == groupName) return true;
  }
  return false;
}

std::string SoundGroup::getURL() const {
  const LanguageVO* language = LanguageModel::getInstance().language;
  const std::string& url = urls[static_cast<size_t>(language->id())];
  // Slot 0 is the fallback and may itself be empty, so the result can be "".
  return url.empty() ? urls[0] : url;
}
