/*
 * Holds the process-wide sound service in a function-local static built on first use; a reference
 * from instance() stays valid only while something still owns that service.
 */
#include "runtime/audio/SoundService.h"

#include "runtime/audio/RecordingSoundService.h"

namespace rt {

namespace {
std::shared_ptr<SoundService>& serviceSlot() {
  static std::shared_ptr<SoundService> slot = std::make_shared<RecordingSoundService>();
  return slot;
}
}  // namespace

SoundService& SoundService::instance() { return *serviceSlot(); }

void SoundService::setInstance(std::shared_ptr<SoundService> service) {
  serviceSlot() = service ? std::move(service) : std::make_shared<RecordingSoundService>();
}

}  // namespace rt
