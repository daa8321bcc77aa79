#pragma once

#include <memory>

#include "interfaces/IExternalScreens.h"
#include "runtime/display/DisplayObjectContainer.h"

class ExternalScreenController;
class GameDispatcher;

// The external-screen controller as the state machine drives it: its screens are shown in the
// view's external-screen container, which goes into the root just above the stars-bar container.
class ExternalScreensTurns : public IExternalScreens {
 public:
  ExternalScreensTurns(GameDispatcher& hub, std::shared_ptr<rt::DisplayObjectContainer> root,
                       std::shared_ptr<rt::DisplayObjectContainer> container,
                       std::shared_ptr<rt::DisplayObject> starsBarContainer);
  ~ExternalScreensTurns() override;

  void attach() override;
  bool show(int screenID) override;
  void hide() override;
  void freeze() override;
  void restore() override;
  void dispose() override;

  const std::unique_ptr<ExternalScreenController>& controller() const { return _controller; }

 private:
  std::unique_ptr<ExternalScreenController> _controller;
  std::shared_ptr<rt::DisplayObjectContainer> _root;
  std::shared_ptr<rt::DisplayObjectContainer> _container;
  std::shared_ptr<rt::DisplayObject> _starsBarContainer;
};
