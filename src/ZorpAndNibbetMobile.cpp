/*
 * Adds to the shared view what a phone or tablet needs: stage settings, a device controller with
 * its parental gate, wake and suspend handling, and the rate question. The three overridden
 * start-up steps run in turn and lean on the base class: construct() sets up the stage, init()
 * hands the model its device controller before the base init runs, and onIntroComplete() starts
 * listening for suspension. The rate calls pass straight to one RateQuestion, which this object
 * owns from construction to destruction.
 */
#include "ZorpAndNibbetMobile.h"

#include "control/AppStateMachine.h"
#include "control/DeviceController_iOS.h"
#include "control/device/RateQuestion.h"
#include "model/GameModel.h"
#include "runtime/device/Dialogs.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/window/WindowApplication.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "view/BookClassSpace.h"
#include "view/components/ParentalPopupCore.h"
#include "vobjects/AccelerometerVO.h"
#include "vobjects/ConfigVO.h"

ZorpAndNibbetMobile::ZorpAndNibbetMobile() : _rate(std::make_unique<RateQuestion>()) {}

ZorpAndNibbetMobile::~ZorpAndNibbetMobile() {
  // The application object is shared and keeps a listener bound to this view, so it must be taken
  // off before the view's memory goes.
  rt::WindowApplication::instance().removeListenersOf(this);
}

void ZorpAndNibbetMobile::construct() {
  CoreView::construct();
  // The base construct may have given up or may have no stage; the stage settings below need a
  // live one.
  if (stopped() || !appStage()) return;
  appStage()->align = "TL";
  appStage()->setFrameRate(30);
}

void ZorpAndNibbetMobile::init() {
  // The controller takes a shared pointer, so the stage hands out one to itself. Without a stage
  // the model gets no device controller from here.
  if (auto stage = appStage() ? std::static_pointer_cast<rt::Stage>(appStage()->self())
                              : std::shared_ptr<rt::Stage>()) {
    auto device = std::make_shared<DeviceController_iOS>(stage);
    device->setGateFactory([]() -> std::shared_ptr<ParentalPopupCore> {
      // The cast gives null when the class space makes nothing or makes something that is not a
      // parental popup, so whoever calls the factory must be ready for null.
      return std::dynamic_pointer_cast<ParentalPopupCore>(
          BookClassSpace::create("ParentalControlPopup"));
    });
    if (root()) device->setRoot(root());
    model().setDeviceTypeController(device);
  }
  if (auto& config = model().config()) {
    const auto& position = ScreenSize::position();
    const double shift = (position ? position->x : 0) - ScreenSize::marginX;
    // With a position of 40 and a margin of 10 the shift is 30, and shiftMax.x drops by 30.
    // Without a position the shift is minus the margin, so the limit grows instead.
    config->accelerometer->shiftMax.x -= shift;
  }
  if (appStage()) {
    appStage()->quality =
        DeviceDetectUtils::performance == DeviceDetectUtils::PERFORMANCE_LOW ? "low" : "high";
  }
  // Only the two landscape orientations occur: the window never turns to portrait.
  // The dialog service's default theme and the dialog listeners.
  _rate->init();
  CoreView::init();
}

void ZorpAndNibbetMobile::onIntroComplete(rt::Event& event) {
  CoreView::onIntroComplete(event);
  auto& app = rt::WindowApplication::instance();
  // Suspension is heard from here on, not earlier, so machine() is not asked to suspend while the
  // intro runs.
  app.addEventListener(rt::WindowApplication::SUSPEND, this, &ZorpAndNibbetMobile::onSuspend);
  app.setKeepAwake(true);
  // Artwork without behaviour of its own; it keeps a timeline running and is never shown.
  auto timeline = std::make_shared<rt::Timeline>();
  timeline->totalFrames = 2;
  _fpsEqualizer = std::make_shared<rt::MovieClip>(timeline);
  _fpsEqualizer->setName("FPSEqualizer");
  _fpsEqualizer->play();
}

void ZorpAndNibbetMobile::setRateTexts() { _rate->setTexts(); }

void ZorpAndNibbetMobile::onRateApp(rt::Event&) { _rate->rateApp(); }

void ZorpAndNibbetMobile::onRateAppDirect(rt::Event&) { _rate->rateAppDirect(); }

void ZorpAndNibbetMobile::onSuspend(rt::Event&) {
  if (machine()) machine()->suspend();
}
