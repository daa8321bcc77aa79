/*
 * Joins a stage to a window in both directions. Each loop turn pumps window events into the
 * listener methods here, which inject them into the stage or pass them to the application. When a
 * frame is due, the loop runs the stage's frame, whose render handler calls render() to present
 * the picture; the loop's own render step only refreshes the cursor. Exit requests come back
 * through the application's onExit hook, which stops the loop.
 */
#include "runtime/window/WindowStage.h"

#include "runtime/display/Stage.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Renderer.h"

namespace rt {

WindowStage::WindowStage(SdlWindow& window, Stage& stage, WindowApplication& application)
    : _window(window),
      _stage(stage),
      _application(application),
      _renderer(std::make_unique<Renderer>(window.pixelWidth(), window.pixelHeight())),
      _loop(window, *this,
            WindowFrameLoop::Steps{[this] { return _stage.frameRate(); },
                                   [this] { _stage.runFrame(); }, [this] { updateCursor(); }}) {
  _stage.setSize(_window.stageWidth(), SdlWindow::kStageHeight);
  // The stage draws at the end of its frame, through its render handler.
  _stage.setRenderHandler([this](Stage&) { render(); });
  _application.onKeepAwake = [this](bool on) { _window.setKeepAwake(on); };
  _application.onExit = [this](int) { _loop.stop(); };
  // onKeepAwake fires only on a later setKeepAwake call, so a request made before this point is
  // applied here.
  _window.setKeepAwake(_application.keepAwake());
}

// The handler and both hooks capture `this`, so they are cleared before the members go; the stage
// and application must still be alive here.
WindowStage::~WindowStage() {
  _stage.setRenderHandler(nullptr);
  _application.onKeepAwake = nullptr;
  _application.onExit = nullptr;
}

void WindowStage::run() {
  // The loop's run() sets its running flag again, so an exit requested earlier would otherwise be
  // lost.
  if (_application.exitRequested()) return;
  _loop.run();
}

void WindowStage::render() {
  const int w = _window.pixelWidth(), h = _window.pixelHeight();
  if (_draw) {
    if (const RenderSurface* picture = _draw(_stage, w, h)) _window.present(*picture);
    return;
  }
  // Must come first: frameChanged() and changedRows() below are read for the picture drawn here.
  const RenderSurface& picture = _renderer->renderAt(_stage, w, h);
  // A frame like the last one: nothing to upload while the window still holds that one; else
  // only the rows that changed.
  if (!_renderer->frameChanged() && _window.holdsFrame(w, h)) return;
  _window.present(picture, _renderer->changedRows());
}

// Also runs after each frame, since content can move under a pointer that stays still.
void WindowStage::updateCursor() {
  _window.setCursor(_stage.handCursor() ? SdlWindow::Cursor::Hand : SdlWindow::Cursor::Arrow);
}

void WindowStage::mouseDown(double x, double y) {
  _stage.injectPointer(PointerAction::Down, x, y, 0);
  updateCursor();
}

void WindowStage::mouseUp(double x, double y) {
  _stage.injectPointer(PointerAction::Up, x, y, 0);
  updateCursor();
}

void WindowStage::mouseMove(double x, double y) {
  _stage.injectPointer(PointerAction::Move, x, y, 0);
  updateCursor();
}

void WindowStage::mouseLeave() {
  // A leave carries no position, so the stage's last one is used.
  _stage.injectPointer(PointerAction::Leave, _stage.mouseX(), _stage.mouseY(), 0);
  updateCursor();
}

void WindowStage::touch(int action, int id, double x, double y, bool primary) {
  const auto a = static_cast<PointerAction>(action);
  if (_stage.inputMode() == InputMode::Touch) {
    _stage.injectPointer(a, x, y, id);
  } else if (primary) {
    // In mouse mode a primary touch with id 3 goes in as pointer 0, and a second finger is
    // dropped.
    _stage.injectPointer(a, x, y, 0);
  }
  updateCursor();
}

void WindowStage::touchBegin(int id, double x, double y, bool primary) {
  touch(static_cast<int>(PointerAction::Down), id, x, y, primary);
}

void WindowStage::touchMove(int id, double x, double y, bool primary) {
  touch(static_cast<int>(PointerAction::Move), id, x, y, primary);
}

void WindowStage::touchEnd(int id, double x, double y, bool primary) {
  touch(static_cast<int>(PointerAction::Up), id, x, y, primary);
}

void WindowStage::keyDown(uint32_t keyCode, uint32_t charCode) {
  _stage.injectKey(true, keyCode, charCode);
}

void WindowStage::keyUp(uint32_t keyCode, uint32_t charCode) {
  _stage.injectKey(false, keyCode, charCode);
}

void WindowStage::deactivated() { _application.notifyDeactivate(); }
void WindowStage::activated() { _application.notifyActivate(); }

void WindowStage::suspended() {
  // Does nothing if already inactive, so listeners get one deactivate, ahead of the suspend.
  _application.notifyDeactivate();
  _application.notifySuspend();
}

// The stage keeps its shape: the next frame is drawn at the size that fits the window.
void WindowStage::resized(int, int) {}

void WindowStage::quitRequested() { _application.exit(0); }

}  // namespace rt
