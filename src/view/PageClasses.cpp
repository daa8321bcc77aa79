/*
 * Registers one factory per page base; each call makes a new shared object and returns it as a
 * display object, the common type the class space receives.
 */
#include "view/PageClasses.h"

#include <memory>

#include "runtime/package/ClassSpace.h"
#include "view/ExternalClip.h"
#include "view/MultilanguageClip.h"
#include "view/ScreenCore.h"

void registerPageClasses(rt::ClassSpace& space) {
  space.registerClass("ScreenCore", [](std::shared_ptr<const rt::Timeline> timeline) {
    return std::static_pointer_cast<rt::DisplayObject>(
        std::make_shared<ScreenCore>(std::move(timeline)));
  });
  // A placeholder has no timeline: the class space places its marker as plain children.
  space.registerClass("ExternalClip", [](std::shared_ptr<const rt::Timeline>) {
    return std::static_pointer_cast<rt::DisplayObject>(std::make_shared<ExternalClip>());
  });
  // The timeline is passed on here because its frame labels are what the clip matches against the
  // locale.
  space.registerClass("MultilanguageClip", [](std::shared_ptr<const rt::Timeline> timeline) {
    return std::static_pointer_cast<rt::DisplayObject>(
        std::make_shared<MultilanguageClip>(std::move(timeline)));
  });
}
