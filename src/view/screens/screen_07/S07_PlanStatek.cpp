/*
 * Connects the console's buttons to the clips behind the glass, runs the cat's cycle of waiting,
 * showing and being knocked off, and leaves prints where the window is tapped. A one-shot timer
 * starts the cat's clip, whose slots call back to hide its marker and begin the next wait. A wipe
 * adds the console to the frame ticker, and frameUpdate() compares the wiper's marker with the
 * cat's until they meet or the wiper's "onBack" slot ends the test. Prints move from _prints to
 * _fading when the glass is full, and leave okno once their fade reports its end.
 */
#include "view/screens/screen_07/S07_PlanStatek.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "S.h"
#include "control/FrameTicker.h"
#include "control/ScreenController.h"
#include "params/InteractiveParams.h"
#include "params/SoundGroupNames.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/Random.h"
#include "runtime/events/Timer.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/tween/DisplayTween.h"
#include "utils/WhileAlive.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/PlayStopButton.h"
#include "view/buttons/TwoFrameButton.h"

namespace {

// Length of the knock tween and the x it takes the cat to, in the coordinates of the cat's parent.
constexpr double KNOCK_SECONDS = 0.5;
constexpr double KNOCK_X = -100;

// A clip plays from a label only when its artwork has it (an unknown label would throw).
void playFrom(rt::MovieClip* clip, const char* label) {
  if (clip && clip->frameOfLabel(label) > 0) clip->gotoAndPlay(label);
}

void stopAt(rt::MovieClip* clip, const char* label) {
  if (clip && clip->frameOfLabel(label) > 0) clip->gotoAndStop(label);
}

}  // namespace

