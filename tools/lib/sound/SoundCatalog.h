#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// How a file is made.
enum class SoundKind {
  Effect,     // a short one-shot effect
  Loop,       // an effect that the configuration repeats: a seamless loop
  Music,      // a music loop: the group "music", and loops whose names say music
  Jingle,     // a short tune with an ending (the studio intro)
  Narration,  // spoken text: the group "lector"
};

// One file the book may load, relative to the sounds folder.
struct SoundFile {
  std::string path;      // "m00/m00_ptaszek.mp3": the group's folder and the file name
  std::string fileName;  // the file name alone
  std::string group;
  std::string sound;
  SoundKind kind = SoundKind::Effect;
  int language = 0;  // the first language (0 Polish ... 4 Chinese) whose address this is
};

// One sound of the configuration, whether or not its files are another sound's too.
struct SoundEntry {
  std::string group;
  std::string sound;
  std::string fileName;  // its first file's name in its first language with a list
  SoundKind kind = SoundKind::Effect;
};

// Every sound file that the configuration names. The address of a sound in a language is
// the group's folder for that language (the unprefixed one where it has none) followed by
// the sound's file name for that language (the first language in id order with a list
// where it has none, the sound's name and ".mp3" without any), for every variant of the
// comma-separated list; blanks in a list are dropped. A file named by several sounds or
// languages is listed once, at its first mention.
class SoundCatalog {
 public:
  // The address prefix of the language namespaces; the namespace of a language is this
  // followed by its locale ("en", "es", "ru", "ch"). Empty: any namespace URI that ends in
  // a locale code.
  void setLanguageUri(std::string prefix) { _languageUri = std::move(prefix); }

  bool load(const std::filesystem::path& configPath, std::string* error);
  // Reads the configuration document; on a malformed one returns false with an error that
  // names the element and its line, and leaves the list empty.
  bool parse(const std::string& xml, std::string* error);

  const std::vector<SoundFile>& files() const { return _files; }
  // Every sound of every group, in the configuration's order.
  const std::vector<SoundEntry>& sounds() const { return _sounds; }
  // Music or narration that a page or cut-scene names but no sound of the group "music" or
  // "lector" is: the book would not hear it. Not an error, since the page may be unfinished.
  const std::vector<std::string>& warnings() const { return _warnings; }

 private:
  std::string _languageUri;
  std::vector<SoundFile> _files;
  std::vector<SoundEntry> _sounds;
  std::vector<std::string> _warnings;
};

}  // namespace tools
