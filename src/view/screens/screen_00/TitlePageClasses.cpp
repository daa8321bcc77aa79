/*
 * Ties four class names to factories, so that the title page and its parts can be created by name;
 * each string has to equal the name asked for in the class space.
 */
#include "view/screens/screen_00/TitlePageClasses.h"

#include <memory>

#include "runtime/package/ClassSpace.h"
#include "view/screens/screen_00/FirstStarText_00.h"
#include "view/screens/screen_00/S00.h"
#include "view/screens/screen_00/StartButton.h"
#include "view/screens/screen_00/TitleButton_00.h"

using rt::factoryOf;

void registerTitlePageClasses(rt::ClassSpace& space) {
  space.registerClass("S00", factoryOf<S00>());
  space.registerClass("StartButton", factoryOf<StartButton>());
  space.registerClass("TitleButton_00", factoryOf<TitleButton_00>());
  space.registerClass("FirstStarText_00", factoryOf<FirstStarText_00>());
}
