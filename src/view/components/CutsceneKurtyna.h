#pragma once

#include <memory>

#include "runtime/display/MovieClip.h"

// The curtain behind a cut-scene picture, which slides in and out with it. Without the symbol's
// timeline it is a plain dark plate wide enough to hide the page on every screen.
class CutsceneKurtyna : public rt::MovieClip {
 public:
  static constexpr double PLACEHOLDER_WIDTH = 1464;
  static constexpr double PLACEHOLDER_HEIGHT = 768;

  explicit CutsceneKurtyna(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CutsceneKurtyna() override;
};
