#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/IDisposable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Point.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/EventDispatcher.h"

class CoreTapButton;

// The flag button that shows the current language and unfolds the other four languages' flags
// upward; choosing one switches the book's language at once. The symbol supplies "lang_btn" (a
// tap button whose child "clip" has a frame labelled with each locale code) and "bg"; the flags
// are instances of the "LanguageBTN" symbol made through flagFactory (a tap button with the same
// "clip", its frame 1 the normal look and frame 2 the chosen one).
class LanguageSelector : public rt::Sprite, public IDisposable {
 public:
  using FlagFactory = std::function<std::shared_ptr<CoreTapButton>()>;
  // How every selector makes its flags; the application sets it once the package has loaded.
  static inline FlagFactory flagFactory;

  LanguageSelector();
  ~LanguageSelector() override;

  // Background shown or not, main flag on the current language, flags folded.
  void init(bool showBG = true);
  void dispose() override;

  // The hub for "langChanged" and the button sound; none means no events.
  void setDispatcher(rt::EventDispatcher* dispatcher);

  // The navigation bar's slide points, in whole design units.
  rt::Point start;
  rt::Point end;
  std::optional<rt::Point> tweenTo;
  bool show() const { return _show; }
  void setShow(bool value);
  void startPosition(double x, double y, bool moveTo = true);
  void endPosition(double x, double y);

  bool isOpen() const { return _open; }
  bool isBusy() const { return _busy; }
  const std::string& selectedLocale() const { return _selected; }
  // The flags in id order (empty until the first unfolding) and the locales they show.
  const std::vector<std::shared_ptr<CoreTapButton>>& flags() const { return _flags; }
  const std::vector<std::string>& flagLocales() const { return _locales; }
  const std::shared_ptr<rt::Sprite>& flagsContainer() const { return _container; }

 private:
  void onMainPress();
  void onFlagPress(CoreTapButton& flag);
  void unfold();
  void fold(double delay = 0);
  void onStageRelease(rt::Event& event);
  void listenForReleases(bool on);
  void setContainerInput(bool on);

  std::shared_ptr<CoreTapButton> _langBtn;
  std::shared_ptr<rt::MovieClip> _langClip;
  std::shared_ptr<rt::Sprite> _container;
  std::vector<std::shared_ptr<CoreTapButton>> _flags;
  std::vector<std::string> _locales;
  std::string _selected;
  std::weak_ptr<rt::EventDispatcher> _dispatcher;
  // Where the release listener is, while it is, and under which event name.
  std::weak_ptr<rt::EventDispatcher> _releaseStage;
  std::string _releaseType;
  bool _open = false;
  bool _busy = false;
  bool _show = true;
};
