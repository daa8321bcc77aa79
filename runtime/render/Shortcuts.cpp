/*
 * Turns a comma-separated list of names into a set of switched-off shortcuts. fromEnvironment()
 * hands the variable's text to withOff(), which looks each name up in kShortcuts through find()
 * and switches the match off.
 */
#include "runtime/render/Shortcuts.h"

#include <cstdlib>
#include <string>

#include "runtime/base/Log.h"

namespace rt {

// _off has one bit per row, so the last value, 15, has to be one below the 16 rows for set() and
// on() to index it in range.
static_assert(size_t(kShortcuts.back().shortcut) + 1 == kShortcuts.size(),
              "every shortcut has one row of the table, in order");

const ShortcutInfo* Shortcuts::find(std::string_view name) {
  for (const auto& info : kShortcuts) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

Shortcuts Shortcuts::withOff(std::string_view list) {
  Shortcuts shortcuts;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    // Without a comma, substr(0, npos) took the whole rest, so an empty list ends the loop.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.empty()) continue;
    if (const ShortcutInfo* info = find(name)) {
      shortcuts.set(info->shortcut, false);
      continue;
    }
    std::string known;
    for (const auto& info : kShortcuts) {
      if (!known.empty()) known += ", ";
      known += info.name;
    }
    debugLog("BOOK_RENDER_OFF: no shortcut is named \"" + std::string(name) + "\" (" + known + ")");
  }
  return shortcuts;
}

const Shortcuts& Shortcuts::fromEnvironment() {
  static const Shortcuts shortcuts = [] {
    const char* list = std::getenv("BOOK_RENDER_OFF");
    return list ? withOff(list) : Shortcuts{};
  }();
  return shortcuts;
}

}  // namespace rt
