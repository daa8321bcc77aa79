#pragma once

#include <memory>

#include "view/ScreenCore.h"

class S07_PlanStatek;

// The spaceship cabin: the console plane does the cabin's own switches; the page adds the speed
// lever, which sets the star field outside to one frame per speed, and the brake, which fades
// the stars out and sends the cat away.
class S07 : public ScreenCore {
 public:
  static constexpr double FADE_SECONDS = 0.5;

  explicit S07(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S07() override;

  void dispose() override;

  std::shared_ptr<S07_PlanStatek> plan_statek;
  std::shared_ptr<rt::DisplayObjectContainer> plan_gwiazdy_kosmos;

 private:
  void onSpeed();
  void onBrake();
  // Shows frame n of the star field, when the field is loaded and has a timeline.
  void setStarsFrame(int n);
  std::shared_ptr<rt::DisplayObject> starsPlaceholder() const;
};
