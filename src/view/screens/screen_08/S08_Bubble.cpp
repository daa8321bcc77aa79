/*
 * Switches one reusable bubble between its looks, plays its burst with sound, and attaches or
 * removes a star clip. The presence of the star clip is itself the flag that star() reads, so both
 * changes go through setStar. dispose() takes the star out before the base class is disposed.
 */
#include "view/screens/screen_08/S08_Bubble.h"

#include <sstream>

#include "S.h"
#include "runtime/display/MovieClip.h"
#include "view/components/Star.h"

S08_Bubble::S08_Bubble(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)) {}

S08_Bubble::~S08_Bubble() {
  if (starClip) starClip->dispose();
}

std::shared_ptr<rt::MovieClip> S08_Bubble::bubble() const {
  return getChild<rt::MovieClip>("bubble");
}

void S08_Bubble::setFrame(int frame) { gotoAndStop(frame); }

void S08_Bubble::setStar(bool value) {
  if (value) {
    if (!starClip) starClip = std::make_shared<Star>(0);
    if (starClip->parent() != this) addChild(starClip);
    return;
  }
  if (!starClip) return;
  // The pointer is moved out first, so star() already answers false while the spot is removed and
  // disposed.
  std::shared_ptr<Star> spot = std::move(starClip);
  starClip.reset();
  if (spot->parent() == this) removeChild(spot.get());
  spot->dispose();
}

void S08_Bubble::pop() {
  // Artwork without the label shows no animation rather than stopping the page.
  if (auto b = bubble(); b && b->frameOfLabel(POP_LABEL) > 0) b->gotoAndPlay(POP_LABEL);
  S::play(POP_SOUND, SOUND_GROUP);
}

// Rewinds only the inner clip; the look, the star and the motion values stay as they are.
void S08_Bubble::reset() {
  if (auto b = bubble()) b->gotoAndStop(1);
}

void S08_Bubble::dispose() {
  setStar(false);
  CoreTapButton::dispose();
}

std::string S08_Bubble::toString() const {
  std::ostringstream out;
  out << "[S08_Bubble startX=" << startX << " startY=" << startY << " star=" << star()
      << " acceleration=" << acceleration << " speed=" << speed << "]";
  return out.str();
}
