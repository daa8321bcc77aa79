/*
 * Registers the page and its console plane by name, each with a factory that the class space can
 * call.
 */
#include "view/screens/screen_07/SpaceshipPageClasses.h"

#include "runtime/package/ClassSpace.h"
#include "view/screens/screen_07/S07.h"
#include "view/screens/screen_07/S07_PlanStatek.h"

using rt::factoryOf;

void registerSpaceshipPageClasses(rt::ClassSpace& space) {
  space.registerClass("S07", factoryOf<S07>());
  space.registerClass("S07_PlanStatek", factoryOf<S07_PlanStatek>());
}
