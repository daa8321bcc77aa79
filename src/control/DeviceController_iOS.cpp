/*
 * Handles named device commands: a stars reset that waits for a choice dialog, and outgoing links
 * that wait behind a parental popup. execute() picks the branch; the reset comes back through
 * onDialogClosed(), while a link goes from redirect() to openGate() and, once the popup is solved,
 * through onGood() to the URL opener. _gate, _address, the stage listener and the root's input
 * belong to the newest popup, so a replaced one that is still sliding out must leave them alone.
 */
#include "control/DeviceController_iOS.h"

#include <cmath>
#include <deque>

#include "control/device/DialogTexts.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/DeviceTypeParams.h"
#include "params/ExternalLinks.h"
#include "params/InteractiveParams.h"
#include "runtime/base/Log.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Ease.h"
#include "utils/ScreenSize.h"
#include "view/components/ParentalPopupCore.h"

// The callbacks hold this record, so a late call from a replaced popup reaches its own entry and
// not the current _gate.
struct DeviceController_iOS::Shown {
  std::shared_ptr<ParentalPopupCore> popup;
  bool closing = false;
};

DeviceController_iOS::DeviceController_iOS(std::shared_ptr<rt::Stage> stage,
                                           GateFactory gateFactory)
    : _stage(stage), _gateFactory(std::move(gateFactory)) {}

DeviceController_iOS::~DeviceController_iOS() {
  if (auto dialogs = _dialogs.lock()) {
    dialogs->removeEventListener(rt::DialogEvent::CLOSED, this,
                                 &DeviceController_iOS::onDialogClosed);
  }
  if (_gate) {
    rt::Tween::killTweensOf(_gate->popup.get());
    disposeGate(_gate);
  }
  if (auto stage = _stage.lock(); stage && _listeningToStage) {
    stage->removeEventListener(_stageDownType, this, &DeviceController_iOS::onStageDown);
  }
}

std::shared_ptr<ParentalPopupCore> DeviceController_iOS::gate() const {
  return _gate ? _gate->popup : nullptr;
}

void DeviceController_iOS::execute(const std::string& name, Result result,
                                   const std::shared_ptr<IDeviceTypeVO>& /*vo*/) {
  // An empty callback keeps the earlier one: a link command sent without a result does not wipe
  // the callback that a pending reset dialog will need.
  if (result) _result = std::move(result);
  if (name == DeviceTypeParams::RESET_STARS) {
    resetStars();
  } else if (name == DeviceTypeParams::RATE_REDIRECT) {
    // Both halves are needed. If one is missing the address becomes empty, and redirect() logs
    // that and stops before a gate is made.
    const bool set = !GameModel::REVIEW_URL_PREFIX.empty() && !GameModel::APP_ID.empty();
    redirect(name, set ? GameModel::REVIEW_URL_PREFIX + GameModel::APP_ID : "");
  } else if (name == DeviceTypeParams::SHOWCASE_REDIRECT) {
    const bool set = !GameModel::STORE_URL_PREFIX.empty() && !GameModel::SHOWCASE_APP_ID.empty();
    redirect(name, set ? GameModel::STORE_URL_PREFIX + GameModel::SHOWCASE_APP_ID : "");
  } else if (name == DeviceTypeParams::TWITTER_REDIRECT) {
    redirect(name, ExternalLinks::TWITTER_URL);
  } else if (name == DeviceTypeParams::FB_REDIRECT) {
    redirect(name, ExternalLinks::FACEBOOK_URL);
  }
  // "closeAlert", "rateAlert" and unknown names do nothing.
}

void DeviceController_iOS::resetStars() {
  rt::Dialogs* dialogs = rt::Dialogs::instance();
  if (!dialogs) {
    // No way to ask: the reset goes ahead, as the caller's button already asked for it.
    if (Result fn = _result) fn();
    return;
  }
  listenToDialogs(dialogs);
  const DialogTexts::ResetStars t =
      DialogTexts::resetStars(LanguageModel::getInstance().language->locale());
  dialogs->showMultipleChoice(DialogTexts::RESET_STARS_DIALOG, t.title, t.message, t.buttons());
}

void DeviceController_iOS::listenToDialogs(rt::Dialogs* dialogs) {
  auto current = _dialogs.lock();
  // The same dispatcher is not subscribed twice. If the instance has changed, the listener moves
  // over, so one answer runs the callback once.
  if (current.get() == dialogs) return;
  if (current) {
    current->removeEventListener(rt::DialogEvent::CLOSED, this,
                                 &DeviceController_iOS::onDialogClosed);
  }
  dialogs->addEventListener(rt::DialogEvent::CLOSED, this, &DeviceController_iOS::onDialogClosed);
  _dialogs = dialogs->weak_from_this();
}

void DeviceController_iOS::onDialogClosed(rt::DialogEvent& event) {
  // "1" (no) and a cancelled dialog keep the stars.
  if (event.dialogId() != DialogTexts::RESET_STARS_DIALOG || event.index() != "0") return;
  // The callback is copied before it runs, because it may call execute() again and replace _result
  // under itself.
  if (Result fn = _result) fn();
}

void DeviceController_iOS::redirect(const std::string& command, const std::string& address) {
  if (address.empty()) {
    rt::debugLog("DeviceController_iOS :: no address set for " + command);
    return;
  }
  openGate(address);
}

