#pragma once

#include <string>

#include "params/SoundGroupNames.h"

// The sound shortcut of the frame scripts: one short call puts a sound request on the hub.
class S {
 public:
  // An empty name puts nothing on the hub. Nothing is read back.
  static void play(const std::string& name,
                   const std::string& group = SoundGroupNames::DEFAULT_GROUP);
  static void stop(const std::string& name,
                   const std::string& group = SoundGroupNames::DEFAULT_GROUP);
};
