#pragma once

#include <memory>

#include "runtime/display/MovieClip.h"

// The stars bar of a page: four slots "s0" to "s3", each a clip whose frame 1 is the empty
// slot, whose frame labelled "found" is the found star, and whose frames from 2 on animate a
// new find.
class NavigationStarsBar : public rt::MovieClip {
 public:
  static constexpr int SLOTS = 4;

  explicit NavigationStarsBar(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~NavigationStarsBar() override;

  // Shows the current page's found stars without animation.
  void init();
  // Animates the slot of the find just counted.
  void found();

  // Slot i, or null when the art lacks it.
  std::shared_ptr<rt::MovieClip> slot(int i) const;
};
