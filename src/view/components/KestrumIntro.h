#pragma once

#include <functional>
#include <memory>
#include <string>

#include "params/SoundGroupNames.h"
#include "runtime/display/MovieClip.h"

namespace rt {
class AssetQueue;
class AssetItem;
class DisplayObject;
class Event;
}  // namespace rt
class GameModel;

// The studio intro over the first page: a splash until the animation has loaded, then the
// animation, which pauses at frame 108 ("introStop") and runs on to its last frame
// ("introFinished"). Both events go out on the intro itself.
class KestrumIntro : public rt::MovieClip {
 public:
  static constexpr const char* INTRO_URL = "assets/intro";
  static constexpr const char* SPLASH_CLASS = "IntroSplash";
  static constexpr const char* SOUND = "intro";
  static constexpr const char* SOUND_GROUP = SoundGroupNames::DEFAULT_GROUP;
  static constexpr int SOUND_FRAME = 45;
  static constexpr int STOP_FRAME = 108;

  // Makes the library symbol of the given name; the application wires it to its class space.
  // Unset (or giving null), the splash is a plain white design-sized panel.
  static inline std::function<std::shared_ptr<rt::DisplayObject>(const std::string&)> symbolFactory;

  explicit KestrumIntro(GameModel& model);
  ~KestrumIntro() override;

  void show();
  void play() override;
  void destroy();

  // The animation once loaded (null before and after destroy()).
  const std::shared_ptr<rt::MovieClip>& animation() const { return _animation; }
  const std::shared_ptr<rt::DisplayObject>& splash() const { return _splash; }

 private:
  void onLoaded(rt::AssetItem& item);
  void onLoadError(rt::AssetItem& item);
  void removeSplash();
  void start();
  void watch(bool on);
  void onAnimationFrame(rt::Event& event);
  void dispatchStop();
  void dispatchFinished();
  // Runs fn on the next frame, unless the intro has gone by then.
  void nextFrame(void (KestrumIntro::*fn)());

  GameModel& _model;
  std::unique_ptr<rt::AssetQueue> _queue;
  std::shared_ptr<rt::DisplayObject> _splash;
  std::shared_ptr<rt::MovieClip> _animation;
  bool _showRequested = false;
  bool _watching = false;
  bool _paused = false;
  bool _soundPlayed = false;
  bool _failed = false;
  bool _destroyed = false;
  std::shared_ptr<int> _token = std::make_shared<int>(0);
};
