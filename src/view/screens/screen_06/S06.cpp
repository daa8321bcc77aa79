/*
 * Lets the reader drag a key from its panel onto a chest, with one global state value remembering
 * whether the key was found or used. start() reads that value and sets the key, panel and chest to
 * match. A press moves the key to _screenParent and puts move and release listeners on the stage;
 * drop() then either stores the used state and runs the closing tweens or returns the key to its
 * panel. A set _dragStage is what marks a drag in progress, and dispose() settles a drag or tween
 * that the page turn interrupts.
 */
#include "view/screens/screen_06/S06.h"

#include "params/GameStates.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Point.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/tween/DisplayTween.h"
#include "utils/ScreenSize.h"
#include "view/buttons/CoreTapButton.h"

namespace {

// Values of GLOBAL_STATE_KLUCZ. With a value that is neither of these, start() shows the panel
// without its key and the chest on frame 1.
constexpr int KEY_FOUND = 1;
constexpr int KEY_USED = 2;

}  // namespace

S06::S06(std::shared_ptr<const rt::Timeline> timeline) : ScreenCore(std::move(timeline)) {
  plan_klucz = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("plan_klucz"));
  plan_pomost =
      std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("plan_pomost"));
  if (plan_klucz) klucz = plan_klucz->getChild<CoreTapButton>("klucz");
  if (plan_pomost) skrzynia = plan_pomost->getChild<rt::MovieClip>("skrzynia");
  if (klucz) {
    klucz->id = 1;
    // The callbacks are dropped at dispose and destruction, so the page outlives every call.
    klucz->onTapFunction = [this](CoreTapButton&) { startDrag(); };
    klucz->onUpFunction = [this](CoreTapButton&) { drop(); };
    // Home is in plan_klucz's coordinates and is stored before a drag can move the key, so it fits
    // again once the key is back in that panel.
    klucz->setSlot(HOME_PROPERTY, rt::Point{klucz->x(), klucz->y()});
  }
}

// Repeats the clean-up for a page destroyed without dispose(); after dispose() the pointers are
// empty and these steps find nothing to do.
S06::~S06() {
  stopListeningOnStage();
  if (_keyTween) _keyTween->kill();
  if (_panelTween) _panelTween->kill();
  if (klucz) {
    klucz->onTapFunction = nullptr;
    klucz->onUpFunction = nullptr;
  }
}

void S06::start() {
  const int k = GameStates::getGlobalStateInt(GameStates::GLOBAL_STATE_KLUCZ);
  if (klucz) klucz->setVisible(k == KEY_FOUND);
  placeKeyPanel();
  if (plan_klucz) plan_klucz->setVisible(k != KEY_USED);
  // Coming from frame 1, frame 2 plays the opening sound; on frame 2 already it runs nothing.
  if (skrzynia) skrzynia->gotoAndStop(k == KEY_USED ? 2 : 1);
  ScreenCore::start();
}

void S06::placeKeyPanel() {
  if (!plan_klucz) return;
  const rt::Point position = ScreenSize::position().value_or(rt::Point{0, 0});
  // Puts the panel's right edge at the right edge of the visible area, cut to a whole unit: centre
  // 512, visible width 1000, panel width 150.5 and position 10 give 512 + 500 - 150.5 - 10 =
  // 851.5, so x becomes 851.
  plan_klucz->setX(static_cast<int>(ScreenSize::center().x + ScreenSize::visible.width * 0.5 -
                                    plan_klucz->width() - position.x));
}

// --- drag and drop -----------------------------------------------------------------------------

void S06::startDrag() {
  // A second finger on the key while it is dragged changes nothing.
  if (_dragStage.given() || !klucz || !_screenParent) return;
  rt::Stage* stage = klucz->stage();
  if (!stage) return;
  _dragStage.reset(stage);
  // The mouse form whatever the input mode: the first finger arrives in it too.
  stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &S06::onStageMove);
  stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, &S06::onStageUp);
  // The key changes parent before follow() runs, because follow() sets its x and y from the
  // pointer in _screenParent's coordinates.
  _screenParent->addChild(klucz);
  follow();
}

