#pragma once

#include <string>

#include "params/SoundGroupNames.h"
#include "runtime/events/Event.h"

// A sound request on the hub. The sound system writes receivedSoundID while it handles a
// "GSE.playSound", so the sender reads the chosen variant after the dispatch returns.
class GameSoundEvent : public rt::Event {
 public:
  static constexpr const char* PLAY_SOUND = "GSE.playSound";
  static constexpr const char* STOP_SOUND = "GSE.stopSound";
  static constexpr const char* MUTE_GROUP = "GSE.muteGroup";
  static constexpr const char* UNMUTE_GROUP = "GSE.unmuteGroup";
  static constexpr const char* STOP_GROUP = "GSE.stopGroup";

  explicit GameSoundEvent(std::string type, std::string name = "",
                          std::string group = SoundGroupNames::DEFAULT_GROUP, bool bubbles = false);

  std::string name;
  // "" is treated as the default group by the sound system.
  std::string group;
  // The variant chosen, -1 when the playing instance carries on, 0 when nothing started.
  int receivedSoundID = 0;
};
