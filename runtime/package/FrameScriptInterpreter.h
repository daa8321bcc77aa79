#pragma once

// Runs frame-script operations of a package on a clip. The playhead operations go through the
// clip's own virtual operations (a button's stop() binds its hit area); the book's operations go
// through the hooks. Operations run in the order written; a jump runs its frame's script after
// the running one returns (the timeline's rule).
//
// Callback slots: "onSplash", "onSplashStop", "onBack", "onComplete" and "onRemoved" are dynamic
// slots that page code sets on the clip (std::function<void()> or
// std::function<void(DisplayObject&)>, which gets the clip). A slot that is not set is skipped.
// "onComplete" and "onRemoved" are one-shot: the slot is cleared before the callback runs, so a
// callback may set itself again.

#include <memory>
#include <vector>

#include "runtime/display/Timeline.h"
#include "runtime/package/FrameScriptHooks.h"
#include "runtime/package/PackageDefinition.h"

namespace rt {

class FrameScriptInterpreter {
 public:
  // One frame's script. The hooks are read when the script runs, so hooks set later apply.
  static FrameScript compile(std::vector<ScriptOp> ops,
                             std::shared_ptr<const FrameScriptHooks> hooks);
  static void run(MovieClip& clip, const ScriptOp& op, const FrameScriptHooks& hooks);
};

}  // namespace rt
