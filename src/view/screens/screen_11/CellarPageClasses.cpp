/*
 * Registers a factory for the cellar page under the name "S11".
 */
#include "view/screens/screen_11/CellarPageClasses.h"

#include "runtime/package/ClassSpace.h"
#include "view/screens/screen_11/S11.h"

void registerCellarPageClasses(rt::ClassSpace& space) {
  space.registerClass("S11", rt::factoryOf<S11>());
}
