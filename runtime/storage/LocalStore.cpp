/*
 * Converts stored values to text and integers on top of get(), so these readings work the same for
 * every kind of store.
 */
#include "runtime/storage/LocalStore.h"

#include <charconv>
#include <cmath>

namespace rt {

std::string storeValueText(const StoreValue& value) {
  struct Visitor {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(double d) const {
      if (std::isnan(d)) return "NaN";
      if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
      char buffer[32];
      // Without a format argument to_chars picks the shortest text that reads back exactly; that
      // is at most 24 characters for a double, so the buffer suffices.
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
      return std::string(buffer, result.ptr);
    }
  };
  return std::visit(Visitor{}, value);
}

std::optional<std::string> LocalStore::getString(std::string_view key) const {
  const auto value = get(key);
  if (!value) return std::nullopt;
  return storeValueText(*value);
}

std::optional<std::int64_t> LocalStore::getInt(std::string_view key) const {
  const auto value = get(key);
  if (!value) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&*value)) return *i;
  if (const auto* s = std::get_if<std::string>(&*value)) {
    std::int64_t out = 0;
    const auto result = std::from_chars(s->data(), s->data() + s->size(), out);
    // The whole text must be consumed: "12" gives 12, while "12a", an empty text or an overflowing
    // number gives nothing.
    if (result.ec == std::errc() && result.ptr == s->data() + s->size() && !s->empty()) return out;
  }
  return std::nullopt;
}

}  // namespace rt
