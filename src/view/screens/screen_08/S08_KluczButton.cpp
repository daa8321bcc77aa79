#include "view/screens/screen_08/S08_KluczButton.h"

#include "params/GameStates.h"

S08_KluczButton::S08_KluczButton(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)) {}

S08_KluczButton::~S08_KluczButton() = default;

void S08_KluczButton::onAddedToStage(rt::Event& event) {
  if (GameStates::getGlobalStateInt(GameStates::GLOBAL_STATE_KLUCZ) == 0) {
    CoreTapButton::onAddedToStage(event);
    return;
  }
  // Found already: without the arrival steps it has no press listeners.
  setVisible(false);
}
