#pragma once

// A display object with children, drawn in index order (index 0 rearmost).
//
// Settled semantics of the child operations:
// - addChild/addChildAt of a child that has another parent removes it there first (with its
//   departure events). Adding a child to the parent it already has only moves it to the new index
//   (the top for addChild): no "removed", no "added", no stage events
//   (DisplayTree.ReAddingToTheOwnParentOnlyReorders).
// - Arrival: the child is in the list first, then "added" (bubbling) is dispatched on the child,
//   then, when the container is on the stage, "addedToStage" on the child and every descendant
//   (parents first). Because "added" bubbles, a listener on the stage sees every add made on the
//   stage's tree (the hook for rules that apply to everything added)
//   (DisplayTree.ArrivalAndDepartureEventsReachTheSubtree,
//   DisplayTree.StageHookSeesEveryAddOnItsTree).
// - Departure: "removed" (bubbling) on the child, then "removedFromStage" on the child and every
//   descendant when on the stage, while the child is still in place; then it leaves the list
//   (DisplayTree.ArrivalAndDepartureEventsReachTheSubtree).
// - Errors: a null child, adding an object to itself or to its own descendant, an index out of
//   range, or removing an object that is not a child throw std::invalid_argument or
//   std::out_of_range (DisplayTree.ChildOperationsAndErrors). Listeners may change the tree during
//   any of these events (DisplayTree.ListenersMayChangeTheTreeDuringArrivalAndDeparture).
//
// Pointer picking (pick(), used by the stage for every pointer event), front to back:
// - Hidden objects, points outside a scroll rectangle or outside a mask's drawing are skipped
//   (PickTest.MasksAndScrollRectsClipThePointer).
// - A child that is a pointer target (an interactive object with mouseEnabled) wins, unless
//   mouseChildren is off: then this container takes it when it is itself mouse-enabled
//   (PickTest.FrontmostVisibleEnabledObjectWins,
//   PickTest.MouseChildrenOffMakesTheContainerTheTarget).
// - A hit on a drawing that takes no pointer (a Shape, a Bitmap, the own drawing or the content of
//   a pointer-disabled child container) belongs to this container when it is mouse-enabled (so a
//   button's nested artwork makes the button pressed). When it is not, the press falls through:
//   the search goes on behind it, and an enabled ancestor may still claim it. What nobody takes
//   goes to the stage (PickTest.DisabledContainerDrawingFallsThroughButAnEnabledAncestorClaimsIt).
// - A Sprite with a hit area is hit where its hit area's drawing is, hidden or not, and then
//   its children are not searched (PickTest.HiddenHitAreaDefinesTheRegion).
//
// getObjectsUnderPoint lists the descendants whose own drawing lies under a stage point, rearmost
// first (render order). Like the shape test it counts hidden objects
// (PickTest.ObjectsUnderPointRearmostFirst, HitTest.ShapeTestVersusBoundsAndHiddenCounted).

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/InteractiveObject.h"

namespace rt {

class DisplayObjectContainer : public InteractiveObject {
 public:
  ~DisplayObjectContainer() override;

  int numChildren() const { return static_cast<int>(_children.size()); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

  DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
  DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
  std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
  }
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  // Removes the children from begin to end inclusive (end -1: to the last).
  void removeChildren(int begin = 0, int end = -1);

  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  // The first child with the name; null when none.
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> getChild(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  // -1 when not a child.
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(DisplayObject* child, int index);
  void swapChildren(DisplayObject* a, DisplayObject* b);
  void swapChildrenAt(int a, int b);
  // Whether the object is this container or one of its descendants.
  bool contains(const DisplayObject* object) const;

  // Stops every timeline below this container, at any depth; a clip stops its own as well,
  // after its children. It walks a copy of each child list, because a clip's stop may build
  // or drop children.
  virtual void stopAllMovieClips();

  // The children's pointer switch; virtual so that a subclass can make it a no-op.
  bool mouseChildren() const { return _mouseChildren; }
  virtual void setMouseChildren(bool v) { _mouseChildren = v; }

  std::vector<std::shared_ptr<DisplayObject>> getObjectsUnderPoint(const Point& stagePoint) const;

  DisplayObjectContainer* asContainer() override { return this; }
  const DisplayObjectContainer* asContainer() const override { return this; }
  Pick pick(const Point& stagePoint) const override;

 protected:
  bool shapeHit(const Point& stagePoint) const override;
  Rectangle innerBounds(const Matrix& toTarget) const override;
  // Picking over the children only (front to back), for subclasses that add their own drawing.
  Pick pickChildren(const Point& stagePoint, bool& pending) const;
  // Whether a hit on drawing that takes no pointer belongs to this container (the stage only
  // takes what is left, after everything behind was searched).
  virtual bool claimsDrawing() const { return mouseEnabled(); }

 private:
  void collectUnder(const Point& stagePoint,
                    std::vector<std::shared_ptr<DisplayObject>>& out) const;
  // Listeners may have moved the child: its index now, or -1.
  void dispatchArrival(const std::shared_ptr<DisplayObject>& child);
  void dispatchDeparture(const std::shared_ptr<DisplayObject>& child);

  std::vector<std::shared_ptr<DisplayObject>> _children;
  bool _mouseChildren = true;
};

}  // namespace rt
