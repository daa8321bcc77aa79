#pragma once

#include <functional>
#include <memory>
#include <string>

#include "view/buttons/CoreButton.h"

// A press-and-hold prop: its animation runs and loops (from the frame after the default frame)
// for as long as the pointer holds it, and it returns to frame 1 with its sounds halted when the
// pointer is lifted over it or leaves it. It has no enabled flag and sends no button event.
class ClickAndHold : public CoreButton {
 public:
  using Callback = std::function<void(ClickAndHold&)>;

  explicit ClickAndHold(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~ClickAndHold() override;

  Callback touchBegin;
  Callback touchEnd;

  // Animate without touching the listeners (page code links two props through these).
  void startTouch();
  void stopTouch();
  // The last frame's script loops the hold animation.
  void repeat() override;
  void destroy() override;
  void dispose() { destroy(); }

 protected:
  void onAddedToStage(rt::Event& event) override;
  void onRemovedFromStage(rt::Event& event) override;
  virtual void onTouchBegin(rt::Event& event);
  virtual void onTouchEnd(rt::Event& event);

 private:
  void listenForPress();
  void stopListeningForPress();
  void listenForEnd();
  void stopListeningForEnd();

  // The pointer event names the listeners were installed under.
  std::string _downType;
  std::string _tapType;
  std::string _rollOutType;
};
