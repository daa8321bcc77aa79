#pragma once

#include <memory>

#include "view/buttons/CoreTapButton.h"

// A switch between two states shown on frames 1 and 2, with a sound into each: sounds[0] on
// entering state 1, sounds[1] on entering state 2. The state outlives removal from the tree.
class TwoFrameButton : public CoreTapButton {
 public:
  explicit TwoFrameButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~TwoFrameButton() override;

  // Shows a state; the other state's sound is halted, and with `withSound` the new state's
  // sound is requested. Setting the current state does nothing.
  void showState(unsigned int value, bool withSound = false);
  unsigned int state() const { return _state; }
  // showState(value, true).
  void setState(unsigned int value) { showState(value, true); }

 protected:
  void onAddedToStage(rt::Event& event) override;
  void onTap(rt::Event& event) override;

 private:
  unsigned int _state = 1;
};
