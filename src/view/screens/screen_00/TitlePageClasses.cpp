#include "view/screens/screen_00/TitlePageClasses.h"

#include <memory>

#include "runtime/package/ClassSpace.h"
#include "view/screens/screen_00/FirstStarText_00.h"
#include "view/screens/screen_00/S00.h"
#include "view/screens/screen_00/StartButton.h"
#include "view/screens/screen_00/TitleButton_00.h"

namespace {
template <class T>
rt::ClassFactory factoryOf() {
  return [](std::shared_ptr<const rt::Timeline> timeline) -> std::shared_ptr<rt::DisplayObject> {
    return std::make_shared<T>(std::move(timeline));
  };
}
}  // namespace

void registerTitlePageClasses(rt::ClassSpace& space) {
  space.registerClass("S00", factoryOf<S00>());
  space.registerClass("StartButton", factoryOf<StartButton>());
  space.registerClass("TitleButton_00", factoryOf<TitleButton_00>());
  space.registerClass("FirstStarText_00", factoryOf<FirstStarText_00>());
}
