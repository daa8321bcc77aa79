#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/tween/Ease.h"

namespace rt {

// One animated number. The name tells properties of the same target apart, so that a newer
// tween can take a property over from an older one (see Overwrite).
struct TweenProperty {
  std::string name;
  std::function<double()> get;  // read once, when the tween starts (after its delay)
  std::function<void(double)> set;
  double end = 0.0;
  std::optional<double> start;  // when given, used instead of reading the getter
};

enum class Overwrite {
  // Tweens of a target run side by side, even on the same property.
  None,
  // When this tween starts, running tweens of the same target give up the properties it
  // animates; one left with none is killed without its completion. So a new slide of an
  // object replaces one still running.
  Auto,
};

struct TweenOptions {
  double delay = 0.0;                // seconds before the start values are read
  EaseFunction ease;                 // empty: Ease::defaultEase() (quadratic out)
  std::function<void()> onUpdate;    // after each step's values are set
  std::function<void()> onComplete;  // once, after the last step; never for a killed tween
  Overwrite overwrite = Overwrite::Auto;
};

// A property tween. Tweens are time-based on rt::clock() and advance between frames
// (rt::runBetweenFrames): a tween made now takes its first step at the next between-frames
// run, so even a tween of zero duration sets its end values and completes there, never
// inside the call that made it. The engine keeps a tween alive until it ends; the handle
// is only needed to kill it or look at it.
class Tween {
 public:
  using Ptr = std::shared_ptr<Tween>;

  // Animates the properties of target (an identity only: never dereferenced, used by
  // killTweensOf and isTweening; may be null) to their end values over duration seconds.
  static Ptr to(const void* target, double duration, std::vector<TweenProperty> properties,
                TweenOptions options = {});

  // Stops every tween of target (running or still in its delay) where it stands, without
  // its completion. Safe from inside any tween's update or completion.
  static void killTweensOf(const void* target);
  // Whether target has a tween that has not ended, counting one still in its delay.
  static bool isTweening(const void* target);
  // Tweens not yet ended, for tests and diagnostics.
  static std::size_t liveCount();
  static void killAll();

  // Stops this tween where it stands, without its completion.
  void kill();

  const void* target() const { return _target; }
  double duration() const { return _duration; }
  bool started() const { return _started; }
  bool completed() const { return _completed; }
  bool killed() const { return _killed; }
  bool ended() const { return _completed || _killed; }

  // Called once when the tween ends: true after its completion ran, false when killed.
  // The engine's own hook for groups; runs after onComplete.
  void addEndObserver(std::function<void(bool completed)> observer);

  Tween(const void* target, double duration, std::vector<TweenProperty> properties,
        TweenOptions options, double createdMs);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

 private:
  struct Channel {
    TweenProperty property;
    double from = 0.0;
    bool active = true;  // false once a newer tween took the property over
  };

  // The engine's between-frames run over every live tween.
  static void advanceAll(double nowMs);
  // One between-frames step at time nowMs.
  void step(double nowMs);
  void begin();
  void end(bool completed);
  // Gives up the named property; returns whether any property is left.
  bool release(const std::string& name);
  // Drops the callbacks (and what they hold) once the engine has let go of the tween.
  void clearCallbacks();

  const void* _target;
  double _duration;
  std::vector<Channel> _channels;
  TweenOptions _options;
  double _startMs;
  bool _started = false;
  bool _completed = false;
  bool _killed = false;
  std::vector<std::function<void(bool)>> _endObservers;
};

}  // namespace rt
