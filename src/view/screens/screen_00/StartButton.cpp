#include "view/screens/screen_00/StartButton.h"

#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "params/SoundGroupNames.h"

StartButton::StartButton(std::shared_ptr<const rt::Timeline> timeline)
    : SimpleTouchButton(std::move(timeline)) {
  setSounds({"00_start"}, SoundGroupNames::DEFAULT_GROUP);
  setActive(true);
}

StartButton::~StartButton() = default;

void StartButton::onAddedToStage(rt::Event& event) {
  // The touch button goes inactive whenever it leaves the tree; this one never rests inactive.
  setActive(true);
  SimpleTouchButton::onAddedToStage(event);
}

void StartButton::onTap(rt::Event& event) {
  playSound(0);
  SimpleTouchButton::onTap(event);
  GameDispatcher::getInstance().dispatchEvent(GameEvent(GameEvent::STEP_NEXT));
}
