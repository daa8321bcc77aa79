/*
 * A spot that offers one star to collect. Reaching the stage reads the name and runs init(), which
 * looks the star up in the StarsParam flags and either hides the spot or makes its button through
 * starClass. A press sends STAR_SELECTED on the shared hub and tells the button to hide; remove()
 * takes it away once it reports that it is hidden. RESET_STARS runs init() again, and leaving the
 * stage disposes the spot for good.
 */
#include "view/components/Star.h"

#include "events/GameDispatcher.h"
#include "events/StarEvent.h"
#include "interfaces/IStarButton.h"
#include "params/StarsParam.h"
#include "view/buttons/CoreTapButton.h"

Star::Star(int number) : _numberGiven(number != -1) {
  if (_numberGiven) starID = number;
  readName();
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &Star::onAddedToStage);
}

Star::~Star() { stopListeningOnHub(); }

void Star::readName() {
  const std::string& n = name();
  _isDummy = n.find("dummy") != std::string::npos;
  // A number given to the constructor wins over the name, but the dummy mark is still taken from
  // the name.
  if (_numberGiven) return;
  // "s3" gives 3; a name that is too short or has no digit in second place gives 0.
  starID = (n.size() > 1 && n[1] >= '0' && n[1] <= '9') ? n[1] - '0' : 0;
}

void Star::onAddedToStage(rt::Event&) {
  removeEventListener(rt::Event::ADDED_TO_STAGE, this, &Star::onAddedToStage);
  addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &Star::onRemovedFromStage);
  // A timeline names the spot after making it, so the name is read again here.
  readName();
  init();
}

void Star::onRemovedFromStage(rt::Event&) {
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &Star::onRemovedFromStage);
  dispose();
}

void Star::onResetStars(rt::Event& event) { init(&event); }

void Star::init(rt::Event*) {
  if (_disposed) return;
  // A star collected but still disappearing would otherwise finish and leave the spot empty,
  // and it no longer answers presses: it makes way for a fresh one.
  if (_clicked && _star) remove();
  _clicked = false;
  GameDispatcher& hub = GameDispatcher::getInstance();
  _hub = hub.weak_from_this();
  hub.addEventListener(StarEvent::RESET_STARS, this, &Star::onResetStars);

  const std::vector<int>* flags = StarsParam::stars();
  // A page without flags, or a number outside them, counts as not found.
  const bool found = flags && starID >= 0 && starID < static_cast<int>(flags->size()) &&
                     (*flags)[static_cast<size_t>(starID)] == 1;
  if (found) {
    setVisible(false);
  } else if (_star) {
    _star->play();
  } else if (starClass) {
    if (!tmp) tmp = getChildByName("tmp");
    if (tmp && tmp->parent() == this) removeChild(tmp.get());
    _star = starClass();
    if (_star) {
      _star->bubbles = false;
      _star->propagateEvents = false;
      // The spot owns the button, so a strong pointer back would keep both alive for good. The
      // lock also holds the spot while a callback runs.
      std::weak_ptr<rt::EventDispatcher> weak = weak_from_this();
      _star->onTapFunction = [weak](CoreTapButton& button) {
        if (auto self = weak.lock()) static_cast<Star&>(*self).starClickedHandled(button);
      };
      if (auto* starButton = dynamic_cast<IStarButton*>(_star.get())) {
        starButton->setOnHiddenFunction([weak]() {
          if (auto self = weak.lock()) static_cast<Star&>(*self).remove();
        });
      }
      addChild(_star);
      _star->play();
      setVisible(true);
    }
  }
  if (_isDummy && _star) _star->setEnabled(false);
}

void Star::starClickedHandled(CoreTapButton&) {
  if (_enabled && !_isDummy) starClicked();
}

void Star::starClicked() {
  if (_clicked || !visible()) return;
  StarEvent event(StarEvent::STAR_SELECTED, starID);
  GameDispatcher::getInstance().dispatchEvent(event);
  // The hub's listeners may have disposed of the spot meanwhile.
  if (_star) {
    // A local copy, because hide() may report at once and remove() then empties _star.
    std::shared_ptr<CoreTapButton> button = _star;
    if (auto* starButton = dynamic_cast<IStarButton*>(button.get())) starButton->hide();
    button->onTapFunction = nullptr;
  }
  _clicked = true;
}

void Star::remove() {
  if (!_star) return;
  // Emptied before the teardown, so a call that comes back into remove() returns at once.
  std::shared_ptr<CoreTapButton> button = std::move(_star);
  _star.reset();
  if (button->parent() == this) removeChild(button.get());
  if (auto* starButton = dynamic_cast<IStarButton*>(button.get())) {
    starButton->setOnHiddenFunction(nullptr);
  }
  button->dispose();
}

void Star::stopListeningOnHub() {
  auto hub = _hub.lock();
  if (!hub) return;
  hub->removeEventListener(StarEvent::RESET_STARS, this, &Star::onResetStars);
  _hub.reset();
}

void Star::dispose() {
  // From here init() returns at once, so no new star can appear in a disposed spot.
  _disposed = true;
  remove();
  stopListeningOnHub();
  removeEventListener(rt::Event::ADDED_TO_STAGE, this, &Star::onAddedToStage);
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &Star::onRemovedFromStage);
}
