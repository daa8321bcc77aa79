#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "params/SoundGroupNames.h"
#include "view/MultiFPSMovieClip.h"

// The base of every button: a list of sounds played in one sound group, a hit area taken from
// the child named "area", the switch of the button's event and a general-purpose number.
class CoreButton : public MultiFPSMovieClip {
 public:
  // The initial propagateEvents of every new button.
  static inline bool propagateEventsDefault = false;

  explicit CoreButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CoreButton() override;

  // Presses and releases travel on up the display tree.
  bool propagateEvents;
  // The same, and the only flag the multi-step prop obeys.
  bool bubbles = false;
  // The child named "area" of the frame shown, when it has one.
  std::shared_ptr<rt::DisplayObject> area;
  // The button's sounds; "" is an empty slot. Absent until a script or code sets it.
  std::optional<std::vector<std::string>> sounds;
  // When false the button sends no button event.
  bool dispatch = true;
  // General purpose: an item or slot number, or the multi-step prop's index into `sounds`.
  int id = 0;

  // dispatch := value; switching off also stops a running segment.
  virtual void setActive(bool value);
  bool active() const { return dispatch; }

  // Adds a name to `sounds` unless it is there already.
  void setSoundName(const std::string& name);
  // Part of the button's interface; nothing in the book calls it (frame scripts set the
  // group with setSounds).
  void setSoundGroup(const std::string& group) { _soundGroup = group; }
  const std::string& soundGroup() const { return _soundGroup; }
  // A frame script's sound list: the whole list and its group.
  void setSounds(std::vector<std::string> list, const std::string& group);

 protected:
  void onAddedToStage(rt::Event& event) override;
  void onRemovedFromStage(rt::Event& event) override;
  // Every direct child that takes the pointer, other than buttons and "blocker", stops taking it.
  // Part of the button's interface; nothing in the book calls it.
  void setChildrenMouseAvaibility();
  // Binds the "area" child of the frame shown as the hit area.
  void activateHitArea();
  // A group "" becomes the default group; groups are kept in lower case.
  void sound(const std::string& group, const std::string& name);
  // Requests entry `id` of `sounds` while on the display tree and reads the chosen variant back
  // into frameID.
  void playSound(int id = 0);
  void stopSound(int id = 0);
  void stopAllSounds();

 private:
  void sendStop(const std::string& name);

  std::string _soundGroup = SoundGroupNames::DEFAULT_GROUP;
};
