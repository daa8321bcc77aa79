/*
 * Reads one sound and hands out its file names in rotation. config starts from a copy of the
 * group's rules and lets the sound's own attributes override them. getURL changes state: each call
 * moves soundID on and records the variant just chosen in prevSoundID, so calling it merely to
 * look at the name skips a variant.
 */
#include "vobjects/SoundVO.h"

#include <algorithm>
#include <cctype>

#include "utils/XmlUtils.h"
#include "vobjects/SoundGroup.h"

namespace {

// Blanks anywhere are dropped before splitting; empty pieces name no file.
std::vector<std::string> splitVariants(std::string value) {
  value.erase(std::remove_if(value.begin(), value.end(),
                             [](unsigned char c) { return std::isspace(c) != 0; }),
              value.end());
  std::vector<std::string> result;
  size_t start = 0;
  // For "a.mp3,,b.mp3" the empty piece between the commas has comma equal to start and is skipped,
  // leaving two names.
  while (start <= value.size()) {
    size_t comma = value.find(',', start);
    if (comma == std::string::npos) comma = value.size();
    if (comma > start) result.push_back(value.substr(start, comma - start));
    start = comma + 1;
  }
  return result;
}

}  // namespace

std::string SoundVO::config(const rt::XmlNode& xml, SoundGroup* owner) {
  group = owner;
  // A copy, so the overrides below stay with this sound. It must come first, or it would undo
  // them.
  if (owner) params = owner->params;
  name = xml.attributeOr("name", "");
  if (auto v = XmlUtils::number(xml, "volume")) params.volume = *v;
  // repeat can only switch looping on; otherwise the group's loop count stays.
  if (XmlUtils::isTrue(xml, "repeat")) params.loops = SoundParamsVO::LOOP_FOREVER;
  if (xml.hasAttribute("multi")) params.multi = XmlUtils::isTrue(xml, "multi");
  if (xml.hasAttribute("switchable")) params.switchable = XmlUtils::isTrue(xml, "switchable");
  if (xml.hasAttribute("tween")) params.tween = XmlUtils::isTrue(xml, "tween");
  if (auto v = XmlUtils::number(xml, "tweenTime")) params.tweenTime = *v;

  const LanguageModel& languages = LanguageModel::getInstance();
  for (const LanguageVO* language : languages.languages()) {
    const auto value = xml.attribute("url", language->ns().uri);
    if (!value) continue;
    std::vector<std::string> list = splitVariants(*value);
    // A url that holds only blanks or commas leaves the slot unset. A set slot is therefore never
    // empty here, and getURL can index into it after its range check.
    if (!list.empty()) urls[static_cast<size_t>(language->id())] = std::move(list);
  }
  return name;
}

std::string SoundVO::getURL() {
  const LanguageVO* language = LanguageModel::getInstance().language;
  // A change of language restarts the rotation, since the new list may have another length or
  // order.
  if (language->locale() != _lastLocale) {
    soundID = 0;
    _lastLocale = language->locale();
  }
  const std::vector<std::string>* list = nullptr;
  if (urls[static_cast<size_t>(language->id())]) {
    list = &*urls[static_cast<size_t>(language->id())];
  } else {
    // Without files for the current language, the lowest language id that has some is used.
    for (const auto& candidate : urls) {
      if (candidate) {
        list = &*candidate;
        break;
      }
    }
  }
  if (!list) return name + ".mp3";
  // soundID is public, so a value set from outside is brought back into range before it is used.
  if (soundID < 0 || soundID >= static_cast<int>(list->size())) soundID = 0;
  const std::string result = (*list)[static_cast<size_t>(soundID)];
  prevSoundID = soundID;
  // With three variants the calls play 0, 1, 2 and then 0 again; with one it stays at 0.
  soundID = soundID + 1 >= static_cast<int>(list->size()) ? 0 : soundID + 1;
  return result;
}

std::string SoundVO::fullURL() {
  // Folder and file name fall back separately, so the current language's folder can be joined to a
  // file name listed for another language.
  const std::string folder = group ? group->getURL() : std::string();
  return folder + getURL();
}
