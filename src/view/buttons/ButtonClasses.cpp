/*
 * Connects names used by package symbols to C++ factories, then fills four of the space's
 * frame-script hooks. Each hook receives a plain movie clip and finds the class it needs by a
 * dynamic cast, so one hook serves that class and its subclasses. The hooks capture nothing.
 */
#include "view/buttons/ButtonClasses.h"

#include <memory>
#include <string>
#include <vector>

#include "runtime/package/ClassSpace.h"
#include "view/MultiFPSMovieClip.h"
#include "view/buttons/ClickAndHold.h"
#include "view/buttons/CoreButton.h"
#include "view/buttons/CoreTapButton.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/PlayStopButton.h"
#include "view/buttons/SimpleTouchButton.h"
#include "view/buttons/TwoFrameButton.h"

using rt::factoryOf;

void registerButtonClasses(rt::ClassSpace& space) {
  space.registerClass("MultiFPSMovieClip", factoryOf<MultiFPSMovieClip>());
  space.registerClass("CoreButton", factoryOf<CoreButton>());
  space.registerClass("CoreTapButton", factoryOf<CoreTapButton>());
  space.registerClass("MultiFrameButton", factoryOf<MultiFrameButton>());
  space.registerClass("PlayStopButton", factoryOf<PlayStopButton>());
  space.registerClass("TwoFrameButton", factoryOf<TwoFrameButton>());
  space.registerClass("ClickAndHold", factoryOf<ClickAndHold>());
  space.registerClass("SimpleTouchButton", factoryOf<SimpleTouchButton>());

  // On a clip of another class these operations mean nothing and do nothing.
  rt::FrameScriptHooks& hooks = space.hooks();
  // The call is virtual: a ClickAndHold reached through this pointer runs its own repeat and loops
  // its hold animation.
  hooks.repeat = [](rt::MovieClip& clip) {
    if (auto* c = dynamic_cast<MultiFPSMovieClip*>(&clip)) c->repeat();
  };
  hooks.reset = [](rt::MovieClip& clip) {
    if (auto* c = dynamic_cast<MultiFrameButton*>(&clip)) c->reset();
  };
  hooks.sounds = [](rt::MovieClip& clip, const std::vector<std::string>& list,
                    const std::string& group) {
    if (auto* c = dynamic_cast<CoreButton*>(&clip)) c->setSounds(list, group);
  };
  // Only the limit changes here; the current count stays as it is until the next press or a reset.
  hooks.steps = [](rt::MovieClip& clip, int n) {
    if (auto* c = dynamic_cast<MultiFrameButton*>(&clip)) c->steps = n;
  };
}
