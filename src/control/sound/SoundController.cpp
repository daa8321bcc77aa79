/*
 * Turns sound requests, whether hub events or direct calls, into elements kept in one list. The
 * event handlers unwrap the event and call the same methods that direct callers use, while the
 * music and narration switches dispatch events that come back to those handlers. An element enters
 * the list in loadSound() and is taken out by unlist() after completion, an immediate stop or the
 * end of a fade. Stops can change the list in the middle of a pass, so playSound() and stopGroup()
 * walk a copy and ask listed() before touching an entry.
 */
#include "control/sound/SoundController.h"

#include <algorithm>
#include <array>

#include "events/GameDispatcher.h"
#include "events/GameSoundEvent.h"
#include "interfaces/ILectorHooks.h"
#include "model/GameModel.h"
#include "utils/WhileAlive.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/SoundGroup.h"
#include "vobjects/SoundVO.h"

namespace {

// Applied to the volume of the moment, so repeated character requests add up: 1.0 drops to 0.33,
// and the next request drops it further, down to the element's own floor.
constexpr double kDuckFactor = 0.33;

const std::string& groupName(const SoundElement& element) {
  // The function returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  if (element.soundVO == nullptr || element.soundVO->group == nullptr) return none;
  return element.soundVO->group->name;
}

std::string orDefault(const std::string& group) {
  return group.empty() ? std::string(SoundGroupNames::DEFAULT_GROUP) : group;
}

}  // namespace

SoundController::SoundController(GameDispatcher& hub, GameModel& model)
    : _hub(hub), _hubWatch(&hub), _model(model) {
  // Registering with this as the owner lets the destructor drop all five listeners with one
  // removeListenersOf(this).
  _hub.addEventListener(GameSoundEvent::PLAY_SOUND, this, &SoundController::onPlaySound);
  _hub.addEventListener(GameSoundEvent::STOP_SOUND, this, &SoundController::onStopSound);
  _hub.addEventListener(GameSoundEvent::STOP_GROUP, this, &SoundController::onStopGroup);
  _hub.addEventListener(GameSoundEvent::MUTE_GROUP, this, &SoundController::onMuteGroup);
  _hub.addEventListener(GameSoundEvent::UNMUTE_GROUP, this, &SoundController::onUnmuteGroup);
}

SoundController::~SoundController() {
  // Callbacks reached while the elements end find the controller gone.
  _alive.reset();
  // The hub may have gone first (shutdown, tests); it then holds no registration of ours.
  if (auto* hub = _hubWatch.get()) hub->removeListenersOf(this);
  // Callers may still hold pointers returned by playSound(), so emptying the list alone would not
  // silence these elements.
  for (const ElementPtr& element : _elements) element->destroy();
}

ConfigVO& SoundController::config() const { return *_model.config(); }

SoundGroup* SoundController::findGroup(const std::string& name) const {
  const auto& groups = config().soundGroups;
  const auto found = groups.find(name);
  return found != groups.end() ? found->second.get() : nullptr;
}

double SoundController::startVolumeFor(const SoundVO& vo) const {
  // Music that is switched off still starts, at volume 0, so that a later unmute finds it running
  // and can fade it in.
  if (vo.group != nullptr && vo.group->name == SoundGroupNames::MUSIC_GROUP && !config().useMusic)
    return 0.0;
  // A negative startVolume means none is set: -1 with volume 0.8 starts at 0.8, while 0 is a real,
  // silent start.
  return vo.params.startVolume >= 0.0 ? vo.params.startVolume : vo.params.volume;
}

SoundElement::ElementCallback SoundController::completionHandler() {
  return whileAlive(_alive, [this](SoundElement& element) { soundCompleted(element); });
}

void SoundController::soundCompleted(SoundElement& element) {
  // The list may own the last other pointer to the element, and unlist() drops that one.
  const ElementPtr keep = element.shared_from_this();
  const bool lector = groupName(element) == SoundGroupNames::LECTOR_GROUP;
  element.destroy();
  unlist(&element);
  // The hooks run last, so a hook that requests the next narration no longer meets the finished
  // one in the list.
  if (lector && _lector != nullptr) {
    _lector->stopClip();
    _lector->lectorSoundCompleted();
  }
}

void SoundController::unlist(const SoundElement* element) {
  auto at = std::find_if(_elements.begin(), _elements.end(),
                         [element](const ElementPtr& e) { return e.get() == element; });
  if (at != _elements.end()) _elements.erase(at);
}

