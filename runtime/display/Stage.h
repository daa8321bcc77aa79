#pragma once

// The root of the shown display tree: runs the frame and takes the pointer and key input.
//
// One frame (runFrame), in this order (TraceTest.FrameOrderParentsBeforeChildrenAndLoop):
//   1. "enterFrame" to every object that listens for it: the stage first, then the others in
//      creation order (those on this stage's tree and those on no tree at all). Each object gets
//      its own dispatch, so stopping the event on the stage stops only later listeners there
//      (TraceTest.StoppingEnterFrameOnTheStageStopsOnlyLaterStageListeners).
//   2. The playheads of the playing timelines on the stage's tree advance (parents before
//      children, in depth order), building and dropping the children of the frames entered.
//   3. "frameConstructed" to every listener, as in 1.
//   4. The frame scripts of the frames entered, on the stage's tree, parents before children in
//      depth order (see MovieClip for when a script is due;
//      TraceTest.ClipPlacedByAPlayingParentRunsFrameOneAfterTheParentsScript).
//   5. "exitFrame" to every listener, as in 1.
//   6. "render" to every listener when invalidate() was called since the last frame, then the
//      render handler (the renderer draws the tree) (TraceTest.RenderEventOnlyAfterInvalidate).
// Timers, tweens, load completions and input are handled between frames (the frame loop calls
// rt::runBetweenFrames() and the window's input between two runFrame calls;
// HeadlessDriver.FramesMoveTheClockAndRunTimersBetweenFrames,
// AssetQueueTest.LoadsCompleteAtFixedFrameBoundaries). Input that arrives while a frame runs is
// held and handled right after that frame (InputTest.InputDuringAFrameWaitsForTheFrameToEnd).
// A jump of a timeline runs its script at once but raises neither "enterFrame" nor
// "frameConstructed" (TraceTest.JumpRaisesNoFrameEvents). The frame rate may change at any time;
// it takes effect from the next frame of the loop that paces the frames
// (DummyWindow.FrameLoopRunsAtTheRateItIsGivenNow).
//
// Pointer input (injectPointer) at stage coordinates. The target is the object picked under the
// point (DisplayObjectContainer explains picking); the stage itself takes what no object takes.
// - Mouse mode: Down -> "mouseDown"; Up -> "mouseUp" on the object under the pointer, then
//   "click" when that is the object that took the press; Move -> "mouseMove", and when the object
//   under the pointer changed, "mouseOut"/"mouseOver" (bubbling) and "rollOut"/"rollOver" (not
//   bubbling, on each object left or entered). Leave (the pointer left the window) rolls out
//   (InputTest.MousePressReleaseClickAndRolls).
// - Touch mode: the same with "touchBegin", "touchEnd", "touchTap", "touchMove", "touchOut",
//   "touchOver", "touchRollOut", "touchRollOver", per touch point id. The primary touch point
//   (the first one down while no other is) also produces the mouse events, each right after its
//   touch event (InputTest.TouchModeWithTouchIdsAndThePrimaryPointAsMouse).
// Key input (injectKey) goes to the focused object, or to the stage without one
// (InputTest.KeysGoToTheFocusOrTheStage).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

class Sprite;
class MovieClip;

enum class InputMode { Mouse, Touch };
enum class PointerAction { Down, Up, Move, Leave };

class Stage : public DisplayObjectContainer {
 public:
  Stage(double width = 1024, double height = 768, double frameRate = 30);
  ~Stage() override;

  double stageWidth() const { return _width; }
  double stageHeight() const { return _height; }
  // Changes the size and dispatches "resize" on the stage.
  void setSize(double width, double height);

  double frameRate() const { return _frameRate; }
  // Clamped to 0.01 .. 1000 frames per second.
  void setFrameRate(double fps);
  double frameIntervalMs() const { return 1000.0 / _frameRate; }

  // Free-form settings the book passes through to the renderer and the window.
  std::string quality = "high";
  std::string align = "TL";
  std::string scaleMode = "noScale";

  void runFrame();
  uint64_t frameCount() const { return _frameCount; }
  bool inFrame() const { return _inFrame; }
  void invalidate() { _invalidated = true; }
  using RenderHandler = std::function<void(Stage&)>;
  void setRenderHandler(RenderHandler handler) { _render = std::move(handler); }

  InputMode inputMode() const { return _inputMode; }
  void setInputMode(InputMode m) { _inputMode = m; }
  void injectPointer(PointerAction action, double x, double y, int touchPointID = 0);
  void injectKey(bool down, uint32_t keyCode, uint32_t charCode = 0);

  double mouseX() const { return _mouse.x; }
  double mouseY() const { return _mouse.y; }
  // The object that pointer events would target at a stage point (the stage when none).
  InteractiveObject* hitTarget(const Point& stagePoint);
  // Whether the pointer is over a sprite that asks for the hand cursor.
  bool handCursor() const;

  InteractiveObject* focus() const;
  void setFocus(InteractiveObject* object);

  // Dragging, for Sprite::startDrag.
  void beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds);
  void endDrag(Sprite* sprite);

  Rectangle contentBounds() const override { return {}; }
  // The stage takes every point that no child takes.
  Pick pick(const Point& stagePoint) const override;

 protected:
  bool claimsDrawing() const override { return false; }

 private:
  void broadcast(const char* type);
  void advanceTree(DisplayObjectContainer& c);
  void scriptTree(DisplayObjectContainer& c);
  void handlePointer(PointerAction action, double x, double y, int touchPointID);
  void updateDrag(const Point& p);
  // Roll-out / roll-over between the previous object under a pointer and the new one.
  void rollTo(std::weak_ptr<DisplayObject>& under, InteractiveObject* now, const Point& p,
              bool touch, int touchPointID, bool primary);

  double _width, _height, _frameRate;
  uint64_t _frameCount = 0;
  bool _inFrame = false;
  bool _invalidated = false;
  RenderHandler _render;
  InputMode _inputMode = InputMode::Mouse;
  Point _mouse;

  struct PendingInput {
    bool pointer;
    PointerAction action;
    double x, y;
    int id;
    bool down;
    uint32_t keyCode, charCode;
  };
  std::vector<PendingInput> _pendingInput;

  std::weak_ptr<DisplayObject> _mouseDownTarget;
  std::weak_ptr<DisplayObject> _mouseUnder;
  bool _mouseButtonDown = false;
  struct TouchPoint {
    std::weak_ptr<DisplayObject> downTarget;
    std::weak_ptr<DisplayObject> under;
    bool primary = false;
  };
  std::map<int, TouchPoint> _touches;

  std::weak_ptr<DisplayObject> _focus;

  std::weak_ptr<DisplayObject> _drag;
  Point _dragOffset;
  bool _dragLockCenter = false;
  std::optional<Rectangle> _dragBounds;
};

}  // namespace rt