void DeviceController_iOS::openGate(const std::string& address) {
  auto stage = _stage.lock();
  if (!stage) return;
  if (!_gateFactory) {
    rt::debugLog("DeviceController_iOS :: no parental gate available");
    return;
  }
  // The new popup is made before the old one is touched, so a factory that fails leaves the
  // present gate and its address as they were.
  auto popup = _gateFactory();
  if (!popup) {
    rt::debugLog("DeviceController_iOS :: no parental gate available");
    return;
  }
  // A request made while a gate is up (by code, the book's input being off) replaces it.
  if (_gate && !_gate->closing) close(_gate, false);

  // Set after the close above, since disposing the old gate clears _address.
  _address = address;
  auto shown = std::make_shared<Shown>();
  shown->popup = popup;
  _gate = shown;
  // With strong references the record would own the popup and the popup's callbacks would own the
  // record, and neither would be freed.
  std::weak_ptr<DeviceController_iOS> weakSelf = weak_from_this();
  std::weak_ptr<Shown> weakShown = shown;
  auto closeAnimated = [weakSelf, weakShown] {
    auto self = weakSelf.lock();
    auto s = weakShown.lock();
    if (self && s) self->close(s, true);
  };
  popup->init(
      [weakSelf, weakShown] {
        auto self = weakSelf.lock();
        auto s = weakShown.lock();
        if (self && s) self->onGood(s);
      },
      closeAnimated, closeAnimated);

  const rt::Point center = ScreenSize::center();
  const rt::Rectangle local = popup->getBounds(popup.get());
  // The bounds may not start at 0, so their own middle is what gets aligned: with the screen
  // centre at 512, local.x -100 and width 400, x becomes 512 - (-100 + 200) = 412.
  popup->setX(center.x - (local.x + local.width / 2));
  const double height = popup->height();
  popup->setY(-height);
  stage->addChild(popup);
  setRootInput(false);
  // If the replaced gate is still sliding out, its listener is still there and is taken over.
  // Removal must use the name stored here.
  if (!_listeningToStage) {
    _stageDownType = InteractiveParams::DOWN;
    stage->addEventListener(_stageDownType, this, &DeviceController_iOS::onStageDown);
    _listeningToStage = true;
  }
  rt::TweenOptions options;
  options.ease = &rt::Ease::cubicOut;
  rt::DisplayTween::to(*popup, 0.5, {{"y", std::trunc(center.y - height / 2)}}, options);
}

void DeviceController_iOS::onGood(const std::shared_ptr<Shown>& shown) {
  if (shown->closing) return;
  // close() without animation disposes the gate at once and clears _address, so the address is
  // copied out first.
  const std::string address = _address;
  _address.clear();
  close(shown, false);
  rt::UrlOpener::instance().open(address);
}

void DeviceController_iOS::close(const std::shared_ptr<Shown>& shown, bool animate) {
  if (shown->closing) return;
  shown->closing = true;
  // Input comes back when closing starts, not when the slide ends. A gate opened meanwhile
  // switches it off again, and the old gate's disposal does not touch it.
  setRootInput(true);
  if (!animate) {
    disposeGate(shown);
    return;
  }
  std::weak_ptr<DeviceController_iOS> weakSelf = weak_from_this();
  rt::TweenOptions options;
  options.ease = &rt::Ease::cubicIn;
  options.onComplete = [weakSelf, shown] {
    if (auto self = weakSelf.lock()) self->disposeGate(shown);
  };
  rt::DisplayTween::to(*shown->popup, 0.25, {{"y", double(ScreenSize::height)}}, options);
}

void DeviceController_iOS::disposeGate(const std::shared_ptr<Shown>& shown) {
  // shown may be a reference to _gate itself and turn null when _gate is cleared below, so the
  // popup is moved out first. The emptied record also makes a second call return at once.
  auto popup = std::move(shown->popup);
  if (!popup) return;
  rt::Tween::killTweensOf(popup.get());
  if (shown == _gate) {
    _gate = nullptr;
    _address.clear();
    if (auto stage = _stage.lock(); stage && _listeningToStage) {
      stage->removeEventListener(_stageDownType, this, &DeviceController_iOS::onStageDown);
    }
    _listeningToStage = false;
  }
  if (auto* parent = popup->parent()) parent->removeChild(popup.get());
  popup->dispose();
}

void DeviceController_iOS::onStageDown(rt::Event& event) {
  if (!_gate || _gate->closing || !_gate->popup) return;
  double x = 0, y = 0;
  if (auto* m = dynamic_cast<rt::MouseEvent*>(&event)) {
    x = m->stageX;
    y = m->stageY;
  } else if (auto* t = dynamic_cast<rt::TouchEvent*>(&event)) {
    x = t->stageX;
    y = t->stageY;
  } else {
    return;
  }
  auto stage = _stage.lock();
  if (!stage) return;
  // The bounds are taken in stage space at the moment of the press, so while the popup slides in,
  // a press on its final place can count as outside and close it.
  if (!_gate->popup->getBounds(stage.get()).contains(x, y)) close(_gate, true);
}

std::shared_ptr<rt::DisplayObjectContainer> DeviceController_iOS::root() const {
  // A root given by setRoot() wins while it is alive. The search result is not stored, so without
  // one the tree is walked on each call.
  if (auto r = _root.lock()) return r;
  auto stage = _stage.lock();
  if (!stage) return nullptr;
  // Breadth first: the root sits right under the application's view.
  std::deque<std::shared_ptr<rt::DisplayObjectContainer>> queue{stage};
  while (!queue.empty()) {
    auto c = queue.front();
    queue.pop_front();
    for (const auto& child : c->children()) {
      auto* asContainer = child->asContainer();
      if (!asContainer) continue;
      std::shared_ptr<rt::DisplayObjectContainer> container(child, asContainer);
      if (child->name() == "root") return container;
      queue.push_back(container);
    }
  }
  return nullptr;
}

void DeviceController_iOS::setRootInput(bool on) {
  if (auto r = root()) {
    r->setMouseEnabled(on);
    r->setMouseChildren(on);
  }
}
