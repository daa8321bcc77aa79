#pragma once

#include <memory>

#include "view/buttons/CoreTapButton.h"

// A prop that moves on one step per press: from a rest frame (frame 1 and every frame whose
// script stops it) it plays to the next one, and from the last rest frame through the end of
// the timeline back to frame 1. A press while the prop moves has no effect at all.
class MultiFrameButton : public CoreTapButton {
 public:
  explicit MultiFrameButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~MultiFrameButton() override;

  int step() const { return _step; }
  // The count starts again at 1 after this many steps; -1: no wrap.
  int steps = -1;

  // step := 1; a frame script calls it.
  void reset() { _step = 1; }
  // Every rest-frame script stops here: the rest frame's "area" becomes the hit area first.
  void stop() override;

 protected:
  void onTap(rt::Event& event) override;

 private:
  int _step = 1;
};
