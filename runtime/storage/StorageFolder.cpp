/*
 * Answers for the process-wide storage folder by forwarding to one shared FolderPath, which falls
 * back on the default computed here from the environment.
 */
#include "runtime/storage/StorageFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/storage/FolderPath.h"

namespace rt {

namespace {
// Built on the first call, so the environment is not read through it before something asks for the
// folder.
FolderPath& folder() {
  static FolderPath path([] { return StorageFolder::defaultPath(); });
  return path;
}
}  // namespace

std::string StorageFolder::defaultPath() {
  namespace fs = std::filesystem;
  const char* data = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value is passed over and HOME decides.
  if (data && *data && fs::path(data).is_absolute())
    return (fs::path(data) / kAppFolderName).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / kAppFolderName).string();
  return (fs::temp_directory_path() / kAppFolderName).string();
}

const std::string& StorageFolder::nativePath() { return folder().nativePath(); }
void StorageFolder::setNativePath(std::string path) { folder().setNativePath(std::move(path)); }
std::string StorageFolder::url() { return folder().url(); }
std::string StorageFolder::resolve(std::string_view relative) { return folder().resolve(relative); }

bool StorageFolder::exists(std::string_view relative) {
  std::error_code ec;
  return std::filesystem::exists(resolve(relative), ec);
}

bool StorageFolder::createFolder(std::string_view relative) {
  std::error_code ec;
  const auto path = resolve(relative);
  std::filesystem::create_directories(path, ec);
  // create_directories returns false for a folder that was already there, so the answer comes from
  // looking at the path afterwards.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace rt
