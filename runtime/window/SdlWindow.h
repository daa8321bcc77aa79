#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/render/RenderSurface.h"
#include "runtime/window/WindowListener.h"

namespace rt {

// The book's window (SDL2): landscape, the stage 768 design units high and of the shape the
// window opened with, input and life cycle translated for a WindowListener. The stage keeps that
// shape (the book lays its pages out once, for the screen it starts on): a window resized later
// shows it as large as fits, centred, with black beside or above it, and input is read through
// the same fit. Needs SDL's video; one instance at a time.
class SdlWindow {
 public:
  static constexpr double kStageHeight = 768.0;

  enum class Cursor { Arrow, Hand };

  struct Options {
    std::string title = "Zorp and Nibbet";
    // 0: sized to the screen (landscape, nine tenths of the usable area, the screen's shape).
    int width = 0;
    int height = 0;
    // -1: centred.
    int x = -1;
    int y = -1;
    bool resizable = true;
    bool fullscreen = false;
  };

  // Gives null, with the reason in `error`, when SDL's video or the window cannot start.
  static std::unique_ptr<SdlWindow> open(const Options& options, std::string* error = nullptr);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The size in pixels of the stage's frame as it fits the drawable area, and the pixels per
  // design unit that drawing uses.
  int pixelWidth() const;
  int pixelHeight() const;
  double pixelScale() const;
  // The window's size in the units of its input events (differs from pixels on dense screens).
  int width() const;
  int height() const;
  // The stage width in design units (768 high): the shape the window opened with.
  double stageWidth() const;

  // Shows an image of 32-bit pixels 0xAARRGGBB in native byte order (Cairo's ARGB32), rows
  // `stride` bytes apart, centred in the window at one image pixel per window pixel.
  void present(const uint8_t* pixels, int width, int height, int stride);
  void present(const RenderSurface& surface);
  // The same when only these rows changed since the frame it holds (see holdsFrame): only they
  // are uploaded; all of it when it holds no frame of this size.
  void present(const RenderSurface& surface, const std::vector<RowSpan>& changed);
  // What the window shows, read back (its pixel size, 0xAARRGGBB rows); empty when it shows no
  // frame or cannot be read.
  std::vector<uint32_t> shownPixels() const;
  // Whether the window holds a frame of this size that it shows again by itself (after being
  // covered, for instance): then a frame that did not change need not be presented.
  bool holdsFrame(int width, int height) const;
  // Shows a plain colour (0xRRGGBB), until there is something to draw.
  void presentCleared(uint32_t rgb);

  void setCursor(Cursor cursor);
  Cursor cursor() const;
  // Keeps the screen from blanking and the screen saver from starting while the book runs.
  void setKeepAwake(bool keepAwake);
  bool keepAwake() const;

  // Handles the waiting events, telling `listener`; waits up to `timeoutMs` for the first one
  // when none is waiting. Gives whether any event was handled.
  bool pump(WindowListener& listener, double timeoutMs = 0);

  // False between a deactivation (focus lost, minimised, background) and the activation.
  bool isActive() const;
  // A new size in input units (as though the user had resized the window).
  void resize(int width, int height);
  // Where the window is on the screen, in input units.
  void position(int& x, int& y) const;

 private:
  struct Impl;
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

// SDL key code to the classic desktop key code (the codes of KeyboardEvent); 0 when unknown.
uint32_t sdlKeyToKeyCode(int32_t sdlKey);

}  // namespace rt