S07_PlanStatek::S07_PlanStatek(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(std::move(timeline)) {
  okno = getChild<rt::MovieClip>("okno");
  za_oknem = getChild<rt::MovieClip>("za_oknem");
  swiatla_btn = getChild<TwoFrameButton>("swiatla_btn");
  awaryjne_btn = getChild<TwoFrameButton>("awaryjne_btn");
  okno_btn = getChild<MultiFrameButton>("okno_btn");
  male_okno_btn = getChild<MultiFrameButton>("male_okno_btn");
  radio_btn = getChild<MultiFrameButton>("radio_btn");
  wycieraczki_btn = getChild<PlayStopButton>("wycieraczki_btn");
  speed_btn = getChild<MultiFrameButton>("speed_btn");
  hamulec_btn = getChild<MultiFrameButton>("hamulec_btn");
  // behind() searches za_oknem, so these four lookups must come after that member is set.
  _zaslona = behind("zaslona");
  _maleOkno = behind("male_okno");
  _wycieraczka = behind("wycieraczka");
  _kot = behind("kot");
  if (za_oknem) {
    _swiatla1 = za_oknem->getChildByName("swiatla_1");
    _swiatla2 = za_oknem->getChildByName("swiatla_2");
  }

  if (okno) {
    if (auto area = okno->getChildByName("area")) area->setVisible(false);
  }

  if (swiatla_btn) swiatla_btn->onTapFunction = [this](CoreTapButton&) { updateLights(); };
  if (awaryjne_btn) awaryjne_btn->onTapFunction = [this](CoreTapButton&) { updateLights(); };
  // Run once without a tap so that both lamps match their buttons from the beginning.
  updateLights();

  if (okno_btn) okno_btn->onTapFunction = [this](CoreTapButton&) { onShutter(); };
  stopAt(_zaslona.get(), "otwarte");

  if (male_okno_btn) male_okno_btn->onTapFunction = [this](CoreTapButton&) { onSmallWindow(); };
  stopAt(_maleOkno.get(), "closed");

  if (wycieraczki_btn) wycieraczki_btn->onTapFunction = [this](CoreTapButton&) { onWipe(); };
  if (_wycieraczka) {
    if (auto touch = _wycieraczka->getChildByName("touch")) touch->setVisible(false);
    _wycieraczka->setSlot("onBack",
                          std::function<void()>(whileAlive(_alive, [this] { stopWiperTest(); })));
  }

  if (radio_btn) radio_btn->onTapFunction = [this](CoreTapButton&) { onRadio(); };

  // Fires once per start. The delay of 0 is a placeholder, as kotTimerStart() sets a real one
  // before starting it. The timer is made even without a cat, because kotTimerStart() and
  // dispose() use it unchecked.
  _kotTimer = std::make_unique<rt::Timer>(0, 1, [this] { playFrom(_kot.get(), "show"); });
  if (_kot) {
    // Where the cat returns after a knock, cut to a whole unit.
    _kotStartX = static_cast<int>(_kot->x());
    _kot->setSlot("onSplash", std::function<void()>(whileAlive(_alive, [this] { onSplash(); })));
    _kot->setSlot("onSplashStop",
                  std::function<void()>(whileAlive(_alive, [this] { kotTimerStart(); })));
  }
  kotTimerStart();

  addEventListener(rt::Event::ADDED_TO_STAGE, this, &S07_PlanStatek::onAddedToStage);
}

// Covers a console destroyed without dispose(): the ticker and the stage hold listeners that point
// at this object. The speed lever and the brake are left out of the list below because the console
// sets no callbacks on them.
S07_PlanStatek::~S07_PlanStatek() {
  if (_wiperTest) FrameTicker::getInstance().removeListener(this);
  if (_kot) rt::Tween::killTweensOf(_kot.get());
  stopListeningToStage();
  // The buttons may outlive the console; their callbacks must not reach it then.
  for (CoreTapButton* b : std::initializer_list<CoreTapButton*>{
           swiatla_btn.get(), awaryjne_btn.get(), okno_btn.get(), male_okno_btn.get(),
           radio_btn.get(), wycieraczki_btn.get()}) {
    if (b) b->onTapFunction = nullptr;
  }
}

std::shared_ptr<rt::MovieClip> S07_PlanStatek::behind(const char* name) const {
  return za_oknem ? za_oknem->getChild<rt::MovieClip>(name) : nullptr;
}

bool S07_PlanStatek::kotTimerRunning() const { return _kotTimer && _kotTimer->running(); }

// Works out both lamps afresh whichever button was tapped. State 2 means lit, and a lamp whose
// button is absent stays dark.
void S07_PlanStatek::updateLights() {
  if (_swiatla1) _swiatla1->setVisible(swiatla_btn && swiatla_btn->state() == 2);
  if (_swiatla2) _swiatla2->setVisible(awaryjne_btn && awaryjne_btn->state() == 2);
}

void S07_PlanStatek::onShutter() {
  playFrom(_zaslona.get(), okno_btn->step() == 1 ? "otwiera" : "zamyka");
}

// The steps run opposite to the shutter's: step 1 plays "close" here, while in onShutter() it
// plays the opening label "otwiera".
void S07_PlanStatek::onSmallWindow() {
  playFrom(_maleOkno.get(), male_okno_btn->step() == 1 ? "close" : "open");
}

void S07_PlanStatek::onRadio() {
  S::play("07_radio", SoundGroupNames::DEFAULT_GROUP);
  S::play(radio_btn->step() == 2 ? "ship" : "13", SoundGroupNames::MUSIC_GROUP);
}

void S07_PlanStatek::onWipe() {
  playFrom(_wycieraczka.get(), "play");
  // A second tap during a wipe replays the clip from "play", but the flag keeps the console from
  // being added to the ticker twice.
  if (!_wiperTest) {
    _wiperTest = true;
    FrameTicker::getInstance().addListener(this);
  }
}

void S07_PlanStatek::stopWiperTest() {
  _wiperTest = false;
  FrameTicker::getInstance().removeListener(this);
}

// The markers sit in two different clips, so each position is converted by its own parent clip
// before they are compared. With the cat's marker at x 400, a wiper marker at 620 does nothing,
// while one at 395 ends the test and knocks the cat off.
void S07_PlanStatek::frameUpdate() {
  if (!_kot || !_wycieraczka) return;
  auto catTouch = _kot->getChildByName("touch");
  if (!catTouch) return;
  auto wiperTouch = _wycieraczka->getChildByName("touch");
  if (!wiperTouch) return;
  const rt::Point cat = _kot->localToGlobal({catTouch->x(), catTouch->y()});
  const rt::Point wiper = _wycieraczka->localToGlobal({wiperTouch->x(), wiperTouch->y()});
  if (wiper.x <= cat.x) {
    // Ending the test first means one wipe knocks the cat at most once.
    stopWiperTest();
    kotOut();
  }
}

void S07_PlanStatek::onSplash() {
  // The marker stays a child: hidden, it still counts for the wipers.
  if (auto touch = _kot->getChildByName("touch")) touch->setVisible(false);
}

// Reset first, so a wait in progress is replaced and two never overlap. The delay is in whole
// milliseconds: a delay of 0.5 and a random value of 0.25 give (0.5 + 3 + 0.5) * 1000 = 4000.
void S07_PlanStatek::kotTimerStart(double delay) {
  _kotTimer->reset();
  _kotTimer->setDelay(std::trunc((delay + 3 + rt::random() * 2) * 1000));
  _kotTimer->start();
}

void S07_PlanStatek::kotOut(bool autoRestart) {
  if (!_kot) return;
  // An earlier knock may still be moving the cat; dropping it leaves a single tween in charge of
  // x.
  rt::Tween::killTweensOf(_kot.get());
  _kot->stop();
  if (auto inner = _kot->getChild<rt::MovieClip>("kot")) inner->gotoAndStop(2);
  rt::TweenOptions options;
  // Restores the inner clip, the frame and x for the next run. The wait started below lasts at
  // least 3.5 s, so this 0.5 s tween is over well before "show" plays again.
  options.onComplete = whileAlive(_alive, [this] {
    if (auto inner = _kot->getChild<rt::MovieClip>("kot")) inner->gotoAndStop(1);
    _kot->gotoAndStop(1);
    _kot->setX(_kotStartX);
  });
  rt::DisplayTween::to(*_kot, KNOCK_SECONDS, {{"x", KNOCK_X}}, std::move(options));
  if (autoRestart) kotTimerStart(0.5);
}

void S07_PlanStatek::onAddedToStage(rt::Event& event) {
  if (event.target() != this || !stage()) return;
  addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &S07_PlanStatek::onRemovedFromStage);
  // Drops a listener left from an earlier stage before a new one goes on. The event name is copied
  // into _tapType because removal must use the same name, even if TAP has another value by then.
  stopListeningToStage();
  _tapType = InteractiveParams::TAP;
  stage()->addEventListener(_tapType, this, &S07_PlanStatek::onStageTap);
  _tapStage = stage()->weak_from_this();
}

