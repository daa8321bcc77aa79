#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

// A stored value keeps its kind: text, integer, number or Boolean.
using StoreValue = std::variant<std::string, std::int64_t, double, bool>;

// The value as text: integers in decimal, Booleans "true"/"false", numbers in the shortest
// form that reads back the same.
std::string storeValueText(const StoreValue& value);

// One persistent data set of string keys to values, identified by a store name and a path
// (see LocalStores). Every write is on disk when it returns, and a write of several values
// lands whole or not at all. An absent key gives nothing; an empty text is a value.
class LocalStore {
 public:
  using Entries = std::vector<std::pair<std::string, StoreValue>>;

  virtual ~LocalStore() = default;

  virtual std::optional<StoreValue> get(std::string_view key) const = 0;
  virtual std::vector<std::string> keys() const = 0;
  // Every value of the data set, read at once. Nothing when the store cannot be read now (held
  // by another process, or failing), which is not the same as an empty data set. Never waits
  // for another process: a busy store is tried again later by the caller.
  virtual std::optional<Entries> readAll() const = 0;
  // Keeps a copy of everything stored as it is now beside the store, for a person to look at;
  // the copy's name, or nothing (with a debug line) when it could not be made.
  virtual std::optional<std::string> keepCopy(std::string_view label) = 0;
  // All values written together, flushed. False (with a debug line) when it could not be stored;
  // the previous values then stay.
  virtual bool write(const Entries& values) = 0;
  virtual bool remove(std::string_view key) = 0;
  virtual bool clear() = 0;

  bool set(std::string_view key, StoreValue value) {
    return write({{std::string(key), std::move(value)}});
  }
  bool has(std::string_view key) const { return get(key).has_value(); }
  // Any kind of value, as text.
  std::optional<std::string> getString(std::string_view key) const;
  // An integer, or a text that reads entirely as one.
  std::optional<std::int64_t> getInt(std::string_view key) const;
};

}  // namespace rt
