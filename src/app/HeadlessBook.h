#pragma once

#include <functional>
#include <memory>

#include "runtime/base/Log.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/render/Renderer.h"

class ZorpAndNibbetMobileAndroid;

// The book on the virtual clock: no window, no audio device, every frame still drawn into an
// offscreen picture, so a headless run costs what a windowed one does. The platform services
// must be installed first (BookProgram::setUp). Frames advance only when asked; loads complete
// at fixed frame boundaries, so the same inputs give the same run.
class HeadlessBook {
 public:
  // The stage is widthPx / heightPx scaled to 768 design units high. Debug lines go to the
  // sink (standard error when none is given).
  HeadlessBook(int widthPx, int heightPx, rt::LogSink sink = nullptr);
  ~HeadlessBook();
  HeadlessBook(const HeadlessBook&) = delete;
  HeadlessBook& operator=(const HeadlessBook&) = delete;

  // Shows the view on the stage: the start-up begins.
  void start();
  void frame();
  long frameCount() const;
  // When set, runs after every frame with the frame's CPU time on this thread (benchmarks: the
  // machine may be busy with other work, which wall-clock time would count).
  std::function<void(double ms)> onFrame;

  // Pointer input at screen pixels.
  void press(double xPx, double yPx);
  void release(double xPx, double yPx);
  void move(double xPx, double yPx);
  // Press, a frame, release, a frame.
  void tap(double xPx, double yPx);
  // Runs frames until done() holds (checked before each frame), at most maxFrames; then
  // settleFrames more. False when it never held.
  bool runUntil(const std::function<bool()>& done, int maxFrames, int settleFrames = 0);
  // The book waits on a page (or the title page) with no turn running.
  bool onPage() const;
  // A picture between two pages has slid in and waits for the reader.
  bool cutsceneShown() const;

  rt::Stage& stage() { return _driver.stage(); }
  rt::Renderer& renderer() { return _renderer; }
  double pixelsPerUnit() const { return _pixelsPerUnit; }
  int widthPx() const { return _widthPx; }
  int heightPx() const { return _heightPx; }
  const std::shared_ptr<ZorpAndNibbetMobileAndroid>& view() const { return _view; }

 private:
  int _widthPx;
  int _heightPx;
  double _pixelsPerUnit;
  rt::HeadlessDriver _driver;
  rt::Renderer _renderer;
  rt::LogSink _previousSink;
  std::shared_ptr<ZorpAndNibbetMobileAndroid> _view;
};
