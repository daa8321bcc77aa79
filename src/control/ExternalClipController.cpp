/*
 * Creates the single instance on first use; after releaseInstance() the next getInstance() makes a
 * new one with no screenController registered.
 */
#include "control/ExternalClipController.h"

#include "utils/SingletonError.h"

ExternalClipController::ExternalClipController() {
  if (_instance) throw SingletonError("ExternalClipController");
}

ExternalClipController& ExternalClipController::getInstance() {
  if (!_instance) _instance.reset(new ExternalClipController());
  return *_instance;
}

void ExternalClipController::releaseInstance() { _instance.reset(); }
