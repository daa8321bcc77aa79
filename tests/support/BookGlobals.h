#pragma once

// Every mutable static of the book, and the runtime's globals the book's tests install (the
// class space, tweens, the random source, the link opener, dialogs, the expansion files, the
// accelerometer, the sound service, local stores, the application folder), put back to a fresh
// start. A fixture holds one as its LAST member: it resets once the other members are made,
// before the fixture's constructor body and SetUp, and again after TearDown, before the other
// members go. A test without a fixture makes one as its first local. So a test starts from the
// defaults whatever an earlier one left, and what a fixture installs in SetUp it leaves for the
// guard to take away: no fixture keeps a list of resets of its own. A test that needs a second
// fresh start inside itself calls reset().
//
// kStatics names every mutable static of src/ ("Class::member", or "file:name" for a variable
// of a source file or a function-local static); BookGlobalsTest fails when src/ holds one that is
// not named here, or when a name here is gone, so a new static cannot be added without a reset.

#include <iterator>
#include <memory>

#include "ZorpAndNibbetMobileAndroid.h"
#include "control/AccController.h"
#include "control/ExternalClipController.h"
#include "control/ExternalScreenController.h"
#include "control/FrameController.h"
#include "control/FrameTicker.h"
#include "control/MovieClipController.h"
#include "control/ScreenController.h"
#include "control/sound/SoundElement.h"
#include "events/GameDispatcher.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/DeploymentSettings.h"
#include "params/ExternalLinks.h"
#include "params/FPSParams.h"
#include "params/GameParams.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "params/StarsParam.h"
#include "runtime/audio/SoundService.h"
#include "runtime/device/Accelerometer.h"
#include "runtime/device/Dialogs.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Random.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/storage/ExpansionFiles.h"
#include "runtime/storage/LocalStores.h"
#include "runtime/tween/Tween.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "view/BookClassSpace.h"
#include "view/CoreView.h"
#include "view/buttons/CoreButton.h"
#include "view/components/Cutscene.h"
#include "view/components/KestrumIntro.h"
#include "view/components/LanguageSelector.h"
#include "view/components/NavigationContainer.h"
#include "view/components/ScreenIndex.h"
#include "view/components/Star.h"
#include "view/screens/screen_08/S08.h"

namespace test_support {

class BookGlobals {
 public:
  BookGlobals() { reset(); }
  ~BookGlobals() { reset(); }
  BookGlobals(const BookGlobals&) = delete;
  BookGlobals& operator=(const BookGlobals&) = delete;

  // In the order reset() puts them back.
  static constexpr const char* kStatics[] = {
      // Tweens and clips first, while what they move still exists.
      "MovieClipController::_clips",
      "MovieClipController::playing",
      "MovieClipController::stopAtAdd",
      // The model and the schedulers go before the hub they listen on.
      "GameModel::_instance",
      "FrameController::_instance",
      "FrameTicker::_instance",
      "ExternalClipController::_instance",
      "LanguageModel::_instance",
      "GameDispatcher::_instance",
      "GameParams::model",
      "GameParams::context",
      "GameStates::_states",
      "GameStates::currentState",
      "StarsParam::allStars",
      "StarsParam::starsFoundPerScreen",
      "StarsParam::totalStarsFound",
      "StarsParam::totalStarsToFind",
      "StarsParam::currentID",
      "StarsParam::isInited",
      "StarsParam::storedSlots",
      "StarsParam::recordRead",
      "StarsParam::unsavedData",
      "StarsParam::resetUnread",
      "StarsParam::retryHook",
      "StarsParam::copyFailureTold",
      // Set before each use by the retry StarsParam::clear() stops.
      "params/StarsParam.cpp:nextTryMs",
      "ScreenSize::width",
      "ScreenSize::height",
      "ScreenSize::scaledWidth",
      "ScreenSize::scaledHeight",
      "ScreenSize::visible",
      "ScreenSize::isWideScreen",
      "ScreenSize::marginX",
      "ScreenSize::marginY",
      "ScreenSize::zero",
      "ScreenSize::_screenScale",
      "ScreenSize::_center",
      "ScreenSize::_position",
      "DeviceDetectUtils::os",
      "DeviceDetectUtils::device",
      "DeviceDetectUtils::deviceVersion",
      "DeviceDetectUtils::performance",
      "DeviceDetectUtils::isDesktop",
      "DeviceDetectUtils::forceSystem",
      "DeviceDetectUtils::forceDevice",
      "DeviceDetectUtils::_full",
      "InteractiveParams::_touchEnabled",
      "InteractiveParams::TAP",
      "InteractiveParams::DOWN",
      "InteractiveParams::UP",
      "InteractiveParams::ROLL_OUT",
      "InteractiveParams::MOVE",
      "FPSParams::min",
      "FPSParams::max",
      // The deployment's addresses, through an empty set applied.
      "params/DeploymentSettings.cpp:settings",
      "GameModel::APP_ID",
      "GameModel::STORE_URL_PREFIX",
      "GameModel::REVIEW_URL_PREFIX",
      "GameModel::SHOWCASE_APP_ID",
      "ExternalLinks::SO_URI",
      "ExternalLinks::FACEBOOK_URL",
      "ExternalLinks::TWITTER_URL",
      "ExternalLinks::EXTERNAL_URL_PREFIX",
      "ExternalLinks::SOUNDS_URL_PREFIX",
      "ZorpAndNibbetMobileAndroid.cpp:values",
      "ZorpAndNibbetMobileAndroid::scenesReader",
      "ZorpAndNibbetMobileAndroid::classExists",
      // The class space and the factories and hooks the book installs from it.
      "view/BookClassSpace.cpp:instance",
      "ScreenController::classFactory",
      "ScreenController::assetsURL",
      "ExternalScreenController::classFactory",
      "Star::starClass",
      "S08::bubbleClass",
      "KestrumIntro::symbolFactory",
      "NavigationContainer::symbolFactory",
      "ScreenIndex::symbolFactory",
      "Cutscene::symbolFactory",
      "LanguageSelector::flagFactory",
      "CoreView::onStateChanged",
      "CoreView::onPageBuilt",
      "CoreButton::propagateEventsDefault",
      "AccController::useKeyboard",
      "SoundElement::defaultStartTime",
      // Cleared by the one that sets it: BookProgram::run at each start, the rate question when
      // it goes.
      "app/BookProgram.cpp:outputFailed",
      "control/device/RateQuestion.cpp:readPending",
      "control/device/RateQuestion.cpp:writePending",
      "control/device/RateQuestion.cpp:retryHook",
  };
  static constexpr std::size_t kStaticCount = std::size(kStatics);

