#pragma once

// How the book reaches the machine.
//
// Every platform service is an interface with a real implementation and a test one. Each
// interface has a static instance() (the one in force) and setInstance() (install another;
// nullptr puts the test implementation back). Until the program installs the real ones, the
// test implementations are in force, so a test never touches the machine unless it asks to.
//
//   service               interface                    real                   test
//   local stores          LocalStores                  SqliteLocalStores      MemoryLocalStores
//   opening an address    UrlOpener                    DesktopUrlOpener       RecordingUrlOpener
//   expansion files       ExpansionFiles (null: none)  DesktopExpansionFiles  TestExpansionFiles
//   native dialogs        Dialogs (null: none)         DesktopDialogs         TestDialogs
//   device facts          Device (DeviceInfo values)   Device::detect()       Device::testInfo()
//
// Installed by installSdlServices() (SdlServices.h), not here:
//   sound                 SoundService (audio/)        SdlSoundService        RecordingSoundService
//   accelerometer         Accelerometer                SdlAccelerometer       AccelerometerFeed
//   life cycle            WindowApplication::instance(): one object, the window reports into it
//
// Plain settings, set by the program (options) or a test; no test implementation needed:
//   StorageFolder (XDG data folder of the book), ApplicationFolder (where the built assets are).
// ZipExtractor works on files only (a worker thread, events between frames): no test double.
// Calls that exist for the book's sake: gcHint() (Memory.h, a no-op), XmlDocument::release().
//
// XmlDocument needs no service: it is pure computation.
//
// The program calls installDesktopServices() once at start-up, after its options have been read;
// tests install what they need, or nothing.

#include <optional>
#include <string>

namespace rt {

struct DesktopServiceOptions {
  // Where the local stores database lives; empty: the storage folder's default.
  std::string storeFile;
  // Where the expansion archive is "downloaded" from; empty: the device has no such service.
  std::string expansionSourceFolder;
  std::string expansionSourceName;  // the archive's file name there (optional)
  // Detected device facts are replaced by the fields set here (program options).
  std::optional<std::string> manufacturer;
  std::optional<std::string> os;
  std::optional<std::string> language;
  std::optional<bool> touchSupported;
  std::optional<int> screenWidth;
  std::optional<int> screenHeight;
};

void installDesktopServices(const DesktopServiceOptions& options = {});
// Puts every test implementation back (fresh and empty).
void installTestServices();

}  // namespace rt
