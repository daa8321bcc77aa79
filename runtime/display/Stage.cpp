/*
 * Drives the frame and turns raw pointer and key input into events. runFrame alternates listener
 * broadcasts with two walks of the tree, the first moving playheads, the second running due
 * scripts. Input that arrives while _inFrame is set is queued and replayed once the flag is down.
 * Mouse input picks one target, then updates the drag, the rolls and the press state in that
 * order. The focus, the dragged sprite and the objects under a pointer are weak pointers, so
 * remembering them does not keep them alive.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

namespace rt {

namespace {
// Clears the flag on every way out of the scope, a listener's exception included; otherwise later
// runFrame calls would return at once and input would only queue up.
struct FlagGuard {
  bool& flag;
  explicit FlagGuard(bool& f) : flag(f) { flag = true; }
  ~FlagGuard() { flag = false; }
};

std::vector<DisplayObject*> chainOf(DisplayObject* o) {
  std::vector<DisplayObject*> chain;
  for (; o; o = o->parent()) chain.push_back(o);
  return chain;
}

bool inChain(const std::vector<DisplayObject*>& chain, DisplayObject* o) {
  return std::find(chain.begin(), chain.end(), o) != chain.end();
}
}  // namespace

Stage::Stage(double width, double height, double frameRate)
    : _width(width), _height(height), _frameRate(30) {
  setFrameRate(frameRate);
  DisplayObject::_stage = this;
}

Stage::~Stage() = default;

void Stage::setSize(double width, double height) {
  _width = width;
  _height = height;
  dispatchEvent(Event(Event::RESIZE));
}

void Stage::setFrameRate(double fps) {
  // Written as !(fps > 0) so that NaN is rejected too and the old rate stays; 5000 becomes 1000.
  if (!(fps > 0)) return;
  _frameRate = std::clamp(fps, 0.01, 1000.0);
}

InteractiveObject* Stage::focus() const {
  auto f = _focus.lock();
  // The remembered object counts only while it is on this stage. Off the tree it reads as null,
  // but _focus is kept, so it counts again once put back. The cast holds because setFocus takes
  // only an InteractiveObject.
  return f && f->stage() == this ? static_cast<InteractiveObject*>(f.get()) : nullptr;
}

void Stage::setFocus(InteractiveObject* object) {
  _focus = object ? object->self() : std::shared_ptr<DisplayObject>{};
}

void Stage::broadcast(const char* type) {
  if (hasEventListener(type)) dispatchEvent(Event(type));
  for (const auto& obj : DisplayObject::frameListeners(type, this)) {
    // An earlier listener may have taken it onto another stage.
    if (obj->stage() == this || obj->stage() == nullptr) obj->dispatchEvent(Event(type));
  }
}

void Stage::advanceTree(DisplayObjectContainer& c) {
  // A copy, because a clip's step can change this list; the parent checks then skip children
  // already taken out.
  const auto children = c.children();
  for (const auto& child : children) {
    if (child->parent() != &c) continue;
    if (auto* clip = dynamic_cast<MovieClip*>(child.get())) clip->advancePlayhead();
    if (child->parent() != &c) continue;
    // The nested walk copies the child's list after the child's own step, so children it has just
    // placed are walked in the same frame.
    if (auto* cc = child->asContainer()) advanceTree(*cc);
  }
}

void Stage::scriptTree(DisplayObjectContainer& c) {
  const auto children = c.children();
  for (const auto& child : children) {
    if (child->parent() != &c) continue;
    if (auto* clip = dynamic_cast<MovieClip*>(child.get())) clip->runDueScript();
    if (child->parent() != &c) continue;
    if (auto* cc = child->asContainer()) scriptTree(*cc);
  }
}

void Stage::runFrame() {
  if (_inFrame) return;
  // Holds the stage through the frame, as a listener may drop its last outside owner.
  auto keep = self();
  {
    FlagGuard guard(_inFrame);
    broadcast(Event::ENTER_FRAME);
    advanceTree(*this);
    broadcast(Event::FRAME_CONSTRUCTED);
    scriptTree(*this);
    broadcast(Event::EXIT_FRAME);
    if (_invalidated) {
      // Cleared first, so an invalidate() from a render listener stays set for the next frame.
      _invalidated = false;
      broadcast(Event::RENDER);
    }
    if (_render) {
      auto render = _render;
      render(*this);
    }
    ++_frameCount;
  }
  // The flag is down by now, so input injected by these handlers is handled at once. Taking the
  // queue out first keeps a runFrame called from a handler from replaying the same input.
  auto pending = std::move(_pendingInput);
  _pendingInput.clear();
  for (const auto& in : pending) {
    if (in.pointer) {
      handlePointer(in.action, in.x, in.y, in.id);
    } else {
      injectKey(in.down, in.keyCode, in.charCode);
    }
  }
}

DisplayObject::Pick Stage::pick(const Point& stagePoint) const {
  bool pending = false;
  Pick r = pickChildren(stagePoint, pending);
  // A hit that names no target also falls to the stage.
  if (!r.target) r.target = const_cast<Stage*>(this);
  r.hit = true;
  return r;
}

InteractiveObject* Stage::hitTarget(const Point& stagePoint) { return pick(stagePoint).target; }

bool Stage::handCursor() const {
  for (DisplayObject* o = _mouseUnder.lock().get(); o; o = o->parent()) {
    // One button sprite among the ancestors is enough, so the hand also shows over its children.
    if (auto* s = dynamic_cast<Sprite*>(o); s && s->buttonMode() && s->useHandCursor()) {
      return true;
    }
  }
  return false;
}

void Stage::beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds) {
  if (!sprite) return;
  _drag = sprite->self();
  _dragLockCenter = lockCenter;
  _dragBounds = bounds;
  _dragOffset = {};
  if (!lockCenter && sprite->parent()) {
    const Point at = sprite->parent()->globalToLocal(_mouse);
    // Pointer at 60 and sprite at 50 give an offset of -10, so moving the pointer to 80 puts the
    // sprite at 70. With lockCenter the offset stays 0 and the sprite's x and y land on the
    // pointer.
    _dragOffset = {sprite->x() - at.x, sprite->y() - at.y};
  }
  updateDrag(_mouse);
}

void Stage::endDrag(Sprite* sprite) {
  if (_drag.lock().get() == sprite) _drag.reset();
}

void Stage::updateDrag(const Point& p) {
  auto s = _drag.lock();
  if (!s || !s->parent()) return;
  const Point at = s->parent()->globalToLocal(p);
  double nx = at.x + _dragOffset.x, ny = at.y + _dragOffset.y;
  if (_dragBounds) {
    // std::clamp needs low <= high, so a negative width collapses to the left edge: left 100 and
    // width -20 allow only x = 100.
    nx = std::clamp(nx, _dragBounds->left(), std::max(_dragBounds->left(), _dragBounds->right()));
    ny = std::clamp(ny, _dragBounds->top(), std::max(_dragBounds->top(), _dragBounds->bottom()));
  }
  s->setX(nx);
  s->setY(ny);
}

namespace {
template <class E>
void fillLocal(E& e, DisplayObject* target, const Point& p) {
  const Point local = target->globalToLocal(p);
  e.localX = local.x;
  e.localY = local.y;
}

void sendMouse(const char* type, DisplayObject* target, const Point& p, bool bubbles,
               bool buttonDown, DisplayObject* related = nullptr) {
  if (!target) return;
  MouseEvent e(type, bubbles, false, p.x, p.y);
  e.buttonDown = buttonDown;
  e.relatedObject = related;
  fillLocal(e, target, p);
  target->dispatchEvent(e);
}

void sendTouch(const char* type, DisplayObject* target, const Point& p, bool bubbles, int id,
               bool primary, DisplayObject* related = nullptr) {
  if (!target) return;
  TouchEvent e(type, bubbles, false, id, primary, p.x, p.y);
  e.relatedObject = related;
  fillLocal(e, target, p);
  target->dispatchEvent(e);
}
}  // namespace

void Stage::rollTo(std::weak_ptr<DisplayObject>& under, InteractiveObject* now, const Point& p,
                   bool touch, int touchPointID, bool primary) {
  std::shared_ptr<DisplayObject> prev = under.lock();
  if (prev.get() == now) return;
  std::shared_ptr<DisplayObject> next = now ? now->self() : nullptr;
  // Stored before any event goes out, so a listener that injects pointer input starts from the new
  // object.
  under = next;
  const auto prevChain = chainOf(prev.get());
  const auto nextChain = chainOf(next.get());
  // Keep every object of both chains alive while listeners run.
  std::vector<std::shared_ptr<DisplayObject>> keep;
  for (auto* o : prevChain) keep.push_back(o->self());
  for (auto* o : nextChain) keep.push_back(o->self());

  auto send = [&](const char* mouseType, const char* touchType, DisplayObject* target, bool bubbles,
                  DisplayObject* related) {
    if (touch) {
      sendTouch(touchType, target, p, bubbles, touchPointID, primary, related);
    } else {
      sendMouse(mouseType, target, p, bubbles, _mouseButtonDown, related);
    }
  };
  if (prev) {
    send(MouseEvent::MOUSE_OUT, TouchEvent::TOUCH_OUT, prev.get(), true, next.get());
    for (auto* o : prevChain) {
      // Common ancestors are skipped: moving from A to its sibling B under P, A rolls out and B
      // rolls over while P gets neither. Roll-outs run from the inner object outwards, roll-overs
      // from the outer one inwards.
      if (!inChain(nextChain, o)) {
        send(MouseEvent::ROLL_OUT, TouchEvent::TOUCH_ROLL_OUT, o, false, next.get());
      }
    }
  }
  if (next) {
    send(MouseEvent::MOUSE_OVER, TouchEvent::TOUCH_OVER, next.get(), true, prev.get());
    for (auto it = nextChain.rbegin(); it != nextChain.rend(); ++it) {
      if (!inChain(prevChain, *it)) {
        send(MouseEvent::ROLL_OVER, TouchEvent::TOUCH_ROLL_OVER, *it, false, prev.get());
      }
    }
  }
}

void Stage::injectPointer(PointerAction action, double x, double y, int touchPointID) {
  if (_inFrame) {
    _pendingInput.push_back({true, action, x, y, touchPointID, false, 0, 0});
    return;
  }
  handlePointer(action, x, y, touchPointID);
}

void Stage::handlePointer(PointerAction action, double x, double y, int id) {
  auto keepStage = self();
  const Point p{x, y};
  // Picked once, before the drag moves anything, and used for the events below even if listeners
  // rearrange the tree.
  InteractiveObject* target = action == PointerAction::Leave ? nullptr : hitTarget(p);
  std::shared_ptr<DisplayObject> keepTarget = target ? target->self() : nullptr;

  auto mouseMove = [&] {
    _mouse = p;
    updateDrag(p);
    rollTo(_mouseUnder, target, p, false, 0, true);
  };
  auto mouseDown = [&] {
    // Rolls go out before the press is recorded, so they still report the button as up.
    mouseMove();
    _mouseButtonDown = true;
    _mouseDownTarget = keepTarget;
    sendMouse(MouseEvent::MOUSE_DOWN, target, p, true, true);
  };
  auto mouseUp = [&] {
    mouseMove();
    _mouseButtonDown = false;
    auto downTarget = _mouseDownTarget.lock();
    // Forgotten before mouseUp is sent. A release over another object, or after the pressed one
    // was destroyed, gives no click.
    _mouseDownTarget.reset();
    sendMouse(MouseEvent::MOUSE_UP, target, p, true, false);
    if (downTarget && downTarget.get() == target) {
      sendMouse(MouseEvent::CLICK, target, p, true, false);
    }
  };

  if (_inputMode == InputMode::Mouse) {
    switch (action) {
      case PointerAction::Down:
        mouseDown();
        break;
      case PointerAction::Up:
        mouseUp();
        break;
      case PointerAction::Move:
        mouseMove();
        if (target) sendMouse(MouseEvent::MOUSE_MOVE, target, p, true, _mouseButtonDown);
        break;
      case PointerAction::Leave:
        rollTo(_mouseUnder, nullptr, p, false, 0, true);
        break;
    }
    return;
  }

  switch (action) {
    case PointerAction::Down: {
      if (_touches.count(id)) break;  // already down: a repeated report
      // Read before _touches[id] adds the entry. With fingers 1 and 2 down, only 1 is primary; if
      // 1 lifts and 3 lands while 2 is held, 3 is not primary either.
      const bool primary = _touches.empty();
      TouchPoint& tp = _touches[id];
      tp.primary = primary;
      tp.downTarget = keepTarget;
      rollTo(tp.under, target, p, true, id, primary);
      sendTouch(TouchEvent::TOUCH_BEGIN, target, p, true, id, primary);
      if (primary) mouseDown();
      break;
    }
    case PointerAction::Move: {
      auto it = _touches.find(id);
      if (it == _touches.end()) break;  // touches are only tracked while down
      const bool primary = it->second.primary;
      rollTo(it->second.under, target, p, true, id, primary);
      sendTouch(TouchEvent::TOUCH_MOVE, target, p, true, id, primary);
      if (primary) {
        mouseMove();
        sendMouse(MouseEvent::MOUSE_MOVE, target, p, true, true);
      }
      break;
    }
    case PointerAction::Up: {
      auto it = _touches.find(id);
      if (it == _touches.end()) break;
      TouchPoint tp = it->second;
      // The local copy carries the state on, so a listener that injects a new Down for this id
      // starts a fresh touch.
      _touches.erase(it);
      auto downTarget = tp.downTarget.lock();
      rollTo(tp.under, target, p, true, id, tp.primary);
      sendTouch(TouchEvent::TOUCH_END, target, p, true, id, tp.primary);
      if (downTarget && downTarget.get() == target) {
        sendTouch(TouchEvent::TOUCH_TAP, target, p, true, id, tp.primary);
      }
      if (tp.primary) mouseUp();
      // The finger is gone: it leaves whatever it was over.
      rollTo(tp.under, nullptr, p, true, id, tp.primary);
      break;
    }
    case PointerAction::Leave:
      break;
  }
}

void Stage::injectKey(bool down, uint32_t keyCode, uint32_t charCode) {
  if (_inFrame) {
    // Shares one queue with the pointer input to keep the order of arrival; the pointer fields are
    // fillers.
    _pendingInput.push_back({false, PointerAction::Move, 0, 0, 0, down, keyCode, charCode});
    return;
  }
  auto keepStage = self();
  DisplayObject* target = focus();
  if (!target) target = this;
  auto keep = target->self();
  KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode);
  target->dispatchEvent(e);
}

}  // namespace rt
