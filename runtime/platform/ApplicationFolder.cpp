/*
 * Works out the folder the program runs from and builds paths and a URL under it. The path sits in
 * one static string, filled on first use; url() and resolve() read it through nativePath(), so
 * both follow a later setNativePath().
 */
#include "runtime/platform/ApplicationFolder.h"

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

std::string ApplicationFolder::defaultPath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A link to /opt/app/run gives /opt/app; when it cannot be read, the working directory is used.
  if (!ec) return exe.parent_path().string();
  return std::filesystem::current_path(ec).string();
}

const std::string& ApplicationFolder::nativePath() {
  if (configured().empty()) configured() = defaultPath();
  return configured();
}

void ApplicationFolder::setNativePath(std::string path) {
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  // An empty path makes the next nativePath() work out the default again.
  configured() = std::move(path);
}

std::string ApplicationFolder::url() { return fileUrlFromPath(nativePath(), true); }

std::string ApplicationFolder::resolve(std::string_view relative) {
  if (relative.empty()) return nativePath();
  return (std::filesystem::path(nativePath()) / relative).lexically_normal().string();
}

}  // namespace rt
