#pragma once

#include <memory>

#include "runtime/display/MovieClip.h"

// The curtain of a cut-scene, which slides in and out with the picture. Without the symbol's
// timeline it is empty: the picture itself covers the visible area at every tilt, and a drawn
// placeholder would show between the picture and the page, or along the screen's bottom edge.
class CutsceneKurtyna : public rt::MovieClip {
 public:
  explicit CutsceneKurtyna(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CutsceneKurtyna() override;
};
