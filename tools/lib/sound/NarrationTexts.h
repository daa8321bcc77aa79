#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tools {

// What the narration says, per language: one UTF-8 file per locale in a folder, named
// "pl.txt", "en.txt", "es.txt", "ru.txt" and "ch.txt". Each line is "key = text"; blank lines
// and lines starting with "#" are skipped. A key is a narration sound's name ("m03_lektor")
// or one of its file names ("m03_lektor_b.mp3"), which wins for that file. A missing file
// means no texts for that language.
class NarrationTexts {
 public:
  // Reads the folder; a line without "=" or with an empty key is an error naming the file
  // and line.
  bool load(const std::filesystem::path& folder, std::string* error);
  // Reads one language's file content.
  bool parse(int language, const std::string& content, const std::string& origin,
             std::string* error);

  // The text for a sound's file in a language: by file name, then by sound name.
  std::optional<std::string> find(int language, const std::string& soundName,
                                  const std::string& fileName) const;

 private:
  std::array<std::map<std::string, std::string>, 5> _texts;
};

}  // namespace tools
