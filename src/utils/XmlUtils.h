#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/formats/XmlNode.h"

// Reading the configuration's values the way its format defines them.
class XmlUtils {
 public:
  // The attribute's text as a real number; nothing when absent, empty or not a number.
  static std::optional<double> number(const rt::XmlNode& node, std::string_view name,
                                      std::string_view ns = {});
  static double numberOr(const rt::XmlNode& node, std::string_view name, double fallback,
                         std::string_view ns = {});
  // An integer attribute: the number's integer part, or the fallback.
  static int intOr(const rt::XmlNode& node, std::string_view name, int fallback,
                   std::string_view ns = {});
  // True only for the text "true".
  static bool isTrue(const rt::XmlNode& node, std::string_view name, std::string_view ns = {});
  // A text parsed as a number; nothing when it is not one.
  static std::optional<double> parseNumber(std::string_view text);
  // The element's text, trimmed of surrounding blanks.
  static std::string trimmedText(const rt::XmlNode& node);
};
