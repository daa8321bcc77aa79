/*
 * Registers four classes by name and then gives page 8 the factory for its bubble symbol.
 */
#include "view/screens/screen_06/KeyPagesClasses.h"

#include "runtime/package/ClassSpace.h"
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
  // Stands after the registrations, so the space already knows all four classes when the factory
  // is asked for.
  S08::bubbleClass = space.factory(S08::BUBBLE_CLASS);
}
