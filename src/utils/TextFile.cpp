/*
 * Checks what the path points at before opening it, then reads the content in binary pieces while
 * watching the size limit. Each failure leaves through one helper that fills the optional error
 * text.
 */
#include "utils/TextFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::optional<std::string> readTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Tested before ec, so a missing file gets its own message rather than the general one.
  if (status.type() == std::filesystem::file_type::not_found) return fail("no such file");
  if (ec) return fail("cannot be read: " + ec.message());
  if (std::filesystem::is_directory(status)) return fail("a folder, not a file");
  if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be read");
  // Read in pieces up to one byte past the limit: the size may change after the check.
  std::string text;
  char piece[1 << 16];
  // The last, short read sets the fail state but still has bytes to append: 100000 bytes arrive as
  // 65536 and then 34464.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
  }
  if (in.bad()) return fail("cannot be read");
  // The mark is removed after the size check, so its three bytes count towards maxBytes.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}
