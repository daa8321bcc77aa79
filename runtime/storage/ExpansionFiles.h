#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/storage/ExpansionEvent.h"

namespace rt {

// One expansion file of the application: its kind ("main" or "patch"), the version code it
// belongs to and its size in bytes (0: any size).
struct ExpansionFile {
  std::string kind = "main";
  int versionCode = 0;
  std::int64_t size = 0;
};

// The expansion-file service: delivers the large data files that do not ship with the
// program. Set it up with the licensing public key and salt (kept, never logged), describe the
// files, ask whether they are delivered, and start a download, which reports through
// ExpansionEvent ("connected", "state changed", "progress", "complete") between frames.
//
// instance() is null on a device without such a service (the default, and tests unless they
// install TestExpansionFiles); the desktop program installs DesktopExpansionFiles when it is
// given a source folder (Services.h).
class ExpansionFiles : public EventDispatcher {
 public:
  // False when the salt is not 20 values or the key is empty.
  virtual bool setup(std::string publicKey, std::vector<std::int8_t> salt) = 0;
  virtual void addFile(ExpansionFile file) = 0;
  virtual std::vector<ExpansionFile> files() const = 0;
  // Every added file is in the expansion folder, whole (of its described size).
  virtual bool delivered() const = 0;
  // False when the service is not set up or a download is running; else the events follow.
  virtual bool startDownload() = 0;
  virtual bool downloading() const = 0;
  // The folder where delivered files are, ending with "/".
  virtual std::string expansionFolder() const = 0;
  // The name of a delivered file in that folder.
  virtual std::string fileName(const ExpansionFile& file) const = 0;

  static ExpansionFiles* instance();
  static void setInstance(std::shared_ptr<ExpansionFiles> service);

 protected:
  static bool validSetup(const std::string& publicKey, const std::vector<std::int8_t>& salt);
};

}  // namespace rt
