#pragma once

#include <functional>
#include <memory>

#include "runtime/window/SdlWindow.h"
#include "runtime/window/WindowApplication.h"
#include "runtime/window/WindowFrameLoop.h"
#include "runtime/window/WindowListener.h"

namespace rt {

class RenderSurface;
class Renderer;
class Stage;

// A stage shown in a window: the window's input goes to the stage's input entry points, its
// life cycle to the application, the stage's frames run on the window's frame loop at the
// stage's frame rate, and each frame's picture is uploaded to the window.
//
// Input: the mouse is fed as pointer 0 in either input mode (in touch mode the stage makes it
// a touch point, so a desktop mouse works there too). Touches go in with their ids in touch
// mode; in mouse mode only the primary touch goes in, as the mouse. The cursor is the hand
// while the stage says the pointer is over a button. The stage keeps the shape the window
// opened with (768 units high): a window resized later shows it as large as it fits, centred
// (SdlWindow). A frame that shows what the last one showed is not uploaded again.
class WindowStage : public WindowListener {
 public:
  // Draws the stage into a picture of the size it fits in the window (SdlWindow::pixelWidth,
  // pixelHeight; scale = height / 768) and gives it; null shows nothing new. Unless one is
  // set, the window's own Renderer draws the stage.
  using Draw = std::function<const RenderSurface*(const Stage& stage, int widthPx, int heightPx)>;

  WindowStage(SdlWindow& window, Stage& stage,
              WindowApplication& application = WindowApplication::instance());
  ~WindowStage() override;
  WindowStage(const WindowStage&) = delete;
  WindowStage& operator=(const WindowStage&) = delete;

  // Another drawing; an empty one puts the renderer back.
  void setDraw(Draw draw) { _draw = std::move(draw); }
  // The renderer that draws each frame unless another drawing is set.
  Renderer& renderer() { return *_renderer; }

  // Runs until the application exits (the window closed, or exit()).
  void run();
  // One turn of the loop (for tests): see WindowFrameLoop::turn.
  bool turn(double maxWaitMs = 1000.0) { return _loop.turn(maxWaitMs); }
  WindowFrameLoop& loop() { return _loop; }

  // WindowListener
  void mouseDown(double x, double y) override;
  void mouseUp(double x, double y) override;
  void mouseMove(double x, double y) override;
  void mouseLeave() override;
  void touchBegin(int id, double x, double y, bool primary) override;
  void touchMove(int id, double x, double y, bool primary) override;
  void touchEnd(int id, double x, double y, bool primary) override;
  void keyDown(uint32_t keyCode, uint32_t charCode) override;
  void keyUp(uint32_t keyCode, uint32_t charCode) override;
  void deactivated() override;
  void activated() override;
  void suspended() override;
  void resized(int width, int height) override;
  void quitRequested() override;

 private:
  void touch(int action, int id, double x, double y, bool primary);
  void render();
  void updateCursor();

  SdlWindow& _window;
  Stage& _stage;
  WindowApplication& _application;
  std::unique_ptr<Renderer> _renderer;
  WindowFrameLoop _loop;
  Draw _draw;
};

}  // namespace rt
