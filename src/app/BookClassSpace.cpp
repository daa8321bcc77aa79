/*
 * Keeps one process-wide table from artwork class names to the factories that make them, and
 * offers readers that feed loaded packages into it. The class space library is optional at build
 * time: without its header, registering does nothing, lookups find nothing and the readers throw.
 * Register the book's classes, load a package through a reader, then ask hasClass() or create().
 * reset() swaps in an empty table, after which the classes must be registered again.
 */
#include "app/BookClassSpace.h"

#include <stdexcept>

#include "runtime/display/Sprite.h"
#include "view/PageClasses.h"
#include "view/PropSoundHooks.h"
#include "view/buttons/ButtonClasses.h"
#include "view/buttons/StarButton.h"
#include "view/components/LectorClipCore.h"
#include "view/components/NavigationStarsBar.h"
#include "view/components/Star.h"
#include "view/screens/external/ExternalScreenClasses.h"
#include "view/screens/screen_00/TitlePageClasses.h"
#include "view/screens/screen_06/KeyPagesClasses.h"
#include "view/screens/screen_07/SpaceshipPageClasses.h"
#include "view/screens/screen_11/CellarPageClasses.h"
#include "view/screens/screen_12/SwitchBeamGalleryClasses.h"

#if __has_include("runtime/package/ClassSpace.h")
#define BOOK_HAS_CLASS_SPACE 1
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
#else
#define BOOK_HAS_CLASS_SPACE 0
#endif

namespace {

#if BOOK_HAS_CLASS_SPACE
// Returns a reference to the pointer itself and not a copy, because reset() replaces the table
// through it.
std::shared_ptr<rt::ClassSpace>& space() {
  static std::shared_ptr<rt::ClassSpace> instance = std::make_shared<rt::ClassSpace>();
  return instance;
}
#endif

template <class T>
BookClassSpace::Factory factoryOf() {
  // The lambda captures nothing, so one factory can make any number of objects; each call passes
  // its timeline on to a new T.
  return [](std::shared_ptr<const rt::Timeline> timeline) -> std::shared_ptr<rt::DisplayObject> {
    return std::make_shared<T>(std::move(timeline));
  };
}

}  // namespace

bool BookClassSpace::available() { return BOOK_HAS_CLASS_SPACE != 0; }

void BookClassSpace::registerClass(const std::string& name, Factory factory) {
#if BOOK_HAS_CLASS_SPACE
  space()->registerClass(name, std::move(factory));
#else
  (void)name;
  (void)factory;
#endif
}

void BookClassSpace::registerBookClasses() {
#if BOOK_HAS_CLASS_SPACE
  registerButtonClasses(*space());
  registerPageClasses(*space());
#endif
  // Star is built without a timeline, so factoryOf() does not fit and the timeline passed in is
  // ignored.
  registerClass("Star",
                [](std::shared_ptr<const rt::Timeline>) -> std::shared_ptr<rt::DisplayObject> {
                  return std::make_shared<Star>();
                });
  registerClass("StarButton", factoryOf<StarButton>());
  registerClass("NavigationStarsBar", factoryOf<NavigationStarsBar>());
  registerClass("LectorClipCore", factoryOf<LectorClipCore>());
#if BOOK_HAS_CLASS_SPACE
  registerTitlePageClasses(*space());
  registerSpaceshipPageClasses(*space());
  registerCellarPageClasses(*space());
  registerKeyPagesClasses(*space());
  registerExternalScreenClasses(*space());
#endif
  registerPropSoundHooks(*space());  // the prop clips' cues reach the hub
  registerSwitchBeamGalleryClasses(*space());
  // SEAM(page classes): the other page classes of registeredClasses join here once they exist.
}

rt::AssetContext::AnimationReader BookClassSpace::animationReader() {
#if BOOK_HAS_CLASS_SPACE
  // The reader holds the table weakly. After reset() an old reader or maker fails with an
  // exception and does not fill the new table with classes of an earlier load.
  std::weak_ptr<rt::ClassSpace> weak = space();
  return [weak](const std::string& path) -> rt::AssetContext::AnimationMaker {
    // Reading and adding are two steps: the file is parsed when the reader is called, and the
    // table changes only when the returned maker runs. The package is shared because the maker is
    // a copyable function, and its copies use the same parsed data.
    auto package = std::make_shared<const rt::PackageDefinition>(rt::PackageLoader::loadFile(path));
    return [weak, package]() -> std::shared_ptr<rt::DisplayObject> {
      auto s = weak.lock();
      if (!s) throw std::runtime_error("the class space is gone");
      return s->addAnimation(package);
    };
  };
#else
  return [](const std::string&) -> rt::AssetContext::AnimationMaker {
    throw std::runtime_error("this build has no class space for packages");
  };
#endif
}

// Differs from animationReader() in the maker's last step: the package's classes join the table,
// but no animation of it is built.
rt::AssetContext::AnimationReader BookClassSpace::packageReader() {
#if BOOK_HAS_CLASS_SPACE
  std::weak_ptr<rt::ClassSpace> weak = space();
  return [weak](const std::string& path) -> rt::AssetContext::AnimationMaker {
    auto package = std::make_shared<const rt::PackageDefinition>(rt::PackageLoader::loadFile(path));
    return [weak, package]() -> std::shared_ptr<rt::DisplayObject> {
      auto s = weak.lock();
      if (!s) throw std::runtime_error("the class space is gone");
      s->addPackage(package);
      // The queue's item needs some display object as its result, so it gets an empty sprite. The
      // pages themselves are made later by name.
      return std::make_shared<rt::Sprite>();
    };
  };
#else
  return [](const std::string&) -> rt::AssetContext::AnimationMaker {
    throw std::runtime_error("this build has no class space for packages");
  };
#endif
}

bool BookClassSpace::hasClass(const std::string& name) {
#if BOOK_HAS_CLASS_SPACE
  return space()->hasClass(name);
#else
  (void)name;
  return false;
#endif
}

std::shared_ptr<rt::DisplayObject> BookClassSpace::create(const std::string& name) {
#if BOOK_HAS_CLASS_SPACE
  return space()->create(name);
#else
  (void)name;
  // Callers must expect null here; the gate factory in ZorpAndNibbetMobile::init() passes it on
  // through its cast.
  return nullptr;
#endif
}

void BookClassSpace::reset() {
#if BOOK_HAS_CLASS_SPACE
  // Readers made before this call hold the old table weakly and cannot keep it alive, so their
  // makers throw from now on.
  space() = std::make_shared<rt::ClassSpace>();
#endif
}
