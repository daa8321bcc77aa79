/*
 * Writes the bytes to a temporary file beside the target and renames it into place only once both
 * the write and the close have succeeded. After a failed write, close or rename it tries to remove
 * the temporary file.
 */
#include "tools/lib/sound/AtomicFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace tools {

namespace {
std::atomic<unsigned> g_tempCounter{0};
}

bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  std::error_code ec;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec)
      return fail("cannot create folder " + target.parent_path().string() + ": " + ec.message());
  }
  // Unique per process and per call, so parallel writers never share a temporary file.
  fs::path temp = target;
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return fail("cannot write " + temp.string() + ": " + std::strerror(errno));
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may be written out only at fclose, so its result counts as much as that of
  // fwrite.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    fs::remove(temp, ec);
    return fail("cannot write " + temp.string());
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // A second code keeps the rename's own error in ec for the message below.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return fail("cannot rename to " + target.string() + ": " + ec.message());
  }
  return true;
}

}  // namespace tools
