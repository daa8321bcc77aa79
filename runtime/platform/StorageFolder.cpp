/*
 * Chooses the folder for the program's own data and answers questions about paths under it. The
 * choice is made on the first nativePath() and kept in a static string, so later changes to the
 * environment have no effect unless an empty path is set.
 */
#include "runtime/platform/StorageFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/platform/FileUrl.h"

namespace rt {

namespace {
std::string& configured() {
  static std::string path;
  return path;
}
}  // namespace

std::string StorageFolder::defaultPath() {
  namespace fs = std::filesystem;
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is tried next.
  if (data && *data && fs::path(data).is_absolute())
    return (fs::path(data) / kAppFolderName).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / kAppFolderName).string();
  return (fs::temp_directory_path() / kAppFolderName).string();
}

const std::string& StorageFolder::nativePath() {
  if (configured().empty()) configured() = defaultPath();
  return configured();
}

void StorageFolder::setNativePath(std::string path) {
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  configured() = std::move(path);
}

std::string StorageFolder::url() { return fileUrlFromPath(nativePath(), true); }

std::string StorageFolder::resolve(std::string_view relative) {
  if (relative.empty()) return nativePath();
  return (std::filesystem::path(nativePath()) / relative).lexically_normal().string();
}

bool StorageFolder::exists(std::string_view relative) {
  std::error_code ec;
  // A lookup that fails with an error counts as not existing rather than throwing.
  return std::filesystem::exists(resolve(relative), ec);
}

bool StorageFolder::createFolder(std::string_view relative) {
  std::error_code ec;
  const auto path = resolve(relative);
  std::filesystem::create_directories(path, ec);
  // create_directories returns false for a folder that was already there, so the disk is asked
  // instead and an existing folder counts as success.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace rt
