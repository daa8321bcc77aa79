/*
 * Keeps one rt::ClassSpace for the process behind static functions and uses it to turn names into
 * display objects. registerBookClasses() enters the application's classes, the two readers add the
 * symbols of packages as they are loaded, and create() looks a name up in the result. Access goes
 * through space(), so after reset() these functions work on the new, empty space and the classes
 * have to be registered again. Readers taken before a reset stay tied to the space they were made
 * with.
 */
#include "view/BookClassSpace.h"

#include <stdexcept>
#include <utility>

#include "TheCutsceneBlink.h"
#include "TheStarButton.h"
#include "model/LanguageModel.h"
#include "runtime/display/Sprite.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
#include "view/PageClasses.h"
#include "view/PropSoundHooks.h"
#include "view/buttons/ButtonClasses.h"
#include "view/buttons/StarButton.h"
#include "view/components/CutsceneKurtyna.h"
#include "view/components/LanguageSelector.h"
#include "view/components/LectorClipCore.h"
#include "view/components/NavigationStarsBar.h"
#include "view/components/ParentalPopupCore.h"
#include "view/components/Star.h"
#include "view/screens/external/ExternalScreenClasses.h"
#include "view/screens/screen_00/TitlePageClasses.h"
#include "view/screens/screen_06/KeyPagesClasses.h"
#include "view/screens/screen_07/SpaceshipPageClasses.h"
#include "view/screens/screen_11/CellarPageClasses.h"
#include "view/screens/screen_12/SwitchBeamGalleryClasses.h"

namespace {

// Hands out the pointer by reference because reset() assigns through it. The local static is made
// on the first call, so code that runs during static initialisation can use it too.
std::shared_ptr<rt::ClassSpace>& space() {
  static std::shared_ptr<rt::ClassSpace> instance = std::make_shared<rt::ClassSpace>();
  return instance;
}

}  // namespace

void BookClassSpace::registerClass(const std::string& name, Factory factory) {
  space()->registerClass(name, std::move(factory));
}

void BookClassSpace::registerBookClasses() {
  registerButtonClasses(*space());
  registerPageClasses(*space());
  registerClass("Star", rt::containerFactoryOf<Star>());
  registerClass("StarButton", rt::factoryOf<StarButton>());
  // The star artwork's symbol gets the class that loops it and removes it at its end.
  space()->registerSymbolClass("TheStarButton", rt::factoryOf<TheStarButton>());
  registerClass("NavigationStarsBar", rt::factoryOf<NavigationStarsBar>());
  registerClass("LectorClipCore", rt::factoryOf<LectorClipCore>());
  registerClass("LanguageSelector", rt::containerFactoryOf<LanguageSelector>());
  registerClass("ParentalPopupCore", rt::factoryOf<ParentalPopupCore>());
  registerClass("CutsceneKurtyna", rt::factoryOf<CutsceneKurtyna>());
  registerClass("TheCutsceneBlink", rt::factoryOf<TheCutsceneBlink>());
  registerTitlePageClasses(*space());
  registerSpaceshipPageClasses(*space());
  registerCellarPageClasses(*space());
  registerKeyPagesClasses(*space());
  registerExternalScreenClasses(*space());
  registerSwitchBeamGalleryClasses(*space());
  registerPropSoundHooks(*space());  // the prop clips' cues reach the hub
  // New text children show the current language.
  space()->hooks().locale = [] { return LanguageModel::getInstance().language->locale(); };
}

namespace {

// Reads a package file at once; what it makes is made from the class space when asked for, and
// fails once the class space is gone.
rt::AssetContext::AnimationReader readerInto(
    std::weak_ptr<rt::ClassSpace> weak,
    std::shared_ptr<rt::DisplayObject> (*make)(rt::ClassSpace&,
                                               std::shared_ptr<const rt::PackageDefinition>)) {
  // Works in two steps: the outer call reads the file, so a load failure shows there, and the
  // maker it returns can run repeatedly on the one parsed package they share. The weak pointer
  // keeps a stored reader from holding a replaced space alive.
  return [weak, make](const std::string& path) -> rt::AssetContext::AnimationMaker {
    auto package = std::make_shared<const rt::PackageDefinition>(rt::PackageLoader::loadFile(path));
    return [weak, make, package]() -> std::shared_ptr<rt::DisplayObject> {
      // The locked pointer holds the space until make() returns, even if reset() runs meanwhile.
      auto s = weak.lock();
      if (!s) throw std::runtime_error("the class space is gone");
      return make(*s, package);
    };
  };
}

}  // namespace

rt::AssetContext::AnimationReader BookClassSpace::animationReader() {
  // The lambda must capture nothing, since readerInto() takes a plain function pointer; the space
  // reaches it as an argument instead.
  return readerInto(space(), [](rt::ClassSpace& s, std::shared_ptr<const rt::PackageDefinition> p) {
    return s.addAnimation(std::move(p));
  });
}

rt::AssetContext::AnimationReader BookClassSpace::packageReader() {
  return readerInto(
      space(),
      [](rt::ClassSpace& s,
         std::shared_ptr<const rt::PackageDefinition> p) -> std::shared_ptr<rt::DisplayObject> {
        s.addPackage(std::move(p));
        // The caller expects a display object, so it gets an empty one; the package's content is
        // then made by name through create().
        return std::make_shared<rt::Sprite>();
      });
}

bool BookClassSpace::hasClass(const std::string& name) { return space()->hasClass(name); }

void BookClassSpace::showLocale(const std::string& locale) { space()->showLocale(locale); }

std::shared_ptr<rt::DisplayObject> BookClassSpace::create(const std::string& name) {
  return space()->create(name);
}

void BookClassSpace::reset() { space() = std::make_shared<rt::ClassSpace>(); }
