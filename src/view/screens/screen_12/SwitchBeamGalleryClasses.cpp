/*
 * Registers factories for the pages S12, S13 and S22 in the class space, each under the name of
 * its class.
 */
#include "view/screens/screen_12/SwitchBeamGalleryClasses.h"

#include "runtime/package/ClassSpace.h"
#include "view/screens/screen_12/S12.h"
#include "view/screens/screen_13/S13.h"
#include "view/screens/screen_22/S22.h"

using rt::factoryOf;

void registerSwitchBeamGalleryClasses(rt::ClassSpace& space) {
  space.registerClass("S12", factoryOf<S12>());
  space.registerClass("S13", factoryOf<S13>());
  space.registerClass("S22", factoryOf<S22>());
}
