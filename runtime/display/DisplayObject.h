#pragma once

// The display tree.
//
// Ownership: display objects live in std::shared_ptr (make them with std::make_shared). A
// container holds its children by shared_ptr; a child knows its parent by a plain back pointer
// that the container clears when the child leaves. The stage is the root of the shown tree.
//
// Transform: x, y, scaleX, scaleY and rotation (degrees, kept in -180 .. 180) make the matrix
// from the object's space into its parent's. With a scroll rectangle, the object's content is
// shifted by the rectangle's origin and clipped to its size.
//
// Settled semantics:
// - Bounds (getBounds, width, height) are of the drawing of the object and of all its
//   descendants, hidden ones included (visibility is a rendering matter); a scroll rectangle
//   replaces the content's bounds by its own size. Masks do not change bounds.
// - hitTestPoint(x, y, true) is the shape test of a stage point against the drawing of the object
//   and its descendants. It counts hidden objects and ignores masks, scroll rectangles and the
//   pointer switches: it asks "is this point on what is drawn", nothing more. With shapeFlag false
//   it tests the stage-space bounds.
// - Dynamic named slots hold values and callbacks that page code attaches to objects made by the
//   package (a frame script calls `onSplash`, page code sets `start`); see setSlot/callSlot.
// - Events route along the parent chain (capture and bubble, runtime/events/EventDispatcher.h).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

class DisplayObjectContainer;
class InteractiveObject;
class Stage;

class DisplayObject : public EventDispatcher {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // This object as a shared_ptr (empty if it is not owned by one).
  std::shared_ptr<DisplayObject> self();
  std::shared_ptr<const DisplayObject> self() const;

  const std::string& name() const { return _name; }
  void setName(std::string name) { _name = std::move(name); }

  // Runs a factory so that the object it builds has `name` from its first constructor on: a
  // placed instance knows its name while it is built (a placeholder asks for its content by
  // it). Only the first display object constructed in the factory takes the name, which the
  // result is given as well. ClassSpaceTest.PlacedInstancesKnowTheirNamesInTheirConstructors
  static std::shared_ptr<DisplayObject> makeNamed(
      const std::string& name, const std::function<std::shared_ptr<DisplayObject>()>& factory);

  double x() const { return _x; }
  double y() const { return _y; }
  double scaleX() const { return _scaleX; }
  double scaleY() const { return _scaleY; }
  double rotation() const { return _rotation; }
  double alpha() const { return _alpha; }
  bool visible() const { return _visible; }
  virtual void setX(double v) { _x = v; }
  virtual void setY(double v) { _y = v; }
  virtual void setScaleX(double v) { _scaleX = v; }
  virtual void setScaleY(double v) { _scaleY = v; }
  virtual void setRotation(double degrees);
  virtual void setAlpha(double v) { _alpha = v; }
  virtual void setVisible(bool v) { _visible = v; }

  // Width and height of the bounds in the parent's space; setting them changes the scale.
  double width() const;
  double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // From this object's space into its parent's (scroll offset not included).
  Matrix transformMatrix() const;
  // Sets x, y, scale and rotation from a matrix (skew is dropped).
  void setTransformMatrix(const Matrix& m);
  // From the space of this object's content (children and drawing) into the root's space.
  Matrix concatenatedMatrix() const;

  DisplayObjectContainer* parent() const { return _parent; }
  Stage* stage() const { return _stage; }
  // The topmost ancestor (the stage when on it, else the root of the detached tree).
  const DisplayObject* root() const;

  std::shared_ptr<DisplayObject> mask() const { return _mask; }
  // The object whose drawing limits what is shown and what takes the pointer; null for none.
  void setMask(std::shared_ptr<DisplayObject> mask);
  bool isMask() const { return _maskedBy > 0; }
  const std::optional<Rectangle>& scrollRect() const { return _scrollRect; }
  void setScrollRect(std::optional<Rectangle> r) { _scrollRect = r; }

  // The pointer's last stage position in this object's content space (0, 0 off the stage).
  double mouseX() const;
  double mouseY() const;

  // Between this object's content space and the stage's (or the detached root's).
  Point localToGlobal(const Point& p) const;
  Point globalToLocal(const Point& p) const;
  // Bounds in the space of targetSpace (this object's own when null).
  Rectangle getBounds(const DisplayObject* targetSpace = nullptr) const;
  Rectangle getRect(const DisplayObject* targetSpace = nullptr) const {
    return getBounds(targetSpace);
  }
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  bool hitTestObject(const DisplayObject& other) const;

  // Dynamic named slots.
  void setSlot(const std::string& name, std::any value);
  bool hasSlot(std::string_view name) const;
  void clearSlot(std::string_view name);
  const std::any* slot(std::string_view name) const;
  template <class T>
  const T* slotAs(std::string_view name) const {
    const std::any* a = slot(name);
    return a ? std::any_cast<T>(a) : nullptr;
  }
  // Calls a callback slot holding std::function<void()> or std::function<void(DisplayObject&)>;
  // false when there is no such callback.
  bool callSlot(std::string_view name);

  // The object's own drawing, in its content space; overridden by drawing kinds.
  virtual Rectangle contentBounds() const { return {}; }
  virtual bool contentHitTest(double /*x*/, double /*y*/) const { return false; }

  virtual bool isInteractive() const { return false; }
  virtual DisplayObjectContainer* asContainer() { return nullptr; }
  virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

  EventDispatcher* eventParent() const override;

  // Pointer picking of a stage point (see DisplayObjectContainer for the rules).
  struct Pick {
    InteractiveObject* target = nullptr;
    bool hit = false;  // something drawn was hit, but nothing here takes the pointer
  };
  virtual Pick pick(const Point& stagePoint) const;

  // Creation order, unique for the process; frame events go out in this order.
  uint64_t serial() const { return _serial; }

 protected:
  // Visibility, scroll rectangle and mask say the point may reach this object.
  bool pointerMayReach(const Point& stagePoint) const;
  // Shape test of a stage point against the own drawing and the descendants' (hidden counted).
  virtual bool shapeHit(const Point& stagePoint) const;
  // Bounds of drawing and descendants in this object's content space, before clipping.
  virtual Rectangle innerBounds(const Matrix& toTarget) const;
  Rectangle clippedBounds(const Matrix& toTarget) const;
  Matrix contentMatrix() const;  // content space -> parent space

 private:
  friend class DisplayObjectContainer;
  friend class Stage;

  void setStageRecursive(Stage* s);
  // The live objects (creation order) with a listener for a frame event, for the stage's
  // broadcast: those on this stage's tree and those on no stage at all.
  static std::vector<std::shared_ptr<DisplayObject>> frameListeners(std::string_view type,
                                                                    const Stage* stage);

  std::string _name;
  double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
  bool _visible = true;
  bool _leaving = false;  // its departure events are being dispatched
  DisplayObjectContainer* _parent = nullptr;
  Stage* _stage = nullptr;
  std::shared_ptr<DisplayObject> _mask;
  int _maskedBy = 0;
  std::optional<Rectangle> _scrollRect;
  std::map<std::string, std::any, std::less<>> _slots;
  uint64_t _serial;
};

}  // namespace rt
