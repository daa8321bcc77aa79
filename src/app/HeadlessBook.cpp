#include "app/HeadlessBook.h"

#include <time.h>

#include <cstdio>
#include <string>

#include "ZorpAndNibbetMobileAndroid.h"
#include "control/AppStateMachine.h"
#include "events/GameDispatcher.h"
#include "model/GameModel.h"
#include "params/GameStates.h"
#include "runtime/assets/AssetQueue.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/device/Dialogs.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "view/BookClassSpace.h"

namespace {

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void toStderr(std::string_view line) {
  std::string text(line);
  text.push_back('\n');
  std::fputs(text.c_str(), stderr);
}

}  // namespace

HeadlessBook::HeadlessBook(int widthPx, int heightPx, rt::LogSink sink)
    : _widthPx(widthPx),
      _heightPx(heightPx),
      _pixelsPerUnit(heightPx / 768.0),
      _driver(widthPx / (heightPx / 768.0), 768, 30),
      _renderer(widthPx, heightPx) {
  // No dialog boxes and no browser in a headless run.
  rt::Dialogs::setInstance(nullptr);
  rt::UrlOpener::setInstance(nullptr);
  rt::AssetQueue::deterministic = true;
  // Sounds end by themselves on the virtual clock, as they would on a device.
  auto sound = std::make_shared<rt::RecordingSoundService>();
  sound->setAutoFinish(true);
  // Nobody reads what it played, and a run of a million frames would keep every line of it.
  sound->setRecording(false);
  rt::setSoundService(std::move(sound));
  // The driver collects debug lines for its tests; the book shows them.
  _previousSink = rt::setLogSink(sink ? std::move(sink) : rt::LogSink(toStderr));
  stage().setRenderHandler([this](rt::Stage& s) {
    _renderer.setQuality(rt::Renderer::qualityFromName(s.quality));
    _renderer.render(s);
  });
}

HeadlessBook::~HeadlessBook() {
  if (_view) stage().removeChild(_view.get());
  _view.reset();
  rt::Tween::killAll();
  GameModel::releaseInstance();
  GameDispatcher::releaseInstance();
  // The classes of this run's packages go with it: a book started after it (in the same
  // process) loads its own package instead of finding this one's symbols already defined.
  BookClassSpace::reset();
  rt::setSoundService(nullptr);
  rt::setLogSink(_previousSink);
}

void HeadlessBook::start() {
  if (_view) return;
  _view = CoreView::create<ZorpAndNibbetMobileAndroid>(&stage());
  stage().addChild(_view);
}

void HeadlessBook::frame() {
  // Without a callback the clock is not read at all, so ordinary runs carry no measuring cost.
  if (!onFrame) {
    _driver.frame();
    return;
  }
  const double start = threadCpuMs();
  _driver.frame();
  onFrame(threadCpuMs() - start);
}

long HeadlessBook::frameCount() const {
  return static_cast<long>(_driver.stagePtr()->frameCount());
}

void HeadlessBook::press(double xPx, double yPx) {
  stage().injectPointer(rt::PointerAction::Down, xPx / _pixelsPerUnit, yPx / _pixelsPerUnit);
}

void HeadlessBook::release(double xPx, double yPx) {
  stage().injectPointer(rt::PointerAction::Up, xPx / _pixelsPerUnit, yPx / _pixelsPerUnit);
}

void HeadlessBook::move(double xPx, double yPx) {
  stage().injectPointer(rt::PointerAction::Move, xPx / _pixelsPerUnit, yPx / _pixelsPerUnit);
}

// The frame in between puts the press and the release in different frames, as a tap in a script
// does.
void HeadlessBook::tap(double xPx, double yPx) {
  press(xPx, yPx);
  frame();
  release(xPx, yPx);
  frame();
}

// Reads the view without a check, so start() must have been called; the same holds for
// cutsceneShown(). The state machine itself may still be null, which counts as not on a page.
bool HeadlessBook::onPage() const {
  auto* machine = _view->machine();
  const int state = _view->state();
  return machine && !machine->turning() &&
         (state == GameStates::MENU || state == GameStates::SCREEN);
}

bool HeadlessBook::cutsceneShown() const {
  auto* machine = _view->machine();
  return machine && machine->cutsceneShown();
}

bool HeadlessBook::runUntil(const std::function<bool()>& done, int maxFrames, int settleFrames) {
  // The condition is tested once more than frames are run: with maxFrames 2 the order is test,
  // frame, test, frame, test. A condition met by the last frame therefore still counts.
  for (int i = 0; i <= maxFrames; ++i) {
    if (done()) {
      for (int j = 0; j < settleFrames; ++j) frame();
      return true;
    }
    if (i < maxFrames) frame();
  }
  return false;
}
