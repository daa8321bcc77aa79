/*
 * Adapts ScreenController to the interface through which pages are turned. Calls go straight to
 * the controller, which is held by reference and must outlive this object; the containers are
 * shared, so they stay alive as long as it does.
 */
#pragma once

#include <functional>
#include <memory>

#include "control/ScreenController.h"
#include "interfaces/ITurnPageController.h"
#include "runtime/display/DisplayObjectContainer.h"

// The page controller as the state machine drives it: pages go into the view's page container
// at index 0, the stars bar into its stars-bar container.
class ScreenControllerTurns : public ITurnPageController {
 public:
  ScreenControllerTurns(ScreenController& controller,
                        std::shared_ptr<rt::DisplayObjectContainer> pageContainer,
                        std::shared_ptr<rt::DisplayObjectContainer> starsBarContainer);

  void freeze() override { _controller.freeze(); }
  // Uses the defaults: width and height 0, and disposeScreenToo true.
  void setSnapshot() override { _controller.setSnapshot(); }
  void dispose() override { _controller.dispose(); }
  void init(const std::shared_ptr<ScreenVO>& record, std::function<void()> onScreenReady) override;
  void start() override { _controller.start(); }
  void restore() override { _controller.restore(); }
  void playMusic() override { _controller.playMusic(); }
  void startAccelerometer() override { _controller.startAccelerometer(); }
  // There is no event behind this call, so null is passed for it and the flag goes to the second
  // parameter, delay.
  void playLector(bool delayed) override { _controller.playLector(nullptr, delayed); }
  void reset() override { _controller.reset(); }

 private:
  ScreenController& _controller;
  std::shared_ptr<rt::DisplayObjectContainer> _pageContainer;
  std::shared_ptr<rt::DisplayObjectContainer> _starsBarContainer;
};