void S06::follow() {
  if (!klucz || !_screenParent) return;
  klucz->setX(_screenParent->mouseX());
  klucz->setY(_screenParent->mouseY());
}

void S06::onStageMove(rt::Event&) { follow(); }

void S06::onStageUp(rt::Event&) { drop(); }

// One release can arrive twice, from the button's onUpFunction and from the stage listener. The
// first call empties _dragStage, so the second returns at once. The pointer's position decides the
// hit, not the key's.
void S06::drop() {
  rt::Stage* stage = _dragStage.given();
  if (!stage) return;
  const double stageX = stage->mouseX();
  const double stageY = stage->mouseY();
  stopListeningOnStage();
  if (!klucz) return;
  if (skrzynia && skrzynia->hitTestPoint(stageX, stageY, true)) {
    // Stored before the tweens start, so leaving the page during the shrink still counts the key
    // as used.
    GameStates::setGlobalState(GameStates::GLOBAL_STATE_KLUCZ, KEY_USED);
    skrzynia->gotoAndStop(2);
    consumeKey();
    return;
  }
  if (const auto* home = klucz->slotAs<rt::Point>(HOME_PROPERTY)) {
    klucz->setX(home->x);
    klucz->setY(home->y);
  }
  if (plan_klucz) plan_klucz->addChild(klucz);
}

void S06::stopListeningOnStage() {
  if (auto* stage = _dragStage.get()) {
    stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &S06::onStageMove);
    stage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &S06::onStageUp);
  }
  _dragStage.reset();
}

// --- the key used ------------------------------------------------------------------------------

void S06::consumeKey() {
  klucz->setEnabled(false);
  rt::TweenOptions shrink;
  // Killed at dispose and destruction before the page goes.
  shrink.onComplete = [this] { keyGone(); };
  _keyTween = rt::DisplayTween::to(*klucz, KEY_SHRINK_SECONDS,
                                   {{"scaleX", 0.1}, {"scaleY", 0.1}, {"rotation", 90.0}}, shrink);
  // The key is a child of _screenParent by now, so the panel's slide does not carry it along.
  // keyGone() hides the panel when the shrink ends at 0.25 s, within the 0.5 s slide.
  if (plan_klucz) {
    _panelTween =
        rt::DisplayTween::to(*plan_klucz, PANEL_SLIDE_SECONDS, {{"x", ScreenSize::scaledWidth}});
  }
}

// Runs when the shrink completes, or straight from dispose() when the page goes before that. The
// key has to be taken out of its parent here, since that parent is not part of this page.
void S06::keyGone() {
  _keyTween.reset();
  if (plan_klucz) plan_klucz->setVisible(false);
  if (!klucz) return;
  klucz->setVisible(false);
  if (auto* parent = klucz->parent()) parent->removeChild(klucz.get());
}

void S06::dispose() {
  // Read first, because stopListeningOnStage() empties _dragStage and with it the answer.
  const bool wasDragging = _dragStage.given() != nullptr;
  stopListeningOnStage();
  if (_keyTween && !_keyTween->ended()) {
    _keyTween->kill();
    keyGone();
  } else if (wasDragging && klucz && _screenParent && klucz->parent() == _screenParent) {
    // A drag cut short by the page turn: the key must not stay above the following pages.
    _screenParent->removeChild(klucz.get());
  }
  _keyTween.reset();
  if (_panelTween) _panelTween->kill();
  _panelTween.reset();
  if (klucz) {
    klucz->onTapFunction = nullptr;
    klucz->onUpFunction = nullptr;
  }
  klucz.reset();
  skrzynia.reset();
  plan_klucz.reset();
  plan_pomost.reset();
  ScreenCore::dispose();
}
