#pragma once

#include <memory>

#include "view/buttons/StarButton.h"

// The star artwork's class: frames 1 to 30 loop while the star waits, the disappearing
// animation runs from the label "remove" to frame 46.
class TheStarButton : public StarButton {
 public:
  static constexpr int IDLE_LAST_FRAME = 30;
  static constexpr int REMOVED_FRAME = 46;

  explicit TheStarButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~TheStarButton() override;
};
