#pragma once

// What the frame-script operations that the runtime does not own do. The application installs
// these on its class space (runtime/package/ClassSpace.h): the sound requests go to its event
// hub, the clip operations to its clip and button bases. An operation whose hook is not set
// does nothing.

#include <functional>
#include <string>
#include <vector>

namespace rt {

class MovieClip;

struct FrameScriptHooks {
  using SoundHook =
      std::function<void(MovieClip&, const std::string& name, const std::string& group)>;
  using ClipHook = std::function<void(MovieClip&)>;

  SoundHook sound;  // request a sound
  SoundHook halt;   // halt a sound
  ClipHook repeat;  // repeat(): end an animation
  ClipHook reset;   // reset(): the step count starts again
  std::function<void(MovieClip&, const std::vector<std::string>& sounds, const std::string& group)>
      sounds;                                  // the clip's sound list and group
  std::function<void(MovieClip&, int)> steps;  // the clip's step count wrap
  // The locale code ("pl", "en", "es", "ru", "ch") whose text a new text child shows; "pl"
  // when not set.
  std::function<std::string()> locale;
};

}  // namespace rt
