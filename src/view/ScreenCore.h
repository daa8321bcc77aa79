#pragma once

#include <memory>

#include "interfaces/IDisposable.h"
#include "interfaces/IFreezable.h"
#include "runtime/display/MovieClip.h"

// The base of every page artwork class with code and of the overlay screens. The life cycle is
// driven from outside (the page controller, the external screen controller); the base does
// nothing in it, so subclasses override what they need.
class ScreenCore : public rt::MovieClip, public IDisposable, public IFreezable {
 public:
  explicit ScreenCore(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~ScreenCore() override;

  // Subclasses free their own things first and call this last.
  void dispose() override;
  virtual void init() {}
  void start() override {}
  void freeze() override {}
  void restore() override {}

  // Where the page's children really live once they are on screen.
  void setScreenParent(rt::DisplayObjectContainer* parent) { _screenParent = parent; }
  rt::DisplayObjectContainer* screenParent() const { return _screenParent; }

 protected:
  // An overlay screen tells its controller it can be shown ("SE.INIT_COMPLETED" on itself).
  void inited();

  // The page itself until the page controller gives the on-screen container; none after dispose.
  rt::DisplayObjectContainer* _screenParent;
};
