#pragma once

#include <functional>
#include <memory>

#include "interfaces/IDisposable.h"
#include "runtime/display/Sprite.h"

class CoreTapButton;

// A star spot on a page, named "s" and the star's number by the artists (or made by page code
// with its number). Unless that star was found before, it shows a star button that reports
// "starSelected" on the hub once when pressed and then disappears. A spot whose name contains
// "dummy" shows its star but can never be collected. On "resetStars" the spot shows its star
// again; once taken off the display tree it stays empty for good.
class Star : public rt::Sprite, public IDisposable {
 public:
  // Makes the star button (a tap button that implements IStarButton); the page controller sets
  // it. Without it the spot shows nothing.
  using StarClass = std::function<std::shared_ptr<CoreTapButton>()>;
  static inline StarClass starClass;

  explicit Star(int number = -1);
  ~Star() override;

  // The artists' marker, removed when the button is made.
  std::shared_ptr<rt::DisplayObject> tmp;
  // The star's number on its page.
  int starID = -1;

  bool enabled() const { return _enabled; }
  void setEnabled(bool value) { _enabled = value; }
  bool isDummy() const { return _isDummy; }
  const std::shared_ptr<CoreTapButton>& star() const { return _star; }

  // Shows the star unless it was found; on the first add and on every "resetStars".
  void init(rt::Event* event = nullptr);
  void dispose() override;
  // Collects the star: "starSelected" once per showing, then the disappearing animation.
  void starClicked();

 protected:
  void onAddedToStage(rt::Event& event);
  void onRemovedFromStage(rt::Event& event);
  void starClickedHandled(CoreTapButton& button);
  // Takes the button out and disposes it (also the button's hidden callback).
  void remove();

 private:
  // The instance name gives the dummy flag and, unless a number was given, the star's number.
  void readName();
  void onResetStars(rt::Event& event);
  void stopListeningOnHub();

  std::shared_ptr<CoreTapButton> _star;
  bool _isDummy = false;
  bool _enabled = true;
  bool _clicked = false;
  bool _numberGiven;
  bool _disposed = false;
  std::weak_ptr<rt::EventDispatcher> _hub;
};
