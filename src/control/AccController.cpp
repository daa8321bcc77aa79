/*
 * Tilt comes from the device's sensor or, where none is supported, is simulated each frame from
 * the pointer or the arrow keys. The frame ticker drives the rest: frameUpdate() smooths the
 * latest raw value and pass() turns it into a shift for each registered updater, kept in that
 * updater's own AccelerometerVO. init() chooses the source, while adding and removing updaters
 * switches the listening on and off. Updaters are held as plain pointers, so one has to be removed
 * before it is destroyed.
 */
#include "control/AccController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "control/FrameTicker.h"
#include "model/GameModel.h"
#include "params/GameStates.h"
#include "params/UpdateParams.h"
#include "runtime/device/Accelerometer.h"
#include "runtime/device/AccelerometerEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "utils/vantel/MathUtils.h"
#include "vobjects/AccelerometerVO.h"
#include "vobjects/ConfigVO.h"

namespace {
// Cuts toward zero after five decimals: 0.1234567 gives 0.12345 and -0.1234567 gives -0.12345.
double truncated(double v) {
  return std::trunc(v * AccController::PRECISION) / AccController::PRECISION;
}
}  // namespace

AccController::AccController(GameModel& model) : _model(model) {}

// The frame ticker and the listeners refer to this object, so they are dropped before its members
// go.
AccController::~AccController() { setUseAccelerometer(false); }

void AccController::init(rt::EventDispatcher* stage) {
  const bool wasOn = _use;
  // Listening stops while the old stage and sensor are still known, since the listeners have to
  // come off those; the end of the method resumes it on the new ones.
  setUseAccelerometer(false);
  _stage.reset(stage);
  _displayStage = dynamic_cast<rt::Stage*>(stage);
  const auto& config = _model.config();
  if (config && config->useKeyboard) useKeyboard = true;
  rt::Accelerometer& sensor = rt::Accelerometer::instance();
  if (sensor.isSupported()) {
    _sensor.reset(&sensor);
    if (config) sensor.setRequestedUpdateInterval(config->accelerometer->updateTime);
  } else {
    _sensor.reset();
    _model.simulateAccelerometer = true;
  }
  const double w = ScreenSize::scaledWidth;
  // The middle three quarters of the width: at w = 1024 the area starts at 128 and is 768 wide.
  _activeArea = {std::trunc(w * 0.125), 0, w * 0.75, ScreenSize::scaledHeight};
  setUseAccelerometer(wasOn);
}

rt::EventDispatcher* AccController::liveStage() const { return _stage.get(); }

rt::Accelerometer* AccController::liveSensor() const { return _sensor.get(); }

void AccController::addUpdater(IUpdatable* updater) {
  if (!updater) return;
  if (std::find(_updaters.begin(), _updaters.end(), updater) == _updaters.end()) {
    _updaters.push_back(updater);
  }
  setUseAccelerometer(true);
}

void AccController::removeUpdater(IUpdatable* updater) {
  auto it = std::find(_updaters.begin(), _updaters.end(), updater);
  if (it != _updaters.end()) _updaters.erase(it);
  // Removing the last updater stops the listening; while others remain it is on afterwards, even
  // if it had been switched off directly.
  setUseAccelerometer(!_updaters.empty());
}

void AccController::setUseAccelerometer(bool value) {
  if (value == _use) return;
  _use = value;
  const rt::ListenerKey sampleKey{_token.get(), "sample"};
  const rt::ListenerKey downKey{_token.get(), "keyDown"};
  const rt::ListenerKey upKey{_token.get(), "keyUp"};
  if (value) {
    const auto c = ScreenSize::center();
    _simX = c.x - ScreenSize::marginX;
    _simY = c.y - ScreenSize::marginY;
    if (auto* sensor = liveSensor()) {
      sensor->addEventListener(
          rt::AccelerometerEvent::UPDATE, sampleKey,
          [this](rt::Event& e) {
            if (auto* s = dynamic_cast<rt::AccelerometerEvent*>(&e)) onSample(*s);
          },
          false, 0, _token);
    }
    FrameTicker::getInstance().addListener(this);
    auto* stage = liveStage();
    if (!_sensor.given() && stage) {
      stage->addEventListener(
          rt::KeyboardEvent::KEY_DOWN, downKey,
          [this](rt::Event& e) {
            if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) onKeyDown(*k);
          },
          false, 0, _token);
      stage->addEventListener(
          rt::KeyboardEvent::KEY_UP, upKey,
          [this](rt::Event& e) {
            if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) onKeyUp(*k);
          },
          false, 0, _token);
    }
  } else {
    if (auto* sensor = liveSensor()) {
      sensor->removeEventListener(rt::AccelerometerEvent::UPDATE, sampleKey);
    }
    FrameTicker::getInstance().removeListener(this);
    if (auto* stage = liveStage()) {
      stage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, downKey);
      stage->removeEventListener(rt::KeyboardEvent::KEY_UP, upKey);
    }
    // A key released while nothing listens would go unnoticed, so the held state is cleared here.
    _keyHeld = false;
    _direction = 0;
  }
}

void AccController::onSample(rt::AccelerometerEvent& event) {
  // Just stored: when several samples arrive between two frames, the last one counts.
  _raw = {event.accelerationX, event.accelerationY, event.accelerationZ};
}

