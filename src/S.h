#pragma once

#include <string>

#include "control/sound/SoundController.h"

// The sound shortcut of the frame scripts: one short call puts a sound request on the hub.
class S {
 public:
  // An empty name puts nothing on the hub. Nothing is read back.
  static void play(const std::string& name,
                   const std::string& group = SoundController::DEFAULT_GROUP);
  static void stop(const std::string& name,
                   const std::string& group = SoundController::DEFAULT_GROUP);
};
