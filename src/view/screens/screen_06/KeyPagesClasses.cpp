#include "view/screens/screen_06/KeyPagesClasses.h"

#include <string>

#include "S.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/FrameScriptHooks.h"
#include "view/screens/screen_06/S06.h"
#include "view/screens/screen_08/S08.h"
#include "view/screens/screen_08/S08_Bubble.h"
#include "view/screens/screen_08/S08_KluczButton.h"

using rt::factoryOf;

void registerKeyPagesClasses(rt::ClassSpace& space) {
  space.registerClass("S06", factoryOf<S06>());
  space.registerClass("S08", factoryOf<S08>());
  space.registerClass("S08_KluczButton", factoryOf<S08_KluczButton>());
  space.registerClass("S08_Bubble", factoryOf<S08_Bubble>());
  S08::bubbleClass = space.factory(S08::BUBBLE_CLASS);
  // The cues of these pages' clips (the chest's opening among them) are sound requests on the
  // hub; where no earlier registration routes them, they go through S.
  rt::FrameScriptHooks& hooks = space.hooks();
  if (!hooks.sound) {
    hooks.sound = [](rt::MovieClip&, const std::string& name, const std::string& group) {
      S::play(name, group);
    };
  }
  if (!hooks.halt) {
    hooks.halt = [](rt::MovieClip&, const std::string& name, const std::string& group) {
      S::stop(name, group);
    };
  }
}
