#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// The expansion archive: a zip holding files under their paths relative to a root folder,
// with an entry for every folder above them (so that any unpacker recreates the tree), the
// MP3 data stored as it is, and one fixed timestamp, so the same files give the same bytes.
class SoundArchive {
 public:
  // `entries`: '/'-separated paths under `root`, such as "assets/sound/m00/a.mp3". The
  // archive replaces any old one only once it is complete.
  static bool write(const std::filesystem::path& archivePath, const std::filesystem::path& root,
                    const std::vector<std::string>& entries, std::string* error);
  // The entry names of an archive, in their stored order; empty with an error on failure.
  static std::vector<std::string> list(const std::filesystem::path& archivePath,
                                       std::string* error);
};

}  // namespace tools
