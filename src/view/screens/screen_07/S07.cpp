/*
 * Links two controls of the console plane to the star field outside and to the cat. The console
 * calls back through the tap functions set in the constructor; onSpeed picks a frame for the clip
 * inside the stars placeholder, and onBrake fades the whole plane and steers the cat's timer.
 */
#include "view/screens/screen_07/S07.h"

#include "runtime/tween/DisplayTween.h"
#include "view/ExternalClip.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/screens/screen_07/S07_PlanStatek.h"

namespace {

constexpr const char* STARS_PLACEHOLDER = "ex_gwiazdy";

}  // namespace

S07::S07(std::shared_ptr<const rt::Timeline> timeline) : ScreenCore(std::move(timeline)) {
  plan_statek = getChild<S07_PlanStatek>("plan_statek");
  plan_gwiazdy_kosmos = getChild<rt::DisplayObjectContainer>("plan_gwiazdy_kosmos");
  if (plan_statek) {
    // onSpeed and onBrake use plan_statek and their button unchecked, because each is installed
    // only when both exist.
    if (plan_statek->speed_btn)
      plan_statek->speed_btn->onTapFunction = [this](CoreTapButton&) { onSpeed(); };
    if (plan_statek->hamulec_btn)
      plan_statek->hamulec_btn->onTapFunction = [this](CoreTapButton&) { onBrake(); };
  }
  // The placeholder took its content while the page was built.
  setStarsFrame(1);
}

S07::~S07() {
  if (plan_statek) {
    if (plan_statek->speed_btn) plan_statek->speed_btn->onTapFunction = nullptr;
    if (plan_statek->hamulec_btn) plan_statek->hamulec_btn->onTapFunction = nullptr;
  }
}

std::shared_ptr<rt::DisplayObject> S07::starsPlaceholder() const {
  return plan_gwiazdy_kosmos ? plan_gwiazdy_kosmos->getChildByName(STARS_PLACEHOLDER) : nullptr;
}

void S07::onSpeed() {
  int n = plan_statek->speed_btn->step();
  auto* plane = dynamic_cast<rt::MovieClip*>(plan_gwiazdy_kosmos.get());
  const int planeFrames = plane ? plane->totalFrames() : 1;
  // A step past the plane's frame count shows frame 1: with 3 frames, 4 becomes 1. A plane without
  // a timeline counts as one frame.
  if (n > planeFrames) n = 1;
  setStarsFrame(n);
}

void S07::setStarsFrame(int n) {
  auto* placeholder = dynamic_cast<ExternalClip*>(starsPlaceholder().get());
  if (!placeholder) return;
  if (auto* field = dynamic_cast<rt::MovieClip*>(placeholder->child().get())) field->gotoAndStop(n);
}

void S07::onBrake() {
  const bool released = plan_statek->hamulec_btn->step() == 1;
  if (plan_gwiazdy_kosmos) {
    // Ends a fade still under way, so that quick taps on the brake do not leave two tweens pulling
    // at alpha.
    rt::Tween::killTweensOf(plan_gwiazdy_kosmos.get());
    rt::DisplayTween::to(*plan_gwiazdy_kosmos, FADE_SECONDS, {{"alpha", released ? 1.0 : 0.0}});
  }
  if (released) {
    plan_statek->kotTimerStart();
  } else {
    plan_statek->kotOut(false);
  }
}

void S07::dispose() {
  if (plan_gwiazdy_kosmos) rt::Tween::killTweensOf(plan_gwiazdy_kosmos.get());
  if (plan_statek) plan_statek->dispose();
  ScreenCore::dispose();
}
