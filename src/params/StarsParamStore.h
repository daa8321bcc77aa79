#pragma once

#include <memory>
#include <optional>
#include <string>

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

  struct Reading {
    enum class Kind {
      Unavailable,  // the store could not be read now (held by another process, failing)
      Absent,       // nothing is stored: a fresh book
      Rejected,     // something is stored that the book did not write as it is (`why`)
      Stored,       // the four values, as written (`stored`)
    };
    Kind kind = Kind::Unavailable;
    StarsParam::Stored stored;
    std::string why;
  };

  // The record, read at once. A value of the wrong kind, a missing one or one the book never
  // writes rejects the record; whether the values agree with each other is StarsParam's to say.
  static Reading read();
  // Writes the four values together and flushes; false when the store could not take them.
  static bool write(const StarsParam::Stored& values);
  // Keeps a copy of the store as it is now and removes the record, so that it is neither
  // overwritten nor met again; the copy's name, or nothing when no copy could be made (the
  // record then stays as it is).
  static std::optional<std::string> moveAside();

 private:
  static std::shared_ptr<rt::LocalStore> open();
};
