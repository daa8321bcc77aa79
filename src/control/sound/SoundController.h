#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "control/sound/SoundElement.h"
#include "params/SoundGroupNames.h"
#include "utils/MaybeOwned.h"

namespace rt {
class EventDispatcher;
}
class ConfigVO;
class GameDispatcher;
class GameModel;
class GameSoundEvent;
class ILectorHooks;
class SoundGroup;
class SoundVO;

// Plays every sound of the book under the rules of its configured group: one
// sound at a time or many, a second request that carries on, restarts, overlaps
// or stops, fades, groups that stop other groups, ducking of character voices,
// and the narration group that drives the narration panels. Requests arrive as
// "GSE." events on the hub or as direct calls.
class SoundController {
 public:
  using ElementPtr = std::shared_ptr<SoundElement>;

  SoundController(GameDispatcher& hub, GameModel& model);
  ~SoundController();
  SoundController(const SoundController&) = delete;
  SoundController& operator=(const SoundController&) = delete;

  // The narration coordinator; until it is set narration plays without panels.
  void setLectorHooks(ILectorHooks* hooks) { _lector = hooks; }

  // The element that serves the request, or null.
  ElementPtr playSound(const std::string& name, bool destroyOnCompleted = true,
                       const std::string& group = SoundGroupNames::DEFAULT_GROUP);
  // A new listed element that loads the sound, without the group rules; null
  // for an empty name, a group that is not configured or a sound the group does
  // not have.
  ElementPtr loadSound(const std::string& name, bool autoplay = false,
                       const std::string& group = SoundGroupNames::DEFAULT_GROUP);
  bool stopSound(const std::string& name,
                 const std::string& group = SoundGroupNames::DEFAULT_GROUP);
  void stopGroup(const std::vector<std::string>& groups);
  void stopGroup(std::initializer_list<std::string> groups) {
    stopGroup(std::vector<std::string>(groups));
  }
  void stopGroup(const std::string& group) { stopGroup(std::vector<std::string>{group}); }
  // Part of the controller's interface; they do nothing, and nothing in the book calls them.
  void stopAll() {}
  void destroy() {}

  // The switches of the index overlay: music off lets the playing music fade to
  // silence and keep running, narration off stops it and ignores further
  // narration requests.
  void setMusicOn(bool on);
  void setLectorOn(bool on);

  // The listed elements, in the order they were loaded.
  const std::vector<ElementPtr>& elements() const { return _elements; }
  std::string toString() const;

 private:
  void onPlaySound(GameSoundEvent& event);
  void onStopSound(GameSoundEvent& event);
  void onStopGroup(GameSoundEvent& event);
  void onMuteGroup(GameSoundEvent& event);
  void onUnmuteGroup(GameSoundEvent& event);

  ConfigVO& config() const;
  SoundGroup* findGroup(const std::string& name) const;
  // The volume a new start of the sound begins at: silent for music while music
  // is off.
  double startVolumeFor(const SoundVO& vo) const;
  bool listed(const SoundElement* element) const;
  // Ends an element at once or, when `fade`, after its fade-out.
  void stopElement(const ElementPtr& element, bool fade);
  void unlist(const SoundElement* element);
  void soundCompleted(SoundElement& element);
  SoundElement::ElementCallback completionHandler();

  GameDispatcher& _hub;
  // A hub owned by a shared pointer is watched; one that is not must outlive the controller.
  MaybeOwned<rt::EventDispatcher> _hubWatch;
  GameModel& _model;
  ILectorHooks* _lector = nullptr;
  std::vector<ElementPtr> _elements;
  // Whether any element was ever listed: a narration stop reaches the panels
  // only from then on.
  bool _used = false;
  // Lets callbacks held by elements and tweens find out that the controller is
  // gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
