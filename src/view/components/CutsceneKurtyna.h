#pragma once

#include <memory>

#include "runtime/display/MovieClip.h"

// The curtain over the edges of a cut-scene picture, which slides in and out with it. Without
// the symbol's timeline it is a dark frame wide enough to hide the page on every screen, open
// where the picture lies (it is drawn above the picture).
class CutsceneKurtyna : public rt::MovieClip {
 public:
  static constexpr double PLACEHOLDER_WIDTH = 1464;
  static constexpr double PLACEHOLDER_HEIGHT = 768;
  // The opening: the widest picture (1152 x 768, placed 30 above the screen's centre).
  static constexpr double OPENING_WIDTH = 1152;
  static constexpr double OPENING_BOTTOM = 738;

  explicit CutsceneKurtyna(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CutsceneKurtyna() override;
};
