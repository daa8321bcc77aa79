#pragma once

#include <functional>
#include <memory>
#include <string>

#include "interfaces/ILectorHooks.h"

class GameDispatcher;
class GameModel;
class LectorClipCore;

// Makes the narration panels of the current page ("screen") and of the current cut-scene
// ("cutscene"), shows in them the frame of a narration in the current language, and relays the
// narration's life from the sound system to them. It only remembers the panels: their owners
// place, add and dispose of them, and tell it to forget them.
class LectorController : public ILectorHooks {
 public:
  static constexpr const char* SCREEN = "screen";
  static constexpr const char* CUTSCENE = "cutscene";
  // The panel's symbol in the scenes package.
  static constexpr const char* CLIP_CLASS = "LectorClip";

  // Makes a panel from the symbol "LectorClip"; the application sets it once the scenes
  // package is loaded.
  using ClipFactory = std::function<std::shared_ptr<LectorClipCore>()>;

  LectorController(GameDispatcher& hub, GameModel& model, ClipFactory factory = {});
  ~LectorController() override;
  LectorController(const LectorController&) = delete;
  LectorController& operator=(const LectorController&) = delete;

  void setClipFactory(ClipFactory factory) { _factory = std::move(factory); }

  // A new panel, remembered in the slot in place of any earlier one (which is dropped, not
  // disposed); null for an unknown slot name or when no panel can be made.
  std::shared_ptr<LectorClipCore> getLectorClip(const std::string& slot = SCREEN);
  void clearLectorClip(const std::string& slot = SCREEN);
  // The panel remembered in the slot, or null.
  std::shared_ptr<LectorClipCore> lectorClip(const std::string& slot = SCREEN) const;

  // The panel replays `name` when pressed and shows its frame in the current language.
  void initLectorClip(LectorClipCore& clip, const std::string& name);
  // "s" + name for Polish, "s" + name + "_" + locale for the other languages.
  static std::string frameLabel(const std::string& name);

  void playClip() override;
  void stopClip() override;
  void lectorSoundCompleted() override;
  // Nothing to do: the page and the cut-scene call it when they let go of a narration.
  void destroyLector(const std::string& name);

 private:
  std::weak_ptr<LectorClipCore>* slotFor(const std::string& slot);
  template <class Fn>
  void forEachClip(Fn fn);

  ClipFactory _factory;
  std::weak_ptr<LectorClipCore> _screen;
  std::weak_ptr<LectorClipCore> _cutscene;
};
