/*
 * Keeps the ordered child list in step with each child's parent and stage pointers, and sends the
 * events for arrival and departure. Arrival is announced after the links are set, departure before
 * they are cut, so listeners see the child in place both times. Listeners may change the tree, so
 * the code looks again at parent, stage and position after dispatching. Bounds, shape tests and
 * picking recurse through the same list, picking from the last child to the first.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/display/Stage.h"

namespace rt {

namespace {
// Lists a parent before its children, and the owning pointers keep each object alive while the
// events go out.
void collectSubtree(const std::shared_ptr<DisplayObject>& obj,
                    std::vector<std::shared_ptr<DisplayObject>>& out) {
  out.push_back(obj);
  if (auto* c = obj->asContainer()) {
    for (const auto& child : c->children()) collectSubtree(child, out);
  }
}
}  // namespace

// Children may outlive the container through other owners, so their raw parent and stage pointers
// must be cleared. No events are sent.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& child : _children) {
    child->_parent = nullptr;
    child->setStageRecursive(nullptr);
  }
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
  if (!child) throw std::invalid_argument("addChild: null child");
  // A child already here is taken out before it is put back, so its last possible index is one
  // lower.
  const int index = child->_parent == this ? numChildren() - 1 : numChildren();
  return addChildAt(std::move(child), index);
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) throw std::invalid_argument("addChildAt: null child");
  // A child that is already here just changes place: the index is clamped instead of checked, and
  // no events are sent.
  if (child->_parent == this) {
    setChildIndex(child.get(), std::clamp(index, 0, numChildren() - 1));
    return child.get();
  }
  if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index");
  // contains() climbs from this container and also counts the child itself. A cycle would make
  // every walk along the parents endless. The test stands before the removal below, so a refused
  // call leaves the child where it was.
  if (child->asContainer() && child->asContainer()->contains(this)) {
    throw std::invalid_argument("addChildAt: a container cannot hold itself or its ancestor");
  }
  if (child->_parent) {
    child->_parent->removeChild(child.get());
    index = std::min(index, numChildren());  // a listener may have changed this list too
    if (child->_parent) return child.get();  // a listener placed it elsewhere meanwhile
  }
  _children.insert(_children.begin() + index, child);
  child->_parent = this;
  child->setStageRecursive(stage());
  dispatchArrival(child);
  return child.get();
}

void DisplayObjectContainer::dispatchArrival(const std::shared_ptr<DisplayObject>& child) {
  child->dispatchEvent(Event(Event::ADDED, true));
  // An ADDED listener may have moved the child on, in which case the stage events are not for this
  // container to send.
  if (child->_parent != this || !child->stage()) return;
  std::vector<std::shared_ptr<DisplayObject>> subtree;
  collectSubtree(child, subtree);
  for (const auto& obj : subtree) {
    // Asked again for each object, since an earlier listener may have taken part of the subtree
    // off the stage.
    if (obj->stage()) obj->dispatchEvent(Event(Event::ADDED_TO_STAGE));
  }
}

// Runs while the child is still in the list with its parent and stage set. If a REMOVED listener
// has already taken it away, the stage events are skipped here.
void DisplayObjectContainer::dispatchDeparture(const std::shared_ptr<DisplayObject>& child) {
  child->dispatchEvent(Event(Event::REMOVED, true));
  if (child->_parent != this || !child->stage()) return;
  std::vector<std::shared_ptr<DisplayObject>> subtree;
  collectSubtree(child, subtree);
  for (const auto& obj : subtree) {
    if (obj->stage()) obj->dispatchEvent(Event(Event::REMOVED_FROM_STAGE));
  }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
  const int index = getChildIndex(child);
  if (index < 0) throw std::invalid_argument("removeChild: not a child");
  return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: index");
  // This owning copy keeps the child alive through its events and after it leaves the list.
  std::shared_ptr<DisplayObject> child = _children[index];
  // A removal asked for by a listener of this same departure happens without a second round of
  // events (it would never end otherwise).
  if (!child->_leaving) {
    child->_leaving = true;
    // Clears the mark even when a listener throws; otherwise later removals of this child would
    // pass without events.
    struct Reset {
      DisplayObject& o;
      ~Reset() { o._leaving = false; }
    } reset{*child};
    dispatchDeparture(child);
  }
  // Listeners may have moved or removed it already.
  auto it = std::find(_children.begin(), _children.end(), child);
  // The index may be stale by now, hence the search by pointer. If a listener removed the child
  // itself, that inner call has done the unlinking and nothing is left to do.
  if (it != _children.end()) {
    _children.erase(it);
    child->_parent = nullptr;
    child->setStageRecursive(nullptr);
  }
  return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
  // An end that is negative or too large means the last child: with five children, -1 becomes 4.
  // For an empty container it becomes -1, which the next line lets through when begin is not
  // negative.
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  if (begin < 0 || (begin > end && numChildren() > 0)) throw std::out_of_range("removeChildren");
  if (numChildren() == 0) return;
  // Offsets are added whole: begin() + end + 1 would step before begin() on the way.
  std::vector<std::shared_ptr<DisplayObject>> doomed(_children.begin() + begin,
                                                     _children.begin() + (end + 1));
  for (const auto& c : doomed) {
    // Skips those that a listener has already moved or removed.
    if (c->_parent == this) removeChild(c.get());
  }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) throw std::out_of_range("getChildAt: index");
  return _children[index];
}

// Names need not be unique; the child with the lowest index wins.
std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& c : _children) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < _children.size(); ++i) {
    if (_children[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

// The index is the position after the move: in A, B, C, moving A to 2 gives B, C, A. Parent and
// stage stay the same, so no events are sent.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  const int from = getChildIndex(child);
  if (from < 0) throw std::invalid_argument("setChildIndex: not a child");
  if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: index");
  auto keep = _children[from];
  _children.erase(_children.begin() + from);
  _children.insert(_children.begin() + index, std::move(keep));
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
  const int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia < 0 || ib < 0) throw std::invalid_argument("swapChildren: not a child");
  std::swap(_children[ia], _children[ib]);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
    throw std::out_of_range("swapChildrenAt: index");
  }
  std::swap(_children[a], _children[b]);
}

void DisplayObjectContainer::stopAllMovieClips() {
  // Walks a copy, so the loop holds even if the list changes during the calls.
  const auto children = _children;
  for (const auto& child : children) {
    if (auto* container = child->asContainer()) container->stopAllMovieClips();
  }
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  for (const DisplayObject* o = object; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

// Passes the stage point on unchanged, as each child converts it into its own space.
bool DisplayObjectContainer::shapeHit(const Point& stagePoint) const {
  if (DisplayObject::shapeHit(stagePoint)) return true;
  for (const auto& c : _children) {
    if (c->shapeHit(stagePoint)) return true;
  }
  return false;
}

Rectangle DisplayObjectContainer::innerBounds(const Matrix& toTarget) const {
  Rectangle r = DisplayObject::innerBounds(toTarget);
  for (const auto& c : _children) {
    // Takes the child's clipped bounds, so a scroll rectangle on the child limits what it adds
    // here. Its content matrix leads into this container's content space, and toTarget goes on
    // from there.
    r = r.unionWith(c->clippedBounds(c->contentMatrix().then(toTarget)));
  }
  return r;
}

// Asks the last child first, as it lies in front. With mouseChildren() off, a target found below
// is replaced by this container if it claims drawing. If nobody claims a hit, pending records it
// and the search goes on among the children behind.
DisplayObject::Pick DisplayObjectContainer::pickChildren(const Point& stagePoint,
                                                         bool& pending) const {
  auto* me = const_cast<DisplayObjectContainer*>(this);
  for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
    const Pick r = (*it)->pick(stagePoint);
    if (r.target) {
      if (mouseChildren()) return r;
      if (claimsDrawing()) return {me, true};
      pending = true;
    } else if (r.hit) {
      if (claimsDrawing()) return {me, true};
      pending = true;
    }
  }
  return {};
}

// The container's own drawing is tried after the children because it lies behind them. An
// unclaimed hit is returned without a target, so that the parent can claim it: a plain drawing
// inside a container that does not claim drawing goes to the nearest ancestor that does.
DisplayObject::Pick DisplayObjectContainer::pick(const Point& stagePoint) const {
  if (!pointerMayReach(stagePoint)) return {};
  bool pending = false;
  Pick r = pickChildren(stagePoint, pending);
  if (r.target) return r;
  const Point local = globalToLocal(stagePoint);
  if (contentHitTest(local.x, local.y)) {
    if (claimsDrawing()) return {const_cast<DisplayObjectContainer*>(this), true};
    pending = true;
  }
  return {nullptr, pending};
}

// Collects from back to front, each child before its own descendants. Each object is tested by its
// own drawing alone, so a container appears only if it draws something at the point itself.
// Visibility, masks and scroll rectangles are not consulted, and the container that was asked is
// not in the list.
void DisplayObjectContainer::collectUnder(const Point& stagePoint,
                                          std::vector<std::shared_ptr<DisplayObject>>& out) const {
  for (const auto& c : _children) {
    const Point local = c->globalToLocal(stagePoint);
    if (c->contentHitTest(local.x, local.y)) out.push_back(c);
    if (auto* cc = c->asContainer()) cc->collectUnder(stagePoint, out);
  }
}

std::vector<std::shared_ptr<DisplayObject>> DisplayObjectContainer::getObjectsUnderPoint(
    const Point& stagePoint) const {
  std::vector<std::shared_ptr<DisplayObject>> out;
  collectUnder(stagePoint, out);
  return out;
}

}  // namespace rt
