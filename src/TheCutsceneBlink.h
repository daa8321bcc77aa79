#pragma once

#include <memory>

#include "view/components/CutsceneBlink.h"

// The blink's symbol class: its timeline ends the blink at frame 20 (or at its last frame when it
// is shorter). Without the symbol's timeline it draws a white disc that widens and fades.
class TheCutsceneBlink : public CutsceneBlink {
 public:
  static constexpr int REMOVE_FRAME = 20;

  explicit TheCutsceneBlink(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~TheCutsceneBlink() override;

  static std::shared_ptr<const rt::Timeline> placeholderTimeline();
};
