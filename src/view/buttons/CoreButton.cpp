/*
 * Turns a button's list of names into play and stop requests on the hub and binds the frame's
 * "area" child as its hit area. Play, stop and stop-all share one list and one group, so a group
 * changed between a play and its stop sends the stop under the new group.
 */
#include "view/buttons/CoreButton.h"

#include <algorithm>
#include <cctype>

#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "params/SoundGroupNames.h"

CoreButton::CoreButton(std::shared_ptr<const rt::Timeline> timeline)
    : MultiFPSMovieClip(std::move(timeline)), propagateEvents(propagateEventsDefault) {
  stop();
  autoplay = false;
}

CoreButton::~CoreButton() = default;

void CoreButton::setActive(bool value) {
  dispatch = value;
  // Switching on again does not resume the segment stopped here.
  if (!value && playing) stopPlaying();
}

void CoreButton::onAddedToStage(rt::Event& event) {
  MultiFPSMovieClip::onAddedToStage(event);
  activateHitArea();
}

void CoreButton::onRemovedFromStage(rt::Event& event) {
  MultiFPSMovieClip::onRemovedFromStage(event);
}

void CoreButton::setChildrenMouseAvaibility() {
  for (const auto& child : children()) {
    auto* interactive = dynamic_cast<rt::InteractiveObject*>(child.get());
    if (!interactive || dynamic_cast<CoreButton*>(child.get()) || child->name() == "blocker") {
      continue;
    }
    interactive->setMouseEnabled(false);
  }
  setMouseEnabled(true);
}

void CoreButton::activateHitArea() {
  area = getChildByName("area");
  if (!area) {
    // The area of an earlier rest frame that the timeline has dropped no longer marks anything:
    // the button is then hit on its drawing.
    if (hitArea() && hitArea()->parent() != this) setHitArea(nullptr);
    return;
  }
  if (auto* interactive = dynamic_cast<rt::InteractiveObject*>(area.get())) {
    // The area only lends its shape: it takes no pointer events itself and is hidden below.
    interactive->setMouseEnabled(false);
  }
  setHitArea(area);
  area->setVisible(false);
}

void CoreButton::setSoundName(const std::string& name) {
  // An absent list is started here; an empty one takes the path below.
  if (!sounds) {
    sounds = std::vector<std::string>{name};
    return;
  }
  if (std::find(sounds->begin(), sounds->end(), name) == sounds->end()) sounds->push_back(name);
}

void CoreButton::setSounds(std::vector<std::string> list, const std::string& group) {
  sounds = std::move(list);
  _soundGroup = group;
}

void CoreButton::sound(const std::string& group, const std::string& name) {
  std::string g = group.empty() ? std::string(SoundGroupNames::DEFAULT_GROUP) : group;
  std::transform(g.begin(), g.end(), g.begin(), [](unsigned char c) { return std::tolower(c); });
  _soundGroup = g;
  setSoundName(name);
}

void CoreButton::playSound(int index) {
  // A play request needs the stage, while stopSound() does not, so sounds can still be halted
  // after the button has left the tree.
  if (!stage() || !sounds || index < 0 || index >= static_cast<int>(sounds->size())) return;
  const std::string name = (*sounds)[index];
  // An empty slot keeps the later indexes in place: with {"", "b"}, index 0 is silent and index 1
  // plays "b".
  if (name.empty()) return;
  GameSoundEvent event(GameSoundEvent::PLAY_SOUND, name, _soundGroup, true);
  GameDispatcher::getInstance().dispatchEvent(event);
  // The sound system answers inside the dispatch.
  frameID = event.receivedSoundID;
}

void CoreButton::sendStop(const std::string& name) {
  if (name.empty()) return;
  GameSoundEvent event(GameSoundEvent::STOP_SOUND, name, _soundGroup, true);
  GameDispatcher::getInstance().dispatchEvent(event);
}

void CoreButton::stopSound(int index) {
  if (!sounds || index < 0 || index >= static_cast<int>(sounds->size())) return;
  sendStop((*sounds)[index]);
}

void CoreButton::stopAllSounds() {
  if (!sounds) return;
  // A copy: a listener of the stop may change the list.
  const std::vector<std::string> list = *sounds;
  // Slots that hold "" are skipped inside sendStop().
  for (const auto& name : list) sendStop(name);
}
