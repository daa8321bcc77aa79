/*
 * Ties four class names to factories, so that overlay screens and their buttons can be created
 * from a name alone; a changed string no longer matches the symbols that use it.
 */
#include "view/screens/external/ExternalScreenClasses.h"

#include "runtime/package/ClassSpace.h"
#include "view/buttons/CreditsButton.h"
#include "view/buttons/ShowcaseButton.h"
#include "view/screens/external/CreditsCore.h"
#include "view/screens/external/ShowcaseCore.h"

using rt::factoryOf;

void registerExternalScreenClasses(rt::ClassSpace& space) {
  space.registerClass("CreditsCore", factoryOf<CreditsCore>());
  space.registerClass("ShowcaseCore", factoryOf<ShowcaseCore>());
  space.registerClass("CreditsButton", factoryOf<CreditsButton>());
  space.registerClass("ShowcaseButton", factoryOf<ShowcaseButton>());
}
