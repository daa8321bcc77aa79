/*
 * Runs a drag-and-switch puzzle whose three tasks can be done in any order. A press on an item
 * starts a drag that follows the pointer through stage listeners, and drop() either sends the item
 * home or uses it up on its target. Each finished task sets a flag and calls checkPuzzle(), which
 * starts the spider once all three are set; the spider's button then swaps the tap over to its
 * running state. The candle and the spider report back through callbacks stored in their slots.
 * These and the button callbacks point at the page, so they are cleared when it goes.
 */
#include "view/screens/screen_11/S11.h"

#include <any>
#include <functional>

#include "S.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Tween.h"
#include "utils/ScreenSize.h"
#include "view/buttons/CoreTapButton.h"
#include "view/buttons/TwoFrameButton.h"

namespace {

// A null parent or one that is not a container gives null, so lookups can be nested without checks
// in between. The template keyword is needed because the container's type depends on P.
template <class T, class P>
std::shared_ptr<T> childOf(const std::shared_ptr<P>& parent, const char* name) {
  auto* container = parent ? parent->asContainer() : nullptr;
  return container ? container->template getChild<T>(name) : nullptr;
}

void stopAt(const std::shared_ptr<rt::MovieClip>& clip, int frame) {
  if (clip) clip->gotoAndStop(frame);
}

void disposeButton(const std::shared_ptr<CoreTapButton>& button) {
  if (button) button->dispose();
}

// Slot name under which the candle and the spider hold the function to run; setting and clearing
// must use the same name.
const char* const ON_COMPLETE = "onComplete";

}  // namespace

S11::S11(std::shared_ptr<const rt::Timeline> timeline) : ScreenCore(std::move(timeline)) {
  plan_przedmioty = getChild<rt::DisplayObjectContainer>("plan_przedmioty");
  plan_sciana = getChild<rt::DisplayObjectContainer>("plan_sciana");
  plan_schody = getChild<rt::DisplayObjectContainer>("plan_schody");

  _bone = childOf<CoreTapButton>(plan_przedmioty, "kosc");
  _matches = childOf<CoreTapButton>(plan_przedmioty, "zapalki");
  _dog = childOf<rt::MovieClip>(plan_sciana, "pies");
  _worm = childOf<rt::MovieClip>(plan_sciana, "glizda");
  _tap = childOf<rt::MovieClip>(plan_sciana, "kran");
  _spider = childOf<rt::MovieClip>(plan_sciana, "pajak");
  auto tupp = childOf<rt::DisplayObjectContainer>(plan_schody, "tupp");
  _heldBone = childOf<rt::DisplayObject>(tupp, "kosc");
  _bulb = childOf<TwoFrameButton>(childOf<rt::DisplayObjectContainer>(tupp, "bulb"), "bulb");
  _candle = childOf<rt::MovieClip>(plan_schody, "swieca");

  // Frame 2 is the dog's and the worm's unsatisfied state; drop() moves each to frame 1 once it
  // has got what it needs.
  stopAt(_dog, 2);
  stopAt(_worm, 2);
  stopAt(_tap, 1);
  stopAt(_spider, 1);
  stopAt(_candle, 1);

  _tapButton = childOf<CoreTapButton>(_tap, "btn_1");
  if (_tapButton) _tapButton->onTapFunction = [this](CoreTapButton& b) { onTapPressed(b); };
  int id = BONE_ID;
  for (const auto& item : {_bone, _matches}) {
    if (item) {
      item->id = id;
      item->onTapFunction = [this](CoreTapButton& b) { startDrag(b); };
      item->onUpFunction = [this](CoreTapButton&) { drop(); };
      // Remembers the place in the panel's coordinates, for returnItem() after a missed drop.
      item->setSlot("start", rt::Point(item->x(), item->y()));
    }
    // Stands outside the check so that a missing bone does not shift the matches to the bone's id.
    id = MATCHES_ID;
  }
  if (_bulb) _bulb->onTapFunction = [this](CoreTapButton& b) { onBulbPressed(b); };
}

