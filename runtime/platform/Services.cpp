#include "runtime/platform/Services.h"

#include <memory>

#include "runtime/platform/LocalStores.h"
#include "runtime/platform/SqliteLocalStores.h"
#include "runtime/platform/StorageFolder.h"

namespace rt {

void installDesktopServices(const DesktopServiceOptions& options) {
  const std::string storeFile = options.storeFile.empty()
                                    ? StorageFolder::resolve(SqliteLocalStores::kFileName)
                                    : options.storeFile;
  LocalStores::setInstance(std::make_shared<SqliteLocalStores>(storeFile));
}

void installTestServices() { LocalStores::setInstance(nullptr); }

}  // namespace rt