// Compares addresses only and never looks into the element.
bool SoundController::listed(const SoundElement* element) const {
  return std::any_of(_elements.begin(), _elements.end(),
                     [element](const ElementPtr& e) { return e.get() == element; });
}

void SoundController::stopElement(const ElementPtr& element, bool fade) {
  if (!fade) {
    element->destroy();
    unlist(element.get());
    return;
  }
  // A fading element stays listed, and this flag tells playSound() not to let a new request carry
  // on with it.
  element->leaving = true;
  auto unlistFaded = whileAlive(_alive, [this](SoundElement& faded) { unlist(&faded); });
  // Only the unlisting depends on the controller being alive; the element destroys itself after
  // the fade either way. Without a playback tween() runs this at once, so the list may already
  // have shrunk when stopElement() returns.
  element->tween(SoundElement::TWEEN_OUT, [unlistFaded](SoundElement& faded) mutable {
    const ElementPtr keep = faded.shared_from_this();
    faded.destroy();
    unlistFaded(faded);
  });
}

// One pass over the listed elements ducks, stops linked groups and looks for an element that can
// serve the request. Only when none does is a new one loaded, under the rules of the group.
SoundController::ElementPtr SoundController::playSound(const std::string& name,
                                                       bool destroyOnCompleted,
                                                       const std::string& requestedGroup) {
  const std::string group = orDefault(requestedGroup);
  const bool duck = SoundGroupNames::isCharacterGroup(group);

  // Each element once, over the list as it was: stops during the pass change the live list.
  const std::vector<ElementPtr> pass = _elements;
  for (const ElementPtr& element : pass) {
    if (!listed(element.get()) || element->soundVO == nullptr) continue;
    SoundVO& vo = *element->soundVO;
    SoundGroup* elementGroup = vo.group;
    if (elementGroup == nullptr) continue;

    if (duck && elementGroup->group == SoundGroupNames::CHARACTERS_CLASS)
      element->changeVolumeBy(kDuckFactor);

    // Tested before the name, so an element of a linked group is stopped even when it is the very
    // sound requested.
    if (elementGroup->isLinkedTo(group)) {
      stopElement(element, vo.params.tween);
      continue;
    }

    if (elementGroup->name != group || vo.name != name) continue;

    // Either still loading, when play() just records the start, or finished but kept, when it
    // starts again. The volume is worked out anew because the music switch may have changed since
    // the load.
    if (!element->playing()) {
      element->transform = startVolumeFor(vo);
      element->play(destroyOnCompleted ? completionHandler() : SoundElement::ElementCallback{},
                    0.0);
      return element;
    }
    if (vo.params.multi) {
      // A copy caught in a fade is removed at once; one playing normally goes on beneath the new
      // copy.
      if (element->isTweening) {
        element->destroy();
        unlist(element.get());
      }
      ElementPtr another = loadSound(name, true, group);
      if (another && destroyOnCompleted) another->onSoundComplete = completionHandler();
      return another;
    }
    if (element->leaving) {
      // Carrying on would end in its own removal and leave the request silent: it goes now,
      // and the request is served as though it had not been there.
      element->destroy();
      unlist(element.get());
      continue;
    }
    if (!vo.params.switchable) {
      // onPlaySound() turns this mark into a receivedSoundID of -1.
      element->continues = true;
      return element;
    }
    // For a switchable sound the second request is the off switch. The returned element lives in
    // the copied list, so it stays valid even if the stop has unlisted it.
    stopSound(name, group);
    return element;
  }

  SoundGroup* configured = findGroup(group);
  if (configured == nullptr) return nullptr;
  // Must come before loadSound(), or the new element would be stopped with its group. It also
  // precedes playClip(), because stopping a narration calls stopClip().
  if (!configured->params.multi) stopGroup(group);
  if (group == SoundGroupNames::LECTOR_GROUP && _lector != nullptr) _lector->playClip();
  ElementPtr element = loadSound(name, true, group);
  // Setting the handler after the load is in time, since the file is read and started only between
  // frames.
  if (element && destroyOnCompleted) element->onSoundComplete = completionHandler();
  return element;
}

SoundController::ElementPtr SoundController::loadSound(const std::string& name, bool autoplay,
                                                       const std::string& requestedGroup) {
  if (name.empty()) return nullptr;
  const std::string group = orDefault(requestedGroup);
  SoundGroup* configured = findGroup(group);
  if (configured == nullptr) return nullptr;
  std::shared_ptr<SoundVO> vo = configured->getSoundVO(name);
  if (vo == nullptr) return nullptr;

  auto element = std::make_shared<SoundElement>();
  // Both values must be set before load(), which copies autoplay and picks a volume itself while
  // transform is negative.
  element->autoplay = autoplay;
  element->transform = startVolumeFor(*vo);
  element->load(std::move(vo));
  _elements.push_back(element);
  _used = true;
  return element;
}