S11::~S11() {
  // A page dropped without dispose() must leave no callback that points back at it.
  dropCallbacks();
}

void S11::start() {
  ScreenCore::start();
  if (!plan_przedmioty) return;
  // The panel's right edge on the right edge of the visible area.
  const rt::Point origin = ScreenSize::position().value_or(rt::Point());
  plan_przedmioty->setX(static_cast<int>(ScreenSize::center().x + ScreenSize::visible.width * 0.5 -
                                         plan_przedmioty->width() - origin.x));
}

void S11::startDrag(CoreTapButton& pressed) {
  // One item at a time: a second finger on the other item is not a second drag.
  if (_held || !_screenParent) return;
  auto item = std::dynamic_pointer_cast<CoreTapButton>(pressed.self());
  rt::Stage* stage = pressed.stage();
  if (!item || !stage) return;
  // Set only after every check has passed, so a refused press leaves no half-started drag behind.
  _held = item;
  _dragStage = std::static_pointer_cast<rt::Stage>(stage->self());
  // Listening on the stage keeps the drag going when the pointer runs ahead of the item.
  stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &S11::onDragMove);
  stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, &S11::onDragRelease);
  // Moves the item out of its panel into the page's parent, the space in which followPointer()
  // reads the pointer.
  _screenParent->addChild(item);
  followPointer();
}

void S11::onDragMove(rt::MouseEvent&) { followPointer(); }

void S11::onDragRelease(rt::MouseEvent&) { drop(); }

void S11::followPointer() {
  if (!_held || !_screenParent) return;
  _held->setX(_screenParent->mouseX());
  _held->setY(_screenParent->mouseY());
}

// Can be called repeatedly: after the first call, or once the stage is gone, there is nothing left
// to remove.
void S11::stopFollowing() {
  if (auto stage = _dragStage.lock()) {
    stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &S11::onDragMove);
    stage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &S11::onDragRelease);
  }
  _dragStage.reset();
}

void S11::drop() {
  // The item's own release and the stage's come for one release; the first one counts.
  if (!_held) return;
  // Emptying _held before anything else makes the second notice of the same release return at the
  // check above.
  std::shared_ptr<CoreTapButton> item = std::move(_held);
  _held = nullptr;
  rt::Point at;
  // The pointer has to be read before stopFollowing(), which forgets the stage.
  if (auto stage = _dragStage.lock()) at = {stage->mouseX(), stage->mouseY()};
  stopFollowing();

  if (item->id == BONE_ID) {
    auto clip = childOf<rt::DisplayObjectContainer>(_dog, "clip");
    auto area = childOf<rt::DisplayObject>(clip, "area");
    // The test is against the shape of the area, not its bounding box. A missing area counts as a
    // miss.
    if (!area || !area->hitTestPoint(at.x, at.y, true)) {
      returnItem(item);
      return;
    }
    _boneGiven = true;
    stopAt(_dog, 1);
    consume(item);
    fadeHeldBone();
    checkPuzzle();
  } else if (item->id == MATCHES_ID) {
    if (!_candle || !_candle->hitTestPoint(at.x, at.y, true)) {
      returnItem(item);
      return;
    }
    // Set at the drop, while _candleLit waits for the flame animation. That is why checkPuzzle()
    // is not called here but in onCandleLit().
    _matchesUsed = true;
    stopAt(_worm, 1);
    consume(item);
    // The callback goes in before the animation starts, so its end finds it in place.
    _candle->setSlot(ON_COMPLETE, std::function<void()>([this] { onCandleLit(); }));
    if (_candle->frameOfLabel("zapal") > 0) _candle->gotoAndPlay("zapal");
  } else {
    returnItem(item);
  }
}

