/*
 * Keeps the shared default context in a function-local static, made on first use; replacing it
 * affects later queues, since each queue stores its own pointer.
 */
#include "runtime/assets/AssetContext.h"

namespace rt {

namespace {
std::shared_ptr<AssetContext>& slot() {
  static std::shared_ptr<AssetContext> context = std::make_shared<AssetContext>();
  return context;
}
}  // namespace

const std::shared_ptr<AssetContext>& AssetContext::defaultContext() { return slot(); }

void AssetContext::setDefaultContext(std::shared_ptr<AssetContext> context) {
  slot() = context ? std::move(context) : std::make_shared<AssetContext>();
}

}  // namespace rt
