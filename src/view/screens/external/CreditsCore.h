#pragma once

#include <memory>
#include <optional>
#include <string>

#include "interfaces/IFrameUpdatable.h"
#include "view/ScreenCore.h"

namespace rt {
class AssetItem;
class AssetQueue;
class Bitmap;
class EventDispatcher;
class Shape;
}  // namespace rt
class CoreTapButton;

// The credits overlay screen: a background, a top picture and a tall picture of the credits in
// the current language that scrolls upward by itself behind a fixed band, can be dragged both
// ways with inertia and starts again from the bottom once it has passed. Its three buttons lead
// to the review page and the two social pages through the device commands (the parental gate
// comes first there).
class CreditsCore : public ScreenCore, public IFrameUpdatable {
 public:
  // The credits picture's address before "_" LOCALE [ "_iphone3" ] ".png".
  static constexpr const char* url_credits = "assets/credits/credits_1";
  static constexpr const char* url_background = "assets/credits/credits_2.jpg";
  static constexpr const char* url_top = "assets/credits/credits_3.png";
  // The part of the velocity kept on each frame of inertia.
  static constexpr double FRICTION = 0.9;

  explicit CreditsCore(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CreditsCore() override;

  // Loads the background and the top picture; "SE.INIT_COMPLETED" the frame after both are in.
  void init() override;
  // The first call loads the credits picture; later calls resume the frame updates.
  void start() override;
  // Stops the frame updates; a drag in progress ends as if released.
  void freeze() override;
  void restore() override;
  void frameUpdate() override;
  void dispose() override;

  // The credits picture's address for the current language and device.
  static std::string creditsUrl();

  // Units scrolled; 0 puts the picture's top edge at the bottom of the band.
  double position() const { return _position; }
  // Units per frame, upward positive; unset until the first frame or press.
  std::optional<double> velocity() const { return _velocity; }
  int step() const { return _step; }
  double bandHeight() const { return _bandHeight; }
  bool dragging() const { return _dragging; }
  // The touch point followed by the drag, -1 for none.
  int trackedTouch() const { return _touch; }
  const std::shared_ptr<rt::Bitmap>& picture() const { return _picture; }
  const std::shared_ptr<rt::Shape>& pictureMask() const { return _mask; }

 private:
  void onDecorLoaded();
  void loadCredits();
  void onCreditsLoaded(rt::AssetItem& item);
  void removeCredits();
  void draw();
  void listenForPresses(bool on);
  void endDrag();
  void setFrameUpdates(bool on);
  void onLangChanged(rt::Event& event);
  void onPress(rt::Event& event);
  void onMove(rt::Event& event);
  void onRelease(rt::Event& event);
  // Whether the event belongs to the drag: in touch input only the tracked touch does.
  bool isTracked(rt::Event& event) const;
  std::shared_ptr<CoreTapButton> button(const char* name) const;

  std::unique_ptr<rt::AssetQueue> _queue;
  std::weak_ptr<rt::EventDispatcher> _hub;
  std::weak_ptr<rt::EventDispatcher> _dragStage;
  // The pointer event names the listeners went on with (the input mode may change).
  std::string _pressType;
  std::string _moveType;
  std::string _releaseType;

  double _position = 0;
  std::optional<double> _velocity;
  int _step = 1;
  double _bandHeight = 0;
  std::shared_ptr<rt::Bitmap> _picture;
  double _pictureWidth = 0;
  double _pictureHeight = 0;
  std::shared_ptr<rt::Shape> _mask;
  bool _dragging = false;
  int _touch = -1;
  double _lastY = 0;
  std::optional<double> _previousY;

  int _decorPending = 0;
  bool _creditsRequested = false;
  bool _ticking = false;
  bool _disposed = false;
};
