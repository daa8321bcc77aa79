/*
 * Wraps a sound name and group in a GameSoundEvent and dispatches it on the shared GameDispatcher;
 * play and stop differ only in the event type.
 */
#include "S.h"

#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"

void S::play(const std::string& name, const std::string& group) {
  if (name.empty()) return;
  GameSoundEvent event(GameSoundEvent::PLAY_SOUND, name, group);
  GameDispatcher::getInstance().dispatchEvent(event);
}

void S::stop(const std::string& name, const std::string& group) {
  if (name.empty()) return;
  GameSoundEvent event(GameSoundEvent::STOP_SOUND, name, group);
  GameDispatcher::getInstance().dispatchEvent(event);
}
