/*
 * Holds the one service in force, created in memory on first use; setting null installs a fresh,
 * empty in-memory service, so instance() has an object to return.
 */
#include "runtime/storage/LocalStores.h"

#include <utility>

#include "runtime/storage/MemoryLocalStores.h"

namespace rt {

namespace {
std::shared_ptr<LocalStores>& current() {
  static std::shared_ptr<LocalStores> stores = std::make_shared<MemoryLocalStores>();
  return stores;
}
}  // namespace

LocalStores& LocalStores::instance() { return *current(); }

void LocalStores::setInstance(std::shared_ptr<LocalStores> stores) {
  current() = stores ? std::move(stores) : std::make_shared<MemoryLocalStores>();
}

}  // namespace rt
