#pragma once

#include <memory>
#include <string>

#include "view/buttons/CoreTapButton.h"

class Star;

namespace rt {
class MovieClip;
}

// One rising bubble of the sea floor. The page moves it while `updatable` is set and reuses it
// once `readyToReset` is set. Its frames 1 to 3 are its looks; its child "bubble" holds the
// pop animation behind the label "pop". It may carry the page's star 0.
class S08_Bubble : public CoreTapButton {
 public:
  static constexpr const char* POP_LABEL = "pop";
  static constexpr const char* POP_SOUND = "m08_pekanie_bajek_2st";
  static constexpr const char* SOUND_GROUP = "m08";

  explicit S08_Bubble(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S08_Bubble() override;

  bool updatable = false;
  bool readyToReset = true;
  // Upward distance per frame and what is added to it every frame.
  double speed = 0;
  double acceleration = 0;
  // The centre line of the sway and the start height below the bottom edge.
  double startX = 0;
  double startY = 0;
  // The sway's amplitude with its sign and the divisor of its phase.
  int fluctuationY = 0;
  int fluctuationSpeed = 1;
  std::shared_ptr<Star> starClip;

  // The drawn bubble of the look shown.
  std::shared_ptr<rt::MovieClip> bubble() const;

  void setFrame(int frame);
  bool star() const { return starClip != nullptr; }
  // true adds a star spot for star 0 (once); false takes it out and disposes it.
  void setStar(bool value);
  void pop();
  void reset();
  void dispose() override;
  std::string toString() const;
};
