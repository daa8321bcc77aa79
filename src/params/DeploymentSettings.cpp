/*
 * Turns the settings text into a checked set of values and hands it to the rest of the program.
 * load() reads the file and passes its text to parse(), which walks it line by line and gives up
 * at the first error, so a caller gets a whole set or none. No global value changes until apply()
 * copies the set into GameModel and ExternalLinks; applied() then returns the kept copy.
 */
#include "params/DeploymentSettings.h"

#include <algorithm>
#include <charconv>

#include "model/GameModel.h"
#include "params/ExternalLinks.h"
#include "utils/TextFile.h"

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other source files; it is empty until apply() runs.
std::optional<DeploymentSettings>& appliedSettings() {
  static std::optional<DeploymentSettings> settings;
  return settings;
}

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool isIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

bool isId(std::string_view v) { return !v.empty() && std::all_of(v.begin(), v.end(), isIdChar); }

// A web address with no blank or control character in it.
bool isWebAddress(std::string_view v) {
  const bool scheme = v.starts_with("https://") || v.starts_with("http://");
  const std::size_t hostStart = v.find("//") + 2;
  return scheme && v.size() > hostStart && std::none_of(v.begin(), v.end(), [](char c) {
           return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
         });
}

bool isBase64(std::string_view v) {
  if (v.empty()) return false;
  // Padding may stand only at the end: once a '=' is counted, a character of another kind makes
  // the text invalid, so "ab=c" fails.
  std::size_t padding = 0;
  for (char c : v) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (c == '=') {
      ++padding;
    } else if ((alnum || c == '+' || c == '/') && padding == 0) {
      continue;
    } else {
      return false;
    }
  }
  return padding <= 2;
}

// "-5, 12" gives {-5, 12}. An empty item is an error, so "1,,2" and a trailing comma are refused.
std::optional<std::vector<std::int8_t>> parseSalt(std::string_view v) {
  std::vector<std::int8_t> bytes;
  while (true) {
    const std::size_t comma = v.find(',');
    const std::string_view item = trim(v.substr(0, comma));
    int value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // from_chars stops at the first character it cannot use, so end must reach the item's end, or
    // "12x" would pass as 12.
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value < -128 ||
        value > 127) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::int8_t>(value));
    if (comma == std::string_view::npos) return bytes;
    v.remove_prefix(comma + 1);
  }
}

// A key as a message shows it: a line of any bytes (a binary file, a megabyte on one line) is
// still named readably, in one short line.
std::string shown(std::string_view key) {
  constexpr std::size_t kShownBytes = 40;
  std::string out;
  for (std::size_t i = 0; i < key.size() && i < kShownBytes; ++i) {
    // Unsigned, because a byte above 0x7f can be negative as a char, and the shift would then
    // index outside digits. A tab comes out as \x09.
    const auto c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c >= 0x7f) {
      constexpr char digits[] = "0123456789abcdef";
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (key.size() > kShownBytes) out += "...";
  return out;
}

}  // namespace

std::optional<DeploymentSettings> DeploymentSettings::parse(std::string_view text,
                                                            std::string* error) {
  DeploymentSettings s;
  std::vector<std::string> seen;
  int lineNumber = 0;
  const auto fail = [&](const std::string& why) -> std::optional<DeploymentSettings> {
    if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  while (!text.empty()) {
    ++lineNumber;
    // Lines end as any editor ends them: "\n", "\r\n" or a lone "\r" (read as one line,
    // a file of the last kind would be a single comment, and every setting silently lost).
    const std::size_t eol = text.find_first_of("\r\n");
    const std::string_view line = trim(text.substr(0, eol));
    std::size_t next = eol == std::string_view::npos ? text.size() : eol + 1;
    // Takes "\r\n" as one ending; counted as two, it would add an empty line and put the line
    // numbers in messages off.
    if (eol != std::string_view::npos && text[eol] == '\r' && next < text.size() &&
        text[next] == '\n') {
      ++next;
    }
    // Moves only the start of the view; line still points at the same bytes.
    text.remove_prefix(next);
    if (line.empty() || line.front() == '#') continue;

    // Splits at the first '=', so a value may hold more of them, as Base64 padding does.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail("expected KEY = value");
    const std::string key(trim(line.substr(0, eq)));
    const std::string_view value = trim(line.substr(eq + 1));
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
      return fail("repeated key " + shown(key));
    }
    seen.push_back(key);

    // A key that is present needs a value: the checks below refuse an empty one for addresses,
    // ids, key and salt alike.
    std::string* address = nullptr;
    std::string* id = nullptr;
    if (key == "REVIEW_URL_PREFIX") {
      address = &s.reviewUrlPrefix;
    } else if (key == "STORE_URL_PREFIX") {
      address = &s.storeUrlPrefix;
    } else if (key == "TWITTER_URL") {
      address = &s.twitterUrl;
    } else if (key == "FACEBOOK_URL") {
      address = &s.facebookUrl;
    } else if (key == "APP_ID") {
      id = &s.appId;
    } else if (key == "SHOWCASE_APP_ID") {
      id = &s.showcaseAppId;
    } else if (key == "SO_URI") {
      id = &s.soUri;
    } else if (key == "EXPANSION_PUBLIC_KEY") {
      if (!isBase64(value)) return fail(key + " is not Base64 text");
      s.expansionPublicKey = std::string(value);
    } else if (key == "EXPANSION_SALT") {
      auto salt = parseSalt(value);
      if (!salt) return fail(key + " must be bytes from -128 to 127 separated by commas");
      s.expansionSalt = std::move(*salt);
    } else {
      return fail("unknown key " + shown(key));
    }
    if (address) {
      if (!isWebAddress(value)) return fail(key + " must be an http or https address");
      *address = std::string(value);
    } else if (id) {
      if (!isId(value)) return fail(key + " may hold only letters, digits, '.', '_' and '-'");
      *id = std::string(value);
    }
  }
  return s;
}

std::optional<DeploymentSettings> DeploymentSettings::load(const std::string& path,
                                                           std::string* error) {
  const std::optional<std::string> text = readTextFile(path, kMaxBytes, error);
  if (!text) return std::nullopt;
  return parse(*text, error);
}

void DeploymentSettings::apply() const {
  GameModel::REVIEW_URL_PREFIX = reviewUrlPrefix;
  GameModel::APP_ID = appId;
  GameModel::STORE_URL_PREFIX = storeUrlPrefix;
  GameModel::SHOWCASE_APP_ID = showcaseAppId;
  ExternalLinks::TWITTER_URL = twitterUrl;
  ExternalLinks::FACEBOOK_URL = facebookUrl;
  ExternalLinks::SO_URI = soUri;
  appliedSettings() = *this;
}

// A reference taken before the first apply() stays on the empty set; one taken later sees the
// values of a further apply(), which assigns in place.
const DeploymentSettings& DeploymentSettings::applied() {
  static const DeploymentSettings empty;
  return appliedSettings() ? *appliedSettings() : empty;
}
