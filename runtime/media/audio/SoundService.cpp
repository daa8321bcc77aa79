/*
 * Keeps the one sound service of the process: a RecordingSoundService until setSoundService() puts
 * another in its place; a null service changes nothing.
 */
#include "runtime/media/audio/SoundService.h"

#include "runtime/media/audio/RecordingSoundService.h"

namespace rt {

namespace {
std::shared_ptr<SoundService>& serviceSlot() {
  static std::shared_ptr<SoundService> slot = std::make_shared<RecordingSoundService>();
  return slot;
}
}  // namespace

SoundService& soundService() { return *serviceSlot(); }

void setSoundService(std::shared_ptr<SoundService> service) {
  if (service) serviceSlot() = std::move(service);
}

}  // namespace rt
