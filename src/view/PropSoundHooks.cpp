/*
 * Forwards the name and group unchanged and ignores the clip; registering again replaces the sound
 * and halt hooks already in the space.
 */
#include "view/PropSoundHooks.h"

#include <string>

#include "S.h"
#include "runtime/display/MovieClip.h"
#include "runtime/package/ClassSpace.h"

void registerPropSoundHooks(rt::ClassSpace& space) {
  rt::FrameScriptHooks& hooks = space.hooks();
  hooks.sound = [](rt::MovieClip&, const std::string& name, const std::string& group) {
    S::play(name, group);
  };
  hooks.halt = [](rt::MovieClip&, const std::string& name, const std::string& group) {
    S::stop(name, group);
  };
}
