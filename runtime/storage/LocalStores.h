#pragma once

#include <memory>
#include <string_view>

#include "runtime/storage/LocalStore.h"

namespace rt {

// The local stores service: open(name, path) gives the data set that this store name and path
// identify; the same pair always gives the same data, also in a later run (the real service).
// The path defaults to "/"; an empty path means "/".
//
// instance() is the service in force: an in-memory one until the program installs the SQLite
// one (see Services.h).
class LocalStores {
 public:
  virtual ~LocalStores() = default;
  virtual std::shared_ptr<LocalStore> open(std::string_view name, std::string_view path = "/") = 0;

  static LocalStores& instance();
  static void setInstance(std::shared_ptr<LocalStores> stores);
};

}  // namespace rt
