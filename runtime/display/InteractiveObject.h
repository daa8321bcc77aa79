#pragma once

// A display object that can take the pointer: the target of pointer events.
//
// mouseEnabled is the object's own pointer switch. Its setter is virtual so that a subclass can
// keep itself pointer-enabled whatever the caller asks (an override that does nothing).

#include "runtime/display/DisplayObject.h"

namespace rt {

class InteractiveObject : public DisplayObject {
 public:
  bool mouseEnabled() const { return _mouseEnabled; }
  virtual void setMouseEnabled(bool v) { _mouseEnabled = v; }

  bool isInteractive() const override { return true; }
  Pick pick(const Point& stagePoint) const override;

 private:
  bool _mouseEnabled = true;
};

}  // namespace rt
