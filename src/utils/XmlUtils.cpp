/*
 * Turns attribute and element text into numbers, flags and trimmed strings. The numeric readers
 * all go through parseNumber(), so absent and malformed values end up alike: as nothing, or as the
 * caller's fallback.
 */
#include "utils/XmlUtils.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {
// The result is a view into the given text and lives only as long as that text.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}
}  // namespace

std::optional<double> XmlUtils::parseNumber(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  // std::from_chars does not accept a leading plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12px" is refused. The finite check turns away "inf" and
  // "nan", which from_chars can parse.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> XmlUtils::number(const rt::XmlNode& node, std::string_view name,
                                       std::string_view ns) {
  const auto text = node.attribute(name, ns);
  if (!text) return std::nullopt;
  return parseNumber(*text);
}

double XmlUtils::numberOr(const rt::XmlNode& node, std::string_view name, double fallback,
                          std::string_view ns) {
  return number(node, name, ns).value_or(fallback);
}

int XmlUtils::intOr(const rt::XmlNode& node, std::string_view name, int fallback,
                    std::string_view ns) {
  const auto v = number(node, name, ns);
  // The range is checked first because converting an out-of-range double to int is undefined.
  // "3.9" gives 3, "3e9" gives the fallback.
  if (!v || *v < INT_MIN || *v > INT_MAX) return fallback;
  return static_cast<int>(*v);
}

bool XmlUtils::isTrue(const rt::XmlNode& node, std::string_view name, std::string_view ns) {
  // The text is compared untrimmed and with case, so " true" and "TRUE" are false.
  return node.attribute(name, ns).value_or("") == "true";
}

std::string XmlUtils::trimmedText(const rt::XmlNode& node) {
  return std::string(trim(node.text()));
}
