#pragma once

#include <string>
#include <string_view>

namespace rt {

// The application's own folder: where the built assets are ("assets/all", "assets/cutscenes/",
// ...). By default the folder of the running program; a program option or a test sets another.
class ApplicationFolder {
 public:
  static std::string defaultPath();
  static const std::string& nativePath();
  static void setNativePath(std::string path);  // empty: back to the default
  static std::string url();                     // "file://..." ending with "/"
  static std::string resolve(std::string_view relative);
};

}  // namespace rt