  static void reset() {
    // A display object made before the tween list is, so that the runtime's register of display
    // objects outlives that list at exit: a killed tween leaves the list only at the next frame
    // and may still hold an object when the program ends.
    std::make_shared<rt::Sprite>();
    rt::Tween::killAll();
    MovieClipController::clean();
    MovieClipController::playing = false;
    MovieClipController::stopAtAdd = false;

    GameModel::releaseInstance();
    FrameController::releaseInstance();
    FrameTicker::releaseInstance();
    ExternalClipController::releaseInstance();
    LanguageModel::releaseInstance();
    GameDispatcher::releaseInstance();
    GameParams::model = nullptr;
    GameParams::context.reset();
    GameStates::reset();
    StarsParam::clear();
    ScreenSize::reset();
    DeviceDetectUtils::reset();
    InteractiveParams::setTouchEnabled(false);
    FPSParams::min = FPSParams::max = -1;

    DeploymentSettings{}.apply();
    ExternalLinks::EXTERNAL_URL_PREFIX.clear();
    ExternalLinks::SOUNDS_URL_PREFIX.clear();
    ZorpAndNibbetMobileAndroid::settings() = {};
    ZorpAndNibbetMobileAndroid::scenesReader = nullptr;
    ZorpAndNibbetMobileAndroid::classExists = nullptr;

    BookClassSpace::reset();
    ScreenController::classFactory = nullptr;
    ScreenController::assetsURL.clear();
    ExternalScreenController::classFactory = nullptr;
    Star::starClass = nullptr;
    S08::bubbleClass = nullptr;
    KestrumIntro::symbolFactory = nullptr;
    NavigationContainer::symbolFactory = nullptr;
    ScreenIndex::symbolFactory = nullptr;
    Cutscene::symbolFactory = nullptr;
    LanguageSelector::flagFactory = nullptr;
    CoreView::onStateChanged = nullptr;
    CoreView::onPageBuilt = nullptr;
    CoreButton::propagateEventsDefault = false;
    AccController::useKeyboard = false;
    SoundElement::defaultStartTime = 0.0;

    // The runtime's services the book's tests install.
    rt::setRandomSource(nullptr);
    rt::UrlOpener::setInstance(nullptr);
    rt::Dialogs::setInstance(nullptr);
    rt::ExpansionFiles::setInstance(nullptr);
    rt::Accelerometer::setInstance(nullptr);
    rt::LocalStores::setInstance(nullptr);
    rt::setSoundService(nullptr);
    rt::ApplicationFolder::setNativePath("");
  }
};

}  // namespace test_support
