/*
 * Chooses which implementation stands behind each service: the desktop ones, set up from the
 * program's options, or the test ones. Both functions work through the services' static
 * setInstance() and Device::set(), so a later call replaces what an earlier one installed.
 */
#include "runtime/services/Services.h"

#include <memory>
#include <utility>

#include "runtime/device/Device.h"
#include "runtime/device/Dialogs.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/storage/DesktopExpansionFiles.h"
#include "runtime/storage/LocalStores.h"
#include "runtime/storage/SqliteLocalStores.h"
#include "runtime/storage/StorageFolder.h"

namespace rt {

void installDesktopServices(const DesktopServiceOptions& options) {
  // The path is worked out here and handed over as a string, so a storage folder of the program's
  // choice has to be set before this call.
  const std::string storeFile = options.storeFile.empty()
                                    ? StorageFolder::resolve(SqliteLocalStores::kFileName)
                                    : options.storeFile;
  LocalStores::setInstance(std::make_shared<SqliteLocalStores>(storeFile));
  UrlOpener::setInstance(std::make_shared<DesktopUrlOpener>());
  Dialogs::setInstance(std::make_shared<DesktopDialogs>());
  if (!options.expansionSourceFolder.empty()) {
    DesktopExpansionFiles::Settings expansion;
    expansion.sourceFolder = options.expansionSourceFolder;
    expansion.sourceName = options.expansionSourceName;
    ExpansionFiles::setInstance(std::make_shared<DesktopExpansionFiles>(std::move(expansion)));
  } else {
    // Set explicitly, so that a service from an earlier call does not stay in force.
    ExpansionFiles::setInstance(nullptr);
  }

  // The display is opened only for facts that must come from it: a headless run gives them
  // all and needs no video subsystem.
  const bool displayKnown =
      options.screenWidth && options.screenHeight && options.touchSupported.has_value();
  // With a width and height given but no touchSupported, this still passes true. Detection runs
  // before the overrides below, which replace a fact whenever the option holds a value, even false
  // or an empty string.
  DeviceInfo device = Device::detect(!displayKnown);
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
  ExpansionFiles::setInstance(nullptr);
  Dialogs::setInstance(nullptr);
  Device::set(Device::testInfo());
}

}  // namespace rt