void S07_PlanStatek::onRemovedFromStage(rt::Event& event) {
  if (event.target() != this) return;
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &S07_PlanStatek::onRemovedFromStage);
  stopListeningToStage();
}

void S07_PlanStatek::stopListeningToStage() {
  if (auto s = _tapStage.lock())
    s->removeEventListener(_tapType, this, &S07_PlanStatek::onStageTap);
  _tapStage.reset();
}

// Taps on buttons leave no print. The point is taken from the mouse or touch event, or else from
// the stage's pointer, and stays in stage coordinates for the hit test; only then is it converted
// to okno's own, which addPrint() expects.
void S07_PlanStatek::onStageTap(rt::Event& event) {
  if (event.targetAs<CoreButton>()) return;
  if (!okno) return;
  rt::Point at;
  if (auto* m = event.as<rt::MouseEvent>()) {
    at = {m->stageX, m->stageY};
  } else if (auto* t = event.as<rt::TouchEvent>()) {
    at = {t->stageX, t->stageY};
  } else if (stage()) {
    at = {stage()->mouseX(), stage()->mouseY()};
  }
  if (!okno->hitTestPoint(at.x, at.y, true)) return;
  addPrint(okno->globalToLocal(at));
}

void S07_PlanStatek::addPrint(const rt::Point& q) {
  // Fading prints are not checked, so a new one may overlap them. With a print at (100, 100), a
  // tap at (117, 124) is about 29.4 away and is ignored, while (118, 124) is exactly 30 away and
  // is accepted.
  for (const auto& shown : _prints) {
    if (rt::Point::distance({shown->x(), shown->y()}, q) < MIN_DISTANCE) return;
  }
  if (static_cast<int>(_prints.size()) >= MAX_COUNT) {
    // Copied before the erase so the print stays alive on its way to _fading. Its "onRemoved" slot
    // is filled before "hide" plays, so the callback is in place when the fade ends.
    auto oldest = _prints.front();
    _prints.erase(_prints.begin());
    _fading.push_back(oldest);
    oldest->setSlot("onRemoved",
                    std::function<void(rt::DisplayObject&)>(whileAlive(
                        _alive, [this](rt::DisplayObject& print) { onPrintRemoved(print); })));
    playFrom(oldest.get(), "hide");
  }
  auto made =
      ScreenController::classFactory ? ScreenController::classFactory(PRINT_CLASS) : nullptr;
  auto print = std::dynamic_pointer_cast<rt::MovieClip>(made);
  if (!print) return;
  print->stop();
  print->setX(q.x);
  print->setY(q.y);
  print->setMouseEnabled(false);
  print->setMouseChildren(false);
  // A random tilt in whole degrees between -90 and 90: a random value of 0.25 gives -45, and 0.5
  // gives 0.
  print->setRotation(static_cast<int>((-1 + rt::random() * 2) * 90));
  okno->addChild(print);
  _prints.push_back(print);
  playFrom(print.get(), "show");
  S::play(std::string("m07_odcisk_0") + (rt::random() >= 0.5 ? "1" : "2"), "m07");
}

void S07_PlanStatek::onPrintRemoved(rt::DisplayObject& print) {
  // Holds the print for the whole call, since leaving okno and _fading may release the last other
  // references to it.
  auto keep = print.self();
  if (okno && print.parent() == okno.get()) okno->removeChild(&print);
  // Fades end in the order they began; the print itself is what leaves the list.
  auto it = std::find_if(_fading.begin(), _fading.end(),
                         [&](const auto& p) { return p.get() == &print; });
  if (it != _fading.end()) _fading.erase(it);
}

// Stops every source of later callbacks: stage, ticker, tween, clip slots and timer. Prints still
// fading are taken off at once instead of being waited for.
void S07_PlanStatek::dispose() {
  removeEventListener(rt::Event::ADDED_TO_STAGE, this, &S07_PlanStatek::onAddedToStage);
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &S07_PlanStatek::onRemovedFromStage);
  stopListeningToStage();
  stopWiperTest();
  if (_kot) {
    rt::Tween::killTweensOf(_kot.get());
    _kot->clearSlot("onSplash");
    _kot->clearSlot("onSplashStop");
  }
  if (_wycieraczka) _wycieraczka->clearSlot("onBack");
  _kotTimer->stop();
  for (auto* list : {&_fading, &_prints}) {
    for (const auto& print : *list) {
      print->stop();
      if (okno && print->parent() == okno.get()) okno->removeChild(print.get());
      // With the slot cleared, onPrintRemoved() cannot be called for a print that has already been
      // taken off here.
      print->clearSlot("onRemoved");
    }
    list->clear();
  }
}
