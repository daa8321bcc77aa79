/*
 * Swaps in a new loading context; existing holders keep the old one.
 */
#include "params/GameParams.h"

void GameParams::initContext() {
  context = std::make_shared<rt::AssetContext>();
  rt::AssetContext::setDefaultContext(context);
}
