/*
 * Keeps one process-wide folder path, which the static methods read and change through folder().
 */
#include "runtime/storage/ApplicationFolder.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/storage/FolderPath.h"

namespace rt {

namespace {
// Built on first use, so it is ready even for a caller that runs during static initialisation.
FolderPath& folder() {
  static FolderPath path([] { return ApplicationFolder::defaultPath(); });
  return path;
}
}  // namespace

std::string ApplicationFolder::defaultPath() {
  std::error_code ec;
  // On Linux this link names the running program: /opt/book/bin/reader gives /opt/book/bin. Where
  // it cannot be read, the current directory serves instead.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path().string();
  return std::filesystem::current_path(ec).string();
}

const std::string& ApplicationFolder::nativePath() { return folder().nativePath(); }
void ApplicationFolder::setNativePath(std::string path) { folder().setNativePath(std::move(path)); }
std::string ApplicationFolder::url() { return folder().url(); }
std::string ApplicationFolder::resolve(std::string_view relative) {
  return folder().resolve(relative);
}

}  // namespace rt
