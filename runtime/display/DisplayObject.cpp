/*
 * Holds what all nodes of the display tree share: transform, bounds, hit tests, masks, named slots
 * and a process-wide registry of live objects. Points and rectangles travel through
 * contentMatrix(), which is chained up the parents to reach the root's space and inverted to come
 * back. Containers extend the virtual shapeHit, innerBounds and pick with their children, while
 * the clipping and reach checks here apply to both. The registry is filled by the constructor,
 * emptied by the destructor and read for frame events.
 */
#include "runtime/display/DisplayObject.h"

#include <cmath>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
// Keyed by serial, so that walking the map gives creation order.
std::map<uint64_t, DisplayObject*>& liveObjects() {
  static std::map<uint64_t, DisplayObject*> live;
  return live;
}
uint64_t nextSerial = 1;
// The name that the next display object constructed takes (DisplayObject::makeNamed).
const std::string* pendingName = nullptr;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
}  // namespace

DisplayObject::DisplayObject() : _serial(nextSerial++) {
  liveObjects()[_serial] = this;
  // Clearing the pending name at once keeps children built later in the same factory from taking
  // it too.
  if (pendingName) {
    _name = *pendingName;
    pendingName = nullptr;
  }
}

std::shared_ptr<DisplayObject> DisplayObject::makeNamed(
    const std::string& name, const std::function<std::shared_ptr<DisplayObject>()>& factory) {
  if (!factory) return nullptr;
  // Puts the outer pending name back on every way out, a throwing factory included, so calls can
  // nest and no pointer to a finished call's name stays behind.
  struct Restore {
    const std::string* previous = pendingName;
    ~Restore() { pendingName = previous; }
  } restore;
  pendingName = name.empty() ? nullptr : &name;
  std::shared_ptr<DisplayObject> made = factory();
  // Covers a factory that returns something other than the first object it constructed, or one
  // that renamed itself while being built.
  if (made && !name.empty()) made->setName(name);
  return made;
}

DisplayObject::~DisplayObject() {
  liveObjects().erase(_serial);
  if (_mask) --_mask->_maskedBy;
}

std::shared_ptr<DisplayObject> DisplayObject::self() {
  return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
}
std::shared_ptr<const DisplayObject> DisplayObject::self() const {
  return std::static_pointer_cast<const DisplayObject>(weak_from_this().lock());
}

// Returns owning pointers gathered before any dispatch, so listeners may create or destroy objects
// without disturbing the walk over the registry. Objects that no shared_ptr owns are left out, as
// is the stage itself.
std::vector<std::shared_ptr<DisplayObject>> DisplayObject::frameListeners(std::string_view type,
                                                                          const Stage* stage) {
  std::vector<std::shared_ptr<DisplayObject>> out;
  for (auto& [serial, obj] : liveObjects()) {
    if (obj == stage) continue;
    if (obj->_stage != stage && obj->_stage != nullptr) continue;
    if (!obj->hasEventListener(type)) continue;
    if (auto s = obj->self()) out.push_back(std::move(s));
  }
  return out;
}

// 270 becomes -90 and -540 becomes -180; both 180 and -180 stay as they are. A value that is not
// finite is ignored, since it would spoil every matrix built from it.
void DisplayObject::setRotation(double degrees) {
  if (!std::isfinite(degrees)) return;
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  _rotation = r;
}

Matrix DisplayObject::transformMatrix() const {
  return Matrix::box(_scaleX, _scaleY, _rotation * kDegToRad, _x, _y);
}

void DisplayObject::setTransformMatrix(const Matrix& m) {
  _x = m.tx;
  _y = m.ty;
  const double sx = std::hypot(m.a, m.b);
  double sy = std::hypot(m.c, m.d);
  // A mirrored matrix has a negative determinant, and the sign always goes to scaleY. A horizontal
  // flip (a = -1, d = 1) therefore reads back as scaleX 1, scaleY -1 and rotation 180, which is
  // the same transform.
  if (m.a * m.d - m.b * m.c < 0) sy = -sy;
  _scaleX = sx;
  _scaleY = sy;
  setRotation(std::atan2(m.b, m.a) / kDegToRad);
}

Matrix DisplayObject::contentMatrix() const {
  Matrix m = transformMatrix();
  // The scroll shift comes before the object's own transform: with a scroll origin of x = 50,
  // content at 50 lands where content at 0 would without scrolling.
  if (_scrollRect) m = Matrix::translation(-_scrollRect->x, -_scrollRect->y).then(m);
  return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = contentMatrix();
  // Uses each ancestor's content matrix, not its plain transform, so that scrolled ancestors move
  // their descendants.
  for (const DisplayObject* p = _parent; p; p = p->_parent) m = m.then(p->contentMatrix());
  return m;
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* r = this;
  while (r->_parent) r = r->_parent;
  return r;
}

EventDispatcher* DisplayObject::eventParent() const { return _parent; }

// The mask keeps a count, not a flag, because one object may mask several others. Each change here
// must lower the old mask's count and raise the new one's; setting the same mask again leaves it
// unchanged.
void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (mask.get() == this) mask = nullptr;
  if (_mask) --_mask->_maskedBy;
  _mask = std::move(mask);
  if (_mask) ++_mask->_maskedBy;
}

