#pragma once

#include <string>
#include <string_view>

namespace rt {

// The book's private storage folder: where the local stores and the unpacked expansion data
// live. By default the XDG data folder of the book ($XDG_DATA_HOME/<kAppFolderName>, else
// ~/.local/share/<kAppFolderName>); a program option or a test sets another. The folder itself
// is made on first need, not on start.
class StorageFolder {
 public:
  static constexpr const char* kAppFolderName = "zorp-and-nibbet";

  // The XDG default, computed from the environment.
  static std::string defaultPath();

  static const std::string& nativePath();
  static void setNativePath(std::string path);  // empty: back to the default
  // "file://..." ending with "/", so that relative names can be appended.
  static std::string url();

  // A name below the folder ("assets", "assets/sound"); "" is the folder itself.
  static std::string resolve(std::string_view relative);
  static bool exists(std::string_view relative = {});
  // Makes the folder (and its parents); true when it exists afterwards.
  static bool createFolder(std::string_view relative = {});
};

}  // namespace rt
