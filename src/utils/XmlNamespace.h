#pragma once

#include <string>

// An XML namespace as the configuration declares it: a prefix and its URI. The empty
// namespace (both empty) stands for the unprefixed attributes.
struct XmlNamespace {
  std::string prefix;
  std::string uri;

  bool empty() const { return uri.empty(); }
  bool operator==(const XmlNamespace&) const = default;
};
