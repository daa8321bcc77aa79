/*
 * Couples two hold clips so that holding either one runs both, together with the beam and the
 * sound loop. The constructor calls holdEnds(nullptr) to begin with the beam hidden and the loop
 * stopped, then gives each clip its id and callbacks. holdBegins and holdEnds mirror each other:
 * what one starts, the other has to stop.
 */
#include "view/screens/screen_13/S13.h"

#include "S.h"
#include "runtime/display/MovieClip.h"
#include "view/buttons/ClickAndHold.h"

S13::S13(std::shared_ptr<const rt::Timeline> timeline) : ScreenCore(std::move(timeline)) {
  _beam = getChild<rt::MovieClip>("plan_laser");
  _ufo = getChild<ClickAndHold>("plan_statek");
  if (auto holder = getChild<rt::DisplayObjectContainer>("plan_zwierzaki")) {
    _creature = holder->getChild<ClickAndHold>("tupp_btn");
  }
  holdEnds(nullptr);
  for (auto* clip : {_creature.get(), _ufo.get()}) {
    if (!clip) continue;
    clip->id = clip == _creature.get() ? CREATURE_ID : UFO_ID;
    clip->touchBegin = [this](ClickAndHold& held) { holdBegins(held); };
    clip->touchEnd = [this](ClickAndHold& held) { holdEnds(&held); };
  }
}

S13::~S13() {
  // ufo() and creature() hand out shared ownership, so a clip may outlive the page and must not
  // keep callbacks into it.
  for (auto* clip : {_creature.get(), _ufo.get()}) {
    if (!clip) continue;
    clip->touchBegin = nullptr;
    clip->touchEnd = nullptr;
  }
}

void S13::holdBegins(ClickAndHold& held) {
  if (_beam) {
    _beam->setVisible(true);
    _beam->gotoAndPlay(1);
  }
  if (held.id == CREATURE_ID && _ufo) _ufo->startTouch();
  if (held.id == UFO_ID && _creature) {
    _creature->startTouch();
    lockCreature(true);
  }
  S::play(LOOP_SOUND, LOOP_GROUP);
}

void S13::holdEnds(ClickAndHold* held) {
  if (_beam) {
    _beam->stop();
    _beam->setVisible(false);
  }
  if (held && held->id == CREATURE_ID && _ufo) _ufo->stopTouch();
  // Only the end of the UFO's hold unlocks the creature, as only its start locked it.
  if (held && held->id == UFO_ID && _creature) {
    _creature->stopTouch();
    lockCreature(false);
  }
  S::stop(LOOP_SOUND, LOOP_GROUP);
}

// Needs _creature to be set; both callers check it first.
void S13::lockCreature(bool locked) {
  _creature->setMouseEnabled(!locked);
  _creature->setMouseChildren(!locked);
}

void S13::dispose() {
  // Both hold clips drop their callbacks: each one calls back into this page.
  if (_creature) _creature->dispose();
  if (_ufo) _ufo->dispose();
  _creature.reset();
  _ufo.reset();
  _beam.reset();
  ScreenCore::dispose();
}
