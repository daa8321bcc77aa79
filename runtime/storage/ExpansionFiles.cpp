#include "runtime/storage/ExpansionFiles.h"

#include <utility>

#include "runtime/base/Log.h"

namespace rt {

namespace {
std::shared_ptr<ExpansionFiles>& current() {
  static std::shared_ptr<ExpansionFiles> service;
  return service;
}
}  // namespace

ExpansionFiles* ExpansionFiles::instance() { return current().get(); }

void ExpansionFiles::setInstance(std::shared_ptr<ExpansionFiles> service) {
  current() = std::move(service);
}

bool ExpansionFiles::validSetup(const std::string& publicKey,
                                const std::vector<std::int8_t>& salt) {
  // Neither the key nor the salt goes into the log, not even in part.
  if (publicKey.empty()) {
    debugLog("EXPANSION: set up without a public key");
    return false;
  }
  if (salt.size() != 20) {
    debugLog("EXPANSION: the salt must hold 20 values, not " + std::to_string(salt.size()));
    return false;
  }
  return true;
}

}  // namespace rt