bool SoundController::stopSound(const std::string& name, const std::string& requestedGroup) {
  const std::string group = orDefault(requestedGroup);
  // Sent before the search, so the panels come to rest even when no listed narration has this
  // name.
  if (_used && group == SoundGroupNames::LECTOR_GROUP && _lector != nullptr) _lector->stopClip();
  for (const ElementPtr& element : _elements) {
    if (element->soundVO == nullptr || groupName(*element) != group ||
        element->soundVO->name != name) {
      continue;
    }
    // stopElement() may erase the list slot that the loop variable refers to. For the same reason
    // the loop returns straight afterwards and stops only the first match.
    const ElementPtr keep = element;
    stopElement(keep, keep->soundVO->params.tween);
    return true;
  }
  return false;
}

void SoundController::stopGroup(const std::vector<std::string>& requested) {
  std::vector<std::string> groups;
  for (const std::string& group : requested) groups.push_back(orDefault(group));
  const std::vector<ElementPtr> pass = _elements;
  // Newest first, over a copy.
  for (auto it = pass.rbegin(); it != pass.rend(); ++it) {
    const ElementPtr& element = *it;
    if (!listed(element.get()) || element->soundVO == nullptr) continue;
    const std::string& group = groupName(*element);
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) continue;
    if (group == SoundGroupNames::LECTOR_GROUP && _lector != nullptr) _lector->stopClip();
    // A group stop follows the group's tween flag, whereas stopSound() follows the flag of the
    // single sound.
    stopElement(element, element->soundVO->group->params.tween);
  }
}

void SoundController::setMusicOn(bool on) {
  ConfigVO& cfg = config();
  if (cfg.useMusic == on) return;
  // Written before the dispatch, so music started by a listener already gets the new start volume.
  cfg.useMusic = on;
  GameSoundEvent event(on ? GameSoundEvent::UNMUTE_GROUP : GameSoundEvent::MUTE_GROUP, "",
                       SoundGroupNames::MUSIC_GROUP);
  _hub.dispatchEvent(event);
}

void SoundController::setLectorOn(bool on) {
  ConfigVO& cfg = config();
  if (cfg.useLector == on) return;
  cfg.useLector = on;
  // Switching narration on restarts nothing; it only lets later requests through.
  if (on) return;
  GameSoundEvent event(GameSoundEvent::STOP_GROUP, "", SoundGroupNames::LECTOR_GROUP);
  _hub.dispatchEvent(event);
}

void SoundController::onPlaySound(GameSoundEvent& event) {
  // A refused narration leaves receivedSoundID as it was, 0 unless the sender changed it.
  if (!(event.group == SoundGroupNames::LECTOR_GROUP && !config().useLector)) {
    if (ElementPtr element = playSound(event.name, true, event.group)) {
      event.receivedSoundID = element->continues ? -1 : element->soundVO->prevSoundID;
    }
  }
  // Requests that bubble come from buttons; nothing after the sound system
  // needs them.
  if (event.bubbles()) event.stopImmediatePropagation();
}

void SoundController::onStopSound(GameSoundEvent& event) { stopSound(event.name, event.group); }

void SoundController::onStopGroup(GameSoundEvent& event) { stopGroup(event.group); }

void SoundController::onMuteGroup(GameSoundEvent& event) {
  const std::string group = orDefault(event.group);
  const std::vector<ElementPtr> pass = _elements;
  for (const ElementPtr& element : pass) {
    // No onFinish is given, so the element keeps its channel at volume 0 and still counts as
    // playing, which is how onUnmuteGroup() finds it again.
    if (groupName(*element) == group && element->playing()) element->tween(SoundElement::TWEEN_OUT);
  }
}

void SoundController::onUnmuteGroup(GameSoundEvent& event) {
  const std::string group = orDefault(event.group);
  const std::vector<ElementPtr> pass = _elements;
  for (const ElementPtr& element : pass) {
    // The fade ends at the sound's volume, not its startVolume: with 0.2 and 0.8 configured, it
    // rises to 0.8.
    if (groupName(*element) == group && element->playing()) element->tween(SoundElement::TWEEN_IN);
  }
}

std::string SoundController::toString() const {
  std::string text = "[ SOUND CONTROLLER ]\n\tplaying: ";
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    if (i > 0) text += ", ";
    text += _elements[i]->toString();
  }
  return text;
}