// The stored position belongs to the panel, so it fits again once the item is back there. Adding
// the item last also puts it on top of the panel's other children.
void S11::returnItem(const std::shared_ptr<CoreTapButton>& item) {
  if (const auto* home = item->slotAs<rt::Point>("start")) {
    item->setX(home->x);
    item->setY(home->y);
  }
  if (plan_przedmioty) plan_przedmioty->addChild(item);
}

void S11::consume(const std::shared_ptr<CoreTapButton>& item) {
  // A disabled item cannot be picked up again while it shrinks.
  item->setEnabled(false);
  // This list owns the item from here on, since the member that held it is cleared next; dispose()
  // uses it to finish shrinks that are still running.
  _consuming.push_back(item);
  if (item == _bone) _bone = nullptr;
  if (item == _matches) _matches = nullptr;
  // The tween gets a weak pointer so that its callback does not keep the item alive.
  std::weak_ptr<CoreTapButton> weak = item;
  rt::TweenOptions options;
  options.onComplete = [this, weak] {
    if (auto shrunk = weak.lock()) finishConsuming(shrunk);
  };
  rt::DisplayTween::to(
      *item, CONSUME_SECONDS,
      {{"scaleX", CONSUME_SCALE}, {"scaleY", CONSUME_SCALE}, {"rotation", CONSUME_ROTATION}},
      options);
  S::play(item->id == MATCHES_ID ? MATCHES_SOUND : BONE_SOUND, SOUND_GROUP);
}

// The item is taken by value on purpose: dispose() passes an element of _consuming, and a
// reference to it would not survive the erase on the first line.
void S11::finishConsuming(std::shared_ptr<CoreTapButton> item) {
  std::erase(_consuming, item);
  // Needed when dispose() comes before the shrink has ended; otherwise the tween would go on with
  // a disposed item.
  rt::Tween::killTweensOf(item.get());
  if (auto* parent = item->parent()) parent->removeChild(item.get());
  item->dispose();
}

void S11::fadeHeldBone() {
  if (!_heldBone) return;
  std::weak_ptr<rt::DisplayObject> weak = _heldBone;
  rt::TweenOptions options;
  // Captures no page pointer, so the fade can end without the page.
  options.onComplete = [weak] {
    if (auto bone = weak.lock()) bone->setVisible(false);
  };
  rt::DisplayTween::to(*_heldBone, HELD_BONE_FADE_SECONDS, {{"alpha", 0.0}}, options);
}

void S11::onCandleLit() {
  _candleLit = true;
  checkPuzzle();
}

void S11::onBulbPressed(CoreTapButton&) {
  // Follows the switch both ways: turning the bulb off again before the other tasks are done takes
  // this one back.
  _bulbOn = _bulb && _bulb->state() == 2;
  checkPuzzle();
}

void S11::checkPuzzle() {
  // _spiderShown latches the result, so switching the bulb off and on again later does not replay
  // the entrance.
  if (_spiderShown || !_boneGiven || !_candleLit || !_bulbOn || !_spider) return;
  _spiderShown = true;
  _spider->setSlot(ON_COMPLETE, std::function<void()>([this] { armSpiderButton(); }));
  if (_spider->frameOfLabel("show") > 0) _spider->gotoAndPlay("show");
}

// Runs when the entrance reports its end, so the button has no effect on the page before that.
void S11::armSpiderButton() {
  _spiderButton =
      childOf<TwoFrameButton>(childOf<rt::DisplayObjectContainer>(_spider, "clip"), "btn");
  if (_spiderButton) {
    _spiderButton->onTapFunction = [this](CoreTapButton& b) { onSpiderButtonPressed(b); };
  }
}

