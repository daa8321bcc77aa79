#pragma once

#include <functional>
#include <memory>

#include "vobjects/ScreenVO.h"

// What the state machine asks of the page controller during a turn. The view adapts its page
// controller to it (containers and the start index stay the view's business).
class ITurnPageController {
 public:
  virtual ~ITurnPageController() = default;
  virtual void freeze() = 0;
  // Draws the page into a bitmap that takes its place and disposes the page.
  virtual void setSnapshot() = 0;
  // Removes what is left of the page: the snapshot and the stars bar.
  virtual void dispose() = 0;
  // Builds the record's page (one child per frame); onScreenReady runs once it is complete.
  virtual void init(const std::shared_ptr<ScreenVO>& record,
                    std::function<void()> onScreenReady) = 0;
  virtual void start() = 0;
  virtual void restore() = 0;
  virtual void playMusic() = 0;
  virtual void startAccelerometer() = 0;
  virtual void playLector(bool delayed) = 0;
  // The stars bar and spots show none found.
  virtual void reset() = 0;
};