void AccController::onKeyDown(rt::KeyboardEvent& event) {
  if (event.keyCode != rt::KeyboardEvent::LEFT && event.keyCode != rt::KeyboardEvent::RIGHT) {
    return;
  }
  // Key repeats and a second arrow are ignored until a release, so the first arrow sets the
  // direction.
  if (_keyHeld) return;
  _keyHeld = true;
  _direction = event.keyCode == rt::KeyboardEvent::RIGHT ? 1 : -1;
}

void AccController::onKeyUp(rt::KeyboardEvent& event) {
  if (event.keyCode != rt::KeyboardEvent::LEFT && event.keyCode != rt::KeyboardEvent::RIGHT) {
    return;
  }
  _keyHeld = false;
  _direction = 0;
}

void AccController::simulate() {
  const double w = ScreenSize::scaledWidth;
  if (useKeyboard) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    _simX = std::clamp(_simX + KEY_STEP * _direction, 0.0,
                       std::max(0.0, w - 2.0 * ScreenSize::marginX));
  } else if (_displayStage && liveStage()) {
    _simY = _displayStage->mouseY();
    // Stretches the active area to the full width: at w = 1024, mouseX 128 gives 0, 512 gives 512
    // and 896 gives 1024.
    _simX = std::clamp((_displayStage->mouseX() - _activeArea.x) / 0.75, 0.0, w);
  }
  const auto c = ScreenSize::center();
  // With c.x = 512, _simX = 768 gives (1.5 - 1) * 0.3 = 0.15. The sign of y is turned, so _simY =
  // 0 gives +0.2.
  _raw = {(_simX / c.x - 1) * 0.3, -(_simY / c.y - 1) * 0.2, 0};
}

void AccController::frameUpdate() {
  if (!_use) return;
  if (!_sensor.given()) simulate();
  if (USE_FILTER) {
    // Low-pass filter: a raw step from 0 to 1 gives 0.15, then 0.2775, and about 0.8 after ten
    // frames. It counts frames, so it settles more slowly at a lower frame rate.
    _smoothed.x = _raw.x * LOW_FILTER + _smoothed.x * (1 - LOW_FILTER);
    _smoothed.y = _raw.y * LOW_FILTER + _smoothed.y * (1 - LOW_FILTER);
    _smoothed.z = _raw.z * LOW_FILTER + _smoothed.z * (1 - LOW_FILTER);
  } else {
    _smoothed = _raw;
  }
  // An updater may take itself (or another) off the list while it moves its layers.
  const std::weak_ptr<int> alive = _token;
  const auto snapshot = _updaters;
  for (IUpdatable* updater : snapshot) {
    // Tested before _updaters is touched, since the previous update may have destroyed the
    // controller.
    if (alive.expired()) return;
    if (std::find(_updaters.begin(), _updaters.end(), updater) == _updaters.end()) continue;
    pass(*updater);
  }
}

void AccController::pass(IUpdatable& updater) {
  const auto record = updater.getUpdateVO(UpdateParams::ACCELEROMETER);
  auto vo = std::dynamic_pointer_cast<AccelerometerVO>(record);
  if (!vo) return;
  double hx = truncated(_smoothed.x);
  if (vo->tiltMax.x != 0) hx /= vo->tiltMax.x;
  double forward;
  if (_sensor.given()) {
    // With y = z = 1 the angle is 45 degrees, and a tiltCenter.y of 45 makes that 0. The simulated
    // y is already centred and skips this step.
    const double degrees = MathUtils::radiansToDegrees(std::atan2(_smoothed.y, _smoothed.z));
    forward = (degrees - vo->tiltCenter.y) / 180.0;
  } else {
    forward = _smoothed.y;
  }
  double hy = truncated(forward);
  if (vo->tiltMax.y != 0) hy /= vo->tiltMax.y;
  hx = std::clamp(hx, -1.0, 1.0);
  hy = std::clamp(hy, -1.0, 1.0);

  double limit;
  if (DeviceDetectUtils::isDesktop) {
    // On a desktop the horizontal limit ignores the record's shiftMax.x, and a cut-scene keeps the
    // 219 limit on a wide screen too.
    if (GameStates::currentState == GameStates::CUTSCENE) {
      limit = SHIFT_SCREEN;
    } else {
      limit = ScreenSize::isWideScreen ? SHIFT_SCREEN_WIDE : SHIFT_SCREEN;
    }
  } else {
    limit = vo->shiftMax.x;
  }
  const double targetX = hx * limit;
  const double targetY = hy * vo->shiftMax.y;
  // Each axis ignores changes of up to one unit. The comparison is with the last accepted value,
  // so slow drift still adds up: from 100, a target of 100.6 is held back and 101.2 is taken.
  if (MathUtils::fastABS(vo->newPoint.x - targetX) > MIN_PIX) vo->newPoint.x = targetX;
  if (MathUtils::fastABS(vo->newPoint.y - targetY) > MIN_PIX) vo->newPoint.y = targetY;
  if (vo->newPoint.x == vo->point.x && vo->newPoint.y == vo->point.y) return;
  vo->point = vo->newPoint;
  updater.update(UpdateParams::ACCELEROMETER, record);
}

std::string AccController::toString() const {
  std::ostringstream s;
  s << "[ ACCELEROMETER CONTROLLER ]\n\tuse: " << (_use ? "true" : "false") << "\n\tupdaters: ";
  for (size_t i = 0; i < _updaters.size(); ++i) {
    if (i) s << ",";
    s << "[object IUpdatable]";
  }
  return s.str();
}
