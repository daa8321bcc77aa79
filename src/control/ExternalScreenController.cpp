/*
 * Runs one overlay screen at a time through making, loading, sliding in, sliding out and disposal.
 * show() makes the screen and starts its init(); onScreenReady() answers the screen's own event,
 * puts it on the layer and starts the slide, whose completion frees navigation and starts the
 * screen. hide() runs the slide the other way. _listening records whether the ready listener is
 * attached, and each path that ends a screen kills its tween first, because the completions call
 * back into this object.
 */
#include "control/ExternalScreenController.h"

#include <exception>
#include <string>

#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "model/GameModel.h"
#include "params/ExternalScreen.h"
#include "runtime/base/Log.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Ease.h"
#include "utils/ScreenSize.h"
#include "view/BookClassSpace.h"
#include "view/ScreenCore.h"

ExternalScreenController::ExternalScreenController(GameDispatcher& hub)
    : _hub(hub.weak_from_this()) {}

ExternalScreenController::~ExternalScreenController() {
  // The slide's completion calls back into this controller.
  if (_screen) rt::Tween::killTweensOf(_screen.get());
  stopListening();
}

void ExternalScreenController::setScreenContainer(
    std::shared_ptr<rt::DisplayObjectContainer> container) {
  _container = std::move(container);
}

bool ExternalScreenController::show(int screenID) {
  if (screenID != ExternalScreen::CREDITS && screenID != ExternalScreen::SHOWCASE) {
    rt::debugLog("ERROR: there is no external screen " + std::to_string(screenID));
    return false;
  }
  if (_hub.expired()) return false;
  // An unknown id returned above without touching the current screen. From here on that screen is
  // gone, even if the new one cannot be made.
  if (_screen) disposeScreen();
  GameModel& model = GameModel::getInstance();
  const std::string& name = screenID == ExternalScreen::CREDITS ? model.credits : model.showcase;
  std::shared_ptr<ScreenCore> screen;
  std::string why = "no such screen class";
  try {
    auto made = classFactory ? classFactory(name) : BookClassSpace::create(name);
    screen = std::dynamic_pointer_cast<ScreenCore>(made);
    if (made && !screen) why = "it is no screen";
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!screen) {
    // Nothing to wait for: navigation stays free.
    rt::debugLog("ERROR: the external screen \"" + name + "\" cannot be made (" + why + ")");
    return false;
  }
  send(GameEvent::BLOCK_NAVIGATION);
  _screen = screen;
  _screen->setX(ScreenSize::position().value_or(rt::Point{0, 0}).x);
  // The listener is attached before init(), so a screen that finishes loading inside that call is
  // not missed.
  _screen->addEventListener(ScreenEvent::INIT_COMPLETED, this,
                            &ExternalScreenController::onScreenReady);
  _listening = true;
  _screen->init();
  return true;
}

void ExternalScreenController::onScreenReady(rt::Event&) {
  // One slide-in per screen, and none once hide() has begun.
  stopListening();
  if (!_screen || !_container) return;
  auto screen = _screen;
  _container->addChild(screen);
  rt::Tween::killTweensOf(screen.get());
  // Parks the screen just above the view: with scaledHeight 768 it slides from -768 to 0.
  screen->setY(-ScreenSize::scaledHeight);
  rt::TweenOptions options;
  options.ease = &rt::Ease::quadOut;
  options.onComplete = [this, screen] {
    rt::Tween::killTweensOf(screen.get());
    // Navigation is freed before listeners hear VISIBLE and before the screen starts.
    send(GameEvent::UNBLOCK_NAVIGATION);
    sendScreen(ExternalScreenEvent::VISIBLE);
    screen->start();
  };
  rt::DisplayTween::to(*screen, SLIDE_SECONDS, {{"y", 0.0}}, options);
}

void ExternalScreenController::hide() {
  if (!_screen) return;
  stopListening();
  _screen->freeze();
  // Ends a slide-in that is still running, so its completion can neither unblock navigation nor
  // start the frozen screen.
  rt::Tween::killTweensOf(_screen.get());
  send(GameEvent::BLOCK_NAVIGATION);
  auto screen = _screen;
  rt::TweenOptions options;
  options.ease = &rt::Ease::quadOut;
  options.onComplete = [this, screen] {
    rt::Tween::killTweensOf(screen.get());
    send(GameEvent::UNBLOCK_NAVIGATION);
    sendScreen(ExternalScreenEvent::HIDDEN);
  };
  // _screen stays held after the slide; disposeScreen() or the next show() that gets past its
  // checks lets it go.
  rt::DisplayTween::to(*screen, SLIDE_SECONDS, {{"y", -ScreenSize::scaledHeight}}, options);
}

void ExternalScreenController::freeze() {
  if (_screen) _screen->freeze();
}

void ExternalScreenController::restore() {
  if (_screen) _screen->restore();
}

void ExternalScreenController::disposeScreen() {
  if (!_screen) return;
  // Emptying _screen first makes a nested call return at once. stopListening() would then skip the
  // removal, so the listener is taken off directly below.
  auto screen = std::move(_screen);
  rt::Tween::killTweensOf(screen.get());
  if (auto* parent = screen->parent()) parent->removeChild(screen.get());
  screen->dispose();
  screen->removeEventListener(ScreenEvent::INIT_COMPLETED, this,
                              &ExternalScreenController::onScreenReady);
  _listening = false;
}

void ExternalScreenController::dispose() {
  disposeScreen();
  _container.reset();
  _hub.reset();
}

void ExternalScreenController::stopListening() {
  if (_listening && _screen) {
    _screen->removeEventListener(ScreenEvent::INIT_COMPLETED, this,
                                 &ExternalScreenController::onScreenReady);
  }
  _listening = false;
}

void ExternalScreenController::send(const char* type) {
  // Once the hub is gone, events are dropped quietly.
  if (auto hub = _hub.lock()) hub->dispatchEvent(GameEvent(type));
}

void ExternalScreenController::sendScreen(const char* type) {
  if (auto hub = _hub.lock()) hub->dispatchEvent(ExternalScreenEvent(type));
}
