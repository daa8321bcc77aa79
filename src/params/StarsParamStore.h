#pragma once

#include <memory>
#include <optional>

#include "params/StarsParam.h"

namespace rt {
class LocalStore;
}

// The local store that keeps the found stars: named by the application's storage name followed
// by "/stars", path "/". Opened on every use, so a change of the storage name or of the store
// service (tests, start-up) is always followed.
class StarsParamStore {
 public:
  StarsParamStore() = delete;

  // The four values, or nothing when no `stars` value is stored or a total is not an integer.
  static std::optional<StarsParam::Stored> read();
  // Whether anything is stored under the key `stars`.
  static bool exists();
  // Writes the four values together and flushes; false when the store could not take them.
  static bool write(const StarsParam::Stored& values);

 private:
  static std::shared_ptr<rt::LocalStore> open();
};
