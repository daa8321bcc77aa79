/*
 * Creates the hub on first use; the constructor runs before _instance is assigned, so its check
 * passes then and throws while an instance is held.
 */
#include "events/GameDispatcher.h"

#include "utils/SingletonError.h"

GameDispatcher::GameDispatcher() {
  if (_instance) throw SingletonError("GameDispatcher");
}

GameDispatcher& GameDispatcher::getInstance() {
  if (!_instance) _instance = std::make_shared<GameDispatcher>();
  return *_instance;
}

void GameDispatcher::releaseInstance() { _instance.reset(); }
