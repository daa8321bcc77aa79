#pragma once

#include <memory>

#include "view/ScreenCore.h"

namespace rt {
class MovieClip;
}
class TwoFrameButton;

// The room page: the wall switch turns the bulb on and off. Every visit starts with the light
// off, as the switch does.
class S12 : public ScreenCore {
 public:
  explicit S12(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S12() override;

  void dispose() override;

  std::shared_ptr<TwoFrameButton> lightSwitch() const { return _switch; }
  std::shared_ptr<rt::MovieClip> bulb() const { return _bulb; }

 private:
  // The bulb shows the frame of the switch's state: 1 off, 2 on.
  void showLight();

  std::shared_ptr<TwoFrameButton> _switch;
  std::shared_ptr<rt::MovieClip> _bulb;
};
