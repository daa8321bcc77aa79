#pragma once

#include <memory>

#include "view/buttons/CoreTapButton.h"

// A one-shot prop: a press plays one animation, whose last frame's script calls repeat() to
// return it to its default frame at rest. Presses during the animation run only the callback and
// the event.
class PlayStopButton : public CoreTapButton {
 public:
  explicit PlayStopButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~PlayStopButton() override;

  // A rest-frame script's stop binds that frame's "area" as the hit area first.
  void stop() override;

 protected:
  void onTap(rt::Event& event) override;
};
