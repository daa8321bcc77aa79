/*
 * Sets up the process-wide store, URL opener and device record, either for a desktop run or for
 * tests. The desktop setup lets its options override the store's place and single device fields,
 * while the test setup passes null for the first two and a fixed device record.
 */
#include "runtime/platform/Services.h"

#include <memory>
#include <utility>

#include "runtime/platform/Device.h"
#include "runtime/platform/LocalStores.h"
#include "runtime/platform/SqliteLocalStores.h"
#include "runtime/platform/StorageFolder.h"
#include "runtime/platform/UrlOpener.h"

namespace rt {

void installDesktopServices(const DesktopServiceOptions& options) {
  const std::string storeFile = options.storeFile.empty()
                                    ? StorageFolder::resolve(SqliteLocalStores::kFileName)
                                    : options.storeFile;
  LocalStores::setInstance(std::make_shared<SqliteLocalStores>(storeFile));
  UrlOpener::setInstance(std::make_shared<DesktopUrlOpener>());

  // Detection fills the whole record first, so an option left unset keeps the detected value; the
  // record is stored once, when complete.
  DeviceInfo device = Device::detect();
  if (options.manufacturer) device.manufacturer = *options.manufacturer;
  if (options.os) device.os = *options.os;
  if (options.language) device.language = *options.language;
  if (options.touchSupported) device.touchSupported = *options.touchSupported;
  if (options.screenWidth) device.screenWidth = *options.screenWidth;
  if (options.screenHeight) device.screenHeight = *options.screenHeight;
  Device::set(std::move(device));
}

void installTestServices() {
  LocalStores::setInstance(nullptr);
  UrlOpener::setInstance(nullptr);
  Device::set(Device::testInfo());
}

}  // namespace rt
