/*
 * Converts between disk paths and percent-encoded file URLs one byte at a time, so no character
 * encoding is assumed. Encoding makes the path absolute and escapes each byte outside a small
 * ASCII set. Decoding strips the scheme and an empty or localhost host, then undoes the escapes,
 * giving up at the first malformed one.
 */
#include "runtime/base/FileUrl.h"

#include <filesystem>
#include <system_error>

namespace rt {

namespace {

bool keepsAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool isFileUrl(std::string_view url) { return url.starts_with("file:"); }

std::string fileUrlFromPath(std::string_view nativePath, bool isFolder) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // An address names an absolute path; a relative one is taken from the working folder.
  std::string absolute(nativePath);
  if (!absolute.starts_with('/')) {
    std::error_code ec;
    absolute = (std::filesystem::current_path(ec) / absolute).lexically_normal().string();
  }
  std::string out = "file://";
  for (const char ch : absolute) {
    const auto c = static_cast<unsigned char>(ch);
    if (keepsAsIs(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // High four bits first: a space, 0x20, becomes "%20".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  if (isFolder && !out.ends_with('/')) out.push_back('/');
  return out;
}

std::optional<std::string> pathFromFileUrl(std::string_view url) {
  if (!isFileUrl(url)) return std::nullopt;
  std::string_view rest = url.substr(5);
  if (rest.starts_with("//localhost/")) {
    // Drops 11 of the 12 matched characters to keep the slash that begins the path.
    rest.remove_prefix(11);
  } else if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    if (!rest.starts_with('/')) return std::nullopt;  // another host
  }
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      out.push_back(rest[i]);
      continue;
    }
    // A digit missing at the end counts as -1, like a bad one: "%4" fails, while "%41" gives 4 *
    // 16 + 1 = 65, the letter A.
    const int hi = i + 1 < rest.size() ? hexValue(rest[i + 1]) : -1;
    const int lo = i + 2 < rest.size() ? hexValue(rest[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

}  // namespace rt
