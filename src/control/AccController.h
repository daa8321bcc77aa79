#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/IFrameUpdatable.h"
#include "interfaces/IUpdatable.h"
#include "runtime/display/Rectangle.h"
#include "utils/MaybeOwned.h"

namespace rt {
class Accelerometer;
class AccelerometerEvent;
class Event;
class EventDispatcher;
class KeyboardEvent;
class Stage;
}  // namespace rt
class AccelerometerVO;
class GameModel;

// Turns the tilt of the device (or, without a sensor, the pointer or the arrow keys) into a
// shift point once per frame and hands it to the registered tilt-driven objects.
class AccController : public IFrameUpdatable {
 public:
  static constexpr int PRECISION = 100000;
  static constexpr double LOW_FILTER = 0.15;
  static constexpr double MIN_PIX = 1;
  static constexpr double SHIFT_SCREEN = 219;
  static constexpr double SHIFT_SCREEN_WIDE = 156;
  static constexpr double KEY_STEP = 20;
  static constexpr bool USE_FILTER = true;

  // The simulation follows the arrow keys instead of the pointer.
  static inline bool useKeyboard = false;

  struct Sample {
    double x = 0;
    double y = 0;
    double z = 0;
  };

  explicit AccController(GameModel& model);
  ~AccController() override;
  AccController(const AccController&) = delete;
  AccController& operator=(const AccController&) = delete;

  // Keeps the stage, asks the sensor for samples or marks the tilt as simulated, and computes
  // the pointer's active area.
  void init(rt::EventDispatcher* stage);

  void addUpdater(IUpdatable* updater);
  void removeUpdater(IUpdatable* updater);
  const std::vector<IUpdatable*>& updaters() const { return _updaters; }

  bool useAccelerometer() const { return _use; }
  void setUseAccelerometer(bool value);

  void frameUpdate() override;

  const rt::Rectangle& activeArea() const { return _activeArea; }
  double simulatedX() const { return _simX; }
  const Sample& smoothedSample() const { return _smoothed; }

  std::string toString() const;

 private:
  void onSample(rt::AccelerometerEvent& event);
  void onKeyDown(rt::KeyboardEvent& event);
  void onKeyUp(rt::KeyboardEvent& event);
  void simulate();
  void pass(IUpdatable& updater);
  // The stage and the sensor when they still exist (null otherwise).
  rt::EventDispatcher* liveStage() const;
  rt::Accelerometer* liveSensor() const;

  GameModel& _model;
  MaybeOwned<rt::EventDispatcher> _stage;
  rt::Stage* _displayStage = nullptr;
  MaybeOwned<rt::Accelerometer> _sensor;
  std::vector<IUpdatable*> _updaters;
  bool _use = false;
  double _simX = 0;
  double _simY = 0;
  int _direction = 0;
  bool _keyHeld = false;
  rt::Rectangle _activeArea;
  Sample _raw;
  Sample _smoothed;
  // Listener registrations are keyed by this; it also tells late callbacks the controller went.
  std::shared_ptr<int> _token = std::make_shared<int>(0);
};
