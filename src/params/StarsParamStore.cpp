/*
 * Moves the four star values between StarsParam and the local store. Each operation opens the
 * store by a name built from ExternalLinks::SO_URI, so the deployment settings must be applied
 * before the first call. Reading is all or nothing: one missing or wrongly typed value gives null,
 * and StarsParam::init() then asks exists() whether there was a record at all.
 */
#include "params/StarsParamStore.h"

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "params/ExternalLinks.h"
#include "runtime/platform/LocalStore.h"
#include "runtime/platform/LocalStores.h"

namespace {

std::optional<int> readInt(const rt::LocalStore& store, const char* key) {
  const std::optional<std::int64_t> value = store.getInt(key);
  // The range is checked before narrowing: 3000000000 fits the stored 64 bits but not an int.
  // Counts below zero are refused too.
  if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*value);
}

// The two texts must have been written as texts: anything else cannot be ours.
std::optional<std::string> readText(const rt::LocalStore& store, const char* key) {
  const std::optional<rt::StoreValue> value = store.get(key);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&*value)) return *text;
  return std::nullopt;
}

}  // namespace

std::shared_ptr<rt::LocalStore> StarsParamStore::open() {
  // With the prefix "book" the store is named "book/stars".
  return rt::LocalStores::instance().open(ExternalLinks::SO_URI + StarsParam::STORE_SUFFIX,
                                          StarsParam::STORE_PATH);
}

bool StarsParamStore::exists() {
  const std::shared_ptr<rt::LocalStore> store = open();
  // The stars key stands for the whole record, as write() passes all four values together.
  return store && store->has(StarsParam::KEY_STARS);
}

std::optional<StarsParam::Stored> StarsParamStore::read() {
  const std::shared_ptr<rt::LocalStore> store = open();
  if (!store) return std::nullopt;
  const std::optional<std::string> stars = readText(*store, StarsParam::KEY_STARS);
  if (!stars) return std::nullopt;
  const std::optional<std::string> found = readText(*store, StarsParam::KEY_FOUND);
  const std::optional<int> totalFound = readInt(*store, StarsParam::KEY_TOTAL_FOUND);
  const std::optional<int> totalToFind = readInt(*store, StarsParam::KEY_TOTAL_TO_FIND);
  if (!found || !totalFound || !totalToFind) return std::nullopt;
  StarsParam::Stored stored;
  stored.stars = *stars;
  stored.found = *found;
  stored.totalFound = *totalFound;
  stored.totalToFind = *totalToFind;
  return stored;
}

bool StarsParamStore::write(const StarsParam::Stored& values) {
  const std::shared_ptr<rt::LocalStore> store = open();
  if (!store) return false;
  // All four go in one call, because decode() rejects a record whose flags, counts and totals
  // disagree. The ints are widened to the 64-bit type that getInt() returns.
  return store->write(
      {{StarsParam::KEY_STARS, values.stars},
       {StarsParam::KEY_TOTAL_FOUND, static_cast<std::int64_t>(values.totalFound)},
       {StarsParam::KEY_TOTAL_TO_FIND, static_cast<std::int64_t>(values.totalToFind)},
       {StarsParam::KEY_FOUND, values.found}});
}