void S11::onSpiderButtonPressed(CoreTapButton&) {
  _tapOn = _spiderButton && _spiderButton->state() == 2;
  if (!_tapOn) return;
  // _spider needs no check here, because _spiderButton can only have been found through it.
  if (_spider->frameOfLabel("blink") > 0) _spider->gotoAndPlay("blink");
  stopAt(_tap, 2);
  // The water stays on: the button takes no further press that could switch it back.
  _spiderButton->setEnabled(false);
  // The old button is about to drop out of _tapButton, and dropCallbacks() could no longer reach
  // its callback.
  if (_tapButton) _tapButton->onTapFunction = nullptr;
  // Looked up after the tap has moved to frame 2, just as the constructor finds btn_1 after
  // stopping at frame 1.
  _tapButton = childOf<CoreTapButton>(_tap, "btn_2");
  if (_tapButton) _tapButton->onTapFunction = [this](CoreTapButton& b) { onTapPressed(b); };
}

// Works in two modes. With the water off, a press replays the hints for the tasks still open; with
// it on, the first press is the last.
void S11::onTapPressed(CoreTapButton& tap) {
  if (_tapOn) {
    // The running tap has started its one animation on this press; it stays as it ends.
    tap.setEnabled(false);
    return;
  }
  if (!_boneGiven && _dog) {
    // Back to the unsatisfied frame first, since actOut() looks for the clip in the frame being
    // shown.
    _dog->gotoAndStop(2);
    actOut(*_dog);
  }
  // Once the matches are on the candle the worm has had its light, though the candle still
  // burns up to its end before the task counts as done.
  if (!_matchesUsed && _worm) {
    _worm->gotoAndStop(2);
    actOut(*_worm);
  }
}

void S11::actOut(rt::MovieClip& holder) {
  auto clip = holder.getChild<rt::MovieClip>("clip");
  // A label lookup of 0 means there is no such label, so a prop without the animation is left
  // alone.
  if (!clip || clip->frameOfLabel("anim") == 0) return;
  clip->gotoAndPlay("anim");
  // The prop is busy until its end frame returns it to rest, as if pressed: a press of its own
  // now would jump it to its rest frame, whose stop leaves it marked playing for good.
  if (auto* prop = dynamic_cast<MultiFPSMovieClip*>(clip.get())) prop->playing = true;
}

void S11::dropCallbacks() {
  // The bulb and the spider button are converted so that the braced list has a single element
  // type.
  for (const auto& button : {_bone, _matches, _tapButton, std::shared_ptr<CoreTapButton>(_bulb),
                             std::shared_ptr<CoreTapButton>(_spiderButton)}) {
    if (button) {
      button->onTapFunction = nullptr;
      button->onUpFunction = nullptr;
    }
  }
  if (_candle) _candle->clearSlot(ON_COMPLETE);
  if (_spider) _spider->clearSlot(ON_COMPLETE);
  stopFollowing();
}

void S11::dispose() {
  while (!_consuming.empty()) finishConsuming(_consuming.back());
  if (_held) {
    // A drag cut short by the page going: the item leaves the screen with the page.
    if (auto* parent = _held->parent()) parent->removeChild(_held.get());
    // The item is still held by _bone or _matches, so it is disposed with the other buttons below.
    _held = nullptr;
  }
  stopFollowing();
  if (_heldBone) rt::Tween::killTweensOf(_heldBone.get());
  if (_candle) _candle->clearSlot(ON_COMPLETE);
  if (_spider) _spider->clearSlot(ON_COMPLETE);
  disposeButton(_spiderButton);
  disposeButton(_tapButton);
  disposeButton(_bone);
  disposeButton(_matches);
  disposeButton(_bulb);
  // With the members empty, the dropCallbacks() call in the destructor finds nothing left to do
  // after a normal dispose().
  _bone = _matches = _tapButton = nullptr;
  _bulb = _spiderButton = nullptr;
  _dog = _worm = _tap = _spider = _candle = nullptr;
  _heldBone = nullptr;
  plan_przedmioty = plan_sciana = plan_schody = nullptr;
  ScreenCore::dispose();
}
