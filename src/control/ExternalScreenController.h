#pragma once

#include <functional>
#include <memory>
#include <string>

#include "interfaces/IDisposable.h"
#include "interfaces/IFreezable.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class EventDispatcher;
}  // namespace rt
class GameDispatcher;
class ScreenCore;

// Opens one overlay screen (credits or showcase) over the page: makes it, lets it load, slides
// it down into place and, on hide(), up and away again. Navigation is blocked on the hub while
// a slide runs (and while the screen loads); "exVisible" and "exHidden" report the ends.
class ExternalScreenController : public IDisposable, public IFreezable {
 public:
  static constexpr double SLIDE_SECONDS = 0.5;

  // Makes the screens by class name (the model's `credits` and `showcase`). Unset: the book's
  // class space.
  using ClassFactory = std::function<std::shared_ptr<rt::DisplayObject>(const std::string&)>;
  static inline ClassFactory classFactory;

  explicit ExternalScreenController(GameDispatcher& hub);
  ~ExternalScreenController() override;
  ExternalScreenController(const ExternalScreenController&) = delete;
  ExternalScreenController& operator=(const ExternalScreenController&) = delete;

  // The layer the screen is shown in.
  void setScreenContainer(std::shared_ptr<rt::DisplayObjectContainer> container);

  // ExternalScreen::CREDITS or SHOWCASE. A screen still held is disposed first. False, with an
  // "ERROR: " line, when there is nothing to show: another id, or a class that cannot be made.
  bool show(int screenID);
  // Freezes the screen and slides it up; "exHidden" when it has gone.
  void hide();

  void start() override {}
  void freeze() override;
  void restore() override;

  // Cancels the slide, takes the screen off its layer and disposes it.
  void disposeScreen();
  // Everything goes at once: a running slide ends without its report.
  void dispose() override;

  const std::shared_ptr<ScreenCore>& screen() const { return _screen; }

 private:
  void onScreenReady(rt::Event& event);
  void stopListening();
  void send(const char* type);
  void sendScreen(const char* type);

  std::weak_ptr<rt::EventDispatcher> _hub;
  std::shared_ptr<rt::DisplayObjectContainer> _container;
  std::shared_ptr<ScreenCore> _screen;
  bool _listening = false;
};
