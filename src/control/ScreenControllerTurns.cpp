/*
 * Starts page builds on a ScreenController it does not own, supplying the two containers received
 * at construction.
 */
#include "control/ScreenControllerTurns.h"

#include <utility>

ScreenControllerTurns::ScreenControllerTurns(
    ScreenController& controller, std::shared_ptr<rt::DisplayObjectContainer> pageContainer,
    std::shared_ptr<rt::DisplayObjectContainer> starsBarContainer)
    : _controller(controller),
      _pageContainer(std::move(pageContainer)),
      _starsBarContainer(std::move(starsBarContainer)) {}

void ScreenControllerTurns::init(const std::shared_ptr<ScreenVO>& record,
                                 std::function<void()> onScreenReady) {
  // Set before the build starts and anew for each page, because the controller clears the callback
  // after running it.
  _controller.onScreenReady = std::move(onScreenReady);
  _controller.init(record, _pageContainer, _starsBarContainer, 0);
}
