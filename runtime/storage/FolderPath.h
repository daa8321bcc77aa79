#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// A folder of the machine that a program option or a test may set: its path (the default
// until set), its "file://" address and the names below it.
class FolderPath {
 public:
  explicit FolderPath(std::function<std::string()> defaultPath);

  const std::string& nativePath();
  void setNativePath(std::string path);  // empty: back to the default
  // "file://..." ending with "/", so that relative names can be appended.
  std::string url();
  // A name below the folder; "" is the folder itself.
  std::string resolve(std::string_view relative);

 private:
  std::function<std::string()> _defaultPath;
  std::string _configured;
};

}  // namespace rt
