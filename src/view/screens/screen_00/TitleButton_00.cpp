#include "view/screens/screen_00/TitleButton_00.h"

#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "params/SoundGroupNames.h"

TitleButton_00::TitleButton_00(std::shared_ptr<const rt::Timeline> timeline)
    : CoreTapButton(std::move(timeline)) {
  // The sound system drops "lector" requests while narration is off, so the title stays silent.
  onTapFunction = [](CoreTapButton&) {
    GameDispatcher::getInstance().dispatchEvent(
        GameSoundEvent(GameSoundEvent::PLAY_SOUND, "00", SoundGroupNames::LECTOR_GROUP));
  };
}

TitleButton_00::~TitleButton_00() = default;
