/*
 * Keeps a folder path that falls back to the default function whenever none is held.
 */
#include "runtime/storage/FolderPath.h"

#include <filesystem>
#include <utility>

#include "runtime/base/FileUrl.h"

namespace rt {

FolderPath::FolderPath(std::function<std::string()> defaultPath)
    : _defaultPath(std::move(defaultPath)) {}

const std::string& FolderPath::nativePath() {
  if (_configured.empty()) _configured = _defaultPath();
  return _configured;
}

// Trailing slashes go, but a lone "/" survives: "/data//" becomes "/data".
void FolderPath::setNativePath(std::string path) {
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  _configured = std::move(path);
}

std::string FolderPath::url() { return fileUrlFromPath(nativePath(), true); }

std::string FolderPath::resolve(std::string_view relative) {
  if (relative.empty()) return nativePath();
  // Folds the text without looking at the disk: "a/../b" under "/data" gives "/data/b".
  return (std::filesystem::path(nativePath()) / relative).lexically_normal().string();
}

}  // namespace rt
