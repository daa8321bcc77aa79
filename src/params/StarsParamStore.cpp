/*
 * Translates between the four star values and the entries of a local store, opening that store
 * anew for each operation. Reading sorts what it finds into unavailable, absent, rejected or
 * stored, and checks each entry by itself: known key, right kind, count within range. Writing
 * hands over all four values in one call. Moving aside copies the record first and clears it only
 * once the copy exists.
 */
#include "params/StarsParamStore.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "params/ExternalLinks.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/storage/LocalStores.h"

std::shared_ptr<rt::LocalStore> StarsParamStore::open() {
  return rt::LocalStores::instance().open(ExternalLinks::SO_URI + StarsParam::STORE_SUFFIX,
                                          StarsParam::STORE_PATH);
}

StarsParamStore::Reading StarsParamStore::read() {
  Reading out;
  const std::shared_ptr<rt::LocalStore> store = open();
  if (!store) return out;
  const std::optional<rt::LocalStore::Entries> entries = store->readAll();
  if (!entries) return out;
  if (entries->empty()) {
    out.kind = Reading::Kind::Absent;
    return out;
  }
  // From here the record counts as rejected until all checks pass, so each early return below only
  // has to fill in the reason.
  out.kind = Reading::Kind::Rejected;
  const std::string_view texts[] = {StarsParam::KEY_STARS, StarsParam::KEY_FOUND};
  const std::string_view ints[] = {StarsParam::KEY_TOTAL_FOUND, StarsParam::KEY_TOTAL_TO_FIND};
  // The indexes follow the order of the names array further down: stars, found, totalFound,
  // totalToFind.
  bool seen[4] = {false, false, false, false};
  for (const auto& [key, value] : *entries) {
    const auto* text = std::get_if<std::string>(&value);
    // A count is written as an integer; one kept as the text of an integer reads the same.
    std::optional<std::int64_t> number;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
      number = *i;
    } else if (text && !text->empty()) {
      std::int64_t parsed = 0;
      const auto result = std::from_chars(text->data(), text->data() + text->size(), parsed);
      // The whole text must be consumed: "12" gives 12, while "12a" stops at the "a" and leaves no
      // number.
      if (result.ec == std::errc() && result.ptr == text->data() + text->size()) number = parsed;
    }
    if (key == texts[0] || key == texts[1]) {
      if (!text) {
        out.why = "the value " + key + " is not a text";
        return out;
      }
      (key == texts[0] ? out.stored.stars : out.stored.found) = *text;
      seen[key == texts[0] ? 0 : 1] = true;
    } else if (key == ints[0] || key == ints[1]) {
      // The upper bound keeps the narrowing to int below from changing the value.
      if (!number || *number < 0 || *number > std::numeric_limits<int>::max()) {
        out.why = "the value " + key + " is not a count";
        return out;
      }
      (key == ints[0] ? out.stored.totalFound : out.stored.totalToFind) = static_cast<int>(*number);
      seen[key == ints[0] ? 2 : 3] = true;
    } else {
      out.why = "an unknown key " + key;
      return out;
    }
  }
  const std::string_view names[] = {texts[0], texts[1], ints[0], ints[1]};
  for (int i = 0; i < 4; ++i) {
    if (!seen[i]) {
      out.why = "no value " + std::string(names[i]);
      return out;
    }
  }
  out.kind = Reading::Kind::Stored;
  return out;
}

bool StarsParamStore::write(const StarsParam::Stored& values) {
  const std::shared_ptr<rt::LocalStore> store = open();
  if (!store) return false;
  // The counts are widened to 64 bits because that is the integer type read() looks for.
  return store->write(
      {{StarsParam::KEY_STARS, values.stars},
       {StarsParam::KEY_TOTAL_FOUND, static_cast<std::int64_t>(values.totalFound)},
       {StarsParam::KEY_TOTAL_TO_FIND, static_cast<std::int64_t>(values.totalToFind)},
       {StarsParam::KEY_FOUND, values.found}});
}

std::optional<std::string> StarsParamStore::moveAside() {
  const std::shared_ptr<rt::LocalStore> store = open();
  if (!store) return std::nullopt;
  // The copy must come before the removal; without one the record is left in place.
  std::optional<std::string> copy = store->keepCopy("rejected");
  // The copy holds it now; should the removal fail, the next write replaces it all the same.
  if (copy) store->clear();
  return copy;
}
