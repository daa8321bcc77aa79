/*
 * Loads narration texts into one key-to-text map per language and looks them up. load visits the
 * locale files and hands each one's content to parse, which fills the map that find reads. Entries
 * add to those already held, and those read before an error stay in place.
 */
#include "tools/lib/sound/NarrationTexts.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/lib/sound/NarrationSynth.h"

namespace tools {

namespace {

std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

bool NarrationTexts::load(const std::filesystem::path& folder, std::string* error) {
  for (int lang = 0; lang < NarrationSynth::kLanguages; ++lang) {
    const std::filesystem::path file =
        folder / (std::string(NarrationSynth::localeFor(lang)) + ".txt");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      if (error) *error = "cannot read " + file.string();
      return false;
    }
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    if (!parse(lang, content, file.string(), error)) return false;
  }
  return true;
}

bool NarrationTexts::parse(int language, const std::string& content, const std::string& origin,
                           std::string* error) {
  // An id outside the array throws std::out_of_range here, whereas find answers it with no text.
  auto& texts = _texts.at(std::size_t(language));
  std::istringstream lines(content);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Left in place, the mark would become part of the first key or hide a leading "#".
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a UTF-8 mark
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    // Only the first "=" separates, so the text may contain more of them.
    const std::size_t eq = t.find('=');
    const std::string key = eq == std::string::npos ? "" : trim(t.substr(0, eq));
    if (key.empty()) {
      if (error) {
        *error = origin + ":" + std::to_string(number) + ": expected \"name = text\"";
      }
      return false;
    }
    // A repeated key keeps its last text.
    texts[key] = trim(t.substr(eq + 1));
  }
  return true;
}

std::optional<std::string> NarrationTexts::find(int language, const std::string& soundName,
                                                const std::string& fileName) const {
  if (language < 0 || language >= int(_texts.size())) return std::nullopt;
  const auto& texts = _texts[std::size_t(language)];
  auto it = texts.find(fileName);
  if (it == texts.end()) it = texts.find(soundName);
  // An empty text under the file name also ends the search, so it silences that file even when the
  // sound name has a text.
  if (it == texts.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

}  // namespace tools