Point DisplayObject::localToGlobal(const Point& p) const {
  return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
  return concatenatedMatrix().inverted().transformPoint(p);
}

double DisplayObject::mouseX() const {
  return _stage ? globalToLocal({_stage->mouseX(), _stage->mouseY()}).x : 0;
}

double DisplayObject::mouseY() const {
  return _stage ? globalToLocal({_stage->mouseX(), _stage->mouseY()}).y : 0;
}

Rectangle DisplayObject::innerBounds(const Matrix& toTarget) const {
  const Rectangle c = contentBounds();
  // Empty content must stay an empty rectangle and not become a transformed one with a position.
  return c.isEmpty() ? Rectangle{} : toTarget.transformRect(c);
}

Rectangle DisplayObject::clippedBounds(const Matrix& toTarget) const {
  if (_scrollRect) return toTarget.transformRect(*_scrollRect);
  return innerBounds(toTarget);
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  if (!targetSpace || targetSpace == this) {
    // Own space: content shifted back by the scroll origin, i.e. as the object itself sees it.
    const Matrix own =
        _scrollRect ? Matrix::translation(-_scrollRect->x, -_scrollRect->y) : Matrix{};
    return clippedBounds(own);
  }
  // Goes up to the root and down into the target, which is meaningful when both objects hang in
  // the same tree.
  const Matrix toTarget = concatenatedMatrix().then(targetSpace->concatenatedMatrix().inverted());
  return clippedBounds(toTarget);
}

double DisplayObject::width() const { return clippedBounds(contentMatrix()).width; }
double DisplayObject::height() const { return clippedBounds(contentMatrix()).height; }

// Divides by the width in the object's own space, before its scale: 50 wide and w = 100 gives
// scale 2, or -2 if it was mirrored. Without any width there is nothing to scale and the call does
// nothing. On a rotated object width() will differ from w, as it measures the rotated box.
void DisplayObject::setWidth(double w) {
  const double own = getBounds().width;
  if (own > 0 && std::isfinite(w)) setScaleX(w / own * (_scaleX < 0 ? -1 : 1));
}

void DisplayObject::setHeight(double h) {
  const double own = getBounds().height;
  if (own > 0 && std::isfinite(h)) setScaleY(h / own * (_scaleY < 0 ? -1 : 1));
}

bool DisplayObject::shapeHit(const Point& stagePoint) const {
  const Point local = globalToLocal(stagePoint);
  return contentHitTest(local.x, local.y);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (shapeFlag) return shapeHit({stageX, stageY});
  return clippedBounds(concatenatedMatrix()).contains(stageX, stageY);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return clippedBounds(concatenatedMatrix())
      .intersects(other.clippedBounds(other.concatenatedMatrix()));
}

// Looks at this object's own state alone; hidden ancestors are ruled out because pick() descends
// from them. The mask is tested by its shape in its own place in the tree, and a mask itself never
// takes the pointer.
bool DisplayObject::pointerMayReach(const Point& stagePoint) const {
  if (!_visible || isMask()) return false;
  if (_scrollRect) {
    const Point local = globalToLocal(stagePoint);
    if (!_scrollRect->contains(local.x, local.y)) return false;
  }
  if (_mask && !_mask->shapeHit(stagePoint)) return false;
  return true;
}

// Names no target: it merely reports that the drawing was hit, and the container above decides
// whether to claim it.
DisplayObject::Pick DisplayObject::pick(const Point& stagePoint) const {
  if (!pointerMayReach(stagePoint)) return {};
  const Point local = globalToLocal(stagePoint);
  return {nullptr, contentHitTest(local.x, local.y)};
}

void DisplayObject::setStageRecursive(Stage* s) {
  _stage = s;
  if (auto* c = asContainer()) {
    for (const auto& child : c->children()) child->setStageRecursive(s);
  }
}

void DisplayObject::setSlot(const std::string& name, std::any value) {
  _slots[name] = std::move(value);
}

bool DisplayObject::hasSlot(std::string_view name) const {
  auto it = _slots.find(name);
  return it != _slots.end() && it->second.has_value();
}

void DisplayObject::clearSlot(std::string_view name) {
  auto it = _slots.find(name);
  if (it != _slots.end()) _slots.erase(it);
}

const std::any* DisplayObject::slot(std::string_view name) const {
  auto it = _slots.find(name);
  // A slot holding an empty std::any counts as absent, as in hasSlot.
  return it == _slots.end() || !it->second.has_value() ? nullptr : &it->second;
}

// The stored type must match exactly: a bare lambda put in a slot is not found, it has to be
// wrapped in one of the two std::function types first. An empty function counts as no callback.
bool DisplayObject::callSlot(std::string_view name) {
  const std::any* a = slot(name);
  if (!a) return false;
  // Copy first: the callback may clear or replace its own slot.
  if (auto* f = std::any_cast<std::function<void()>>(a)) {
    auto fn = *f;
    if (!fn) return false;
    fn();
    return true;
  }
  if (auto* f = std::any_cast<std::function<void(DisplayObject&)>>(a)) {
    auto fn = *f;
    if (!fn) return false;
    // Holds the object until the callback returns, even if the callback drops its last other
    // owner.
    auto keep = self();
    fn(*this);
    return true;
  }
  return false;
}

}  // namespace rt
