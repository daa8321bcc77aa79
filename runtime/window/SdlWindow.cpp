/*
 * Opens one SDL window, shows finished frames in it and turns SDL events into WindowListener calls
 * in stage units. open() starts the video subsystem and builds the handles in Impl, which the
 * SdlWindow destructor releases. pump() feeds events to Impl::handle, which keeps the focus and
 * touch state and calls the listener directly. Frames go through present() into one texture that
 * stays behind, so a later expose event can show it again without new drawing. The stage keeps the
 * shape the window opened with; other window shapes get black bars.
 */
#include "runtime/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/base/Log.h"
#include "runtime/device/SdlVideoDriver.h"
#include "runtime/render/RenderSurface.h"

namespace rt {

namespace {
// Set once open() has succeeded and cleared by the destructor, so a failed open can be tried
// again.
bool g_open = false;
}

// Gives 0 for a key it has no code for. Letters take the code of their capital whatever Shift
// does: SDLK_a gives 65.
uint32_t sdlKeyToKeyCode(int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>(key - SDLK_a + 'A');
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
  // F1 to F12 are consecutive in SDL, so F5 gives 112 + 4 = 116.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint32_t>(112 + key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_LALT:
    case SDLK_RALT:
      return 18;
    case SDLK_PAUSE:
      return 19;
    case SDLK_CAPSLOCK:
      return 20;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_SPACE:
      return 32;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_END:
      return 35;
    case SDLK_HOME:
      return 36;
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    case SDLK_INSERT:
      return 45;
    case SDLK_DELETE:
      return 46;
    case SDLK_AC_BACK:
      return 0x01000016;  // the device's back key
    case SDLK_MINUS:
      return 189;
    case SDLK_EQUALS:
      return 187;
    case SDLK_COMMA:
      return 188;
    case SDLK_PERIOD:
      return 190;
    case SDLK_SLASH:
      return 191;
    default:
      return 0;
  }
}

namespace {
// SDL names a key by its unshifted symbol, so capitals are made here: 'a' is 97, and with Shift or
// Caps Lock it gives 65. 0 means the key has no character.
uint32_t charCodeOf(const SDL_Keysym& k) {
  const int32_t sym = k.sym;
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return 13;
  if (sym == SDLK_BACKSPACE || sym == SDLK_ESCAPE || sym == SDLK_TAB) return uint32_t(sym);
  // Arrows, function keys and the like have SDL values far above 126 and so end here.
  if (sym < 32 || sym > 126) return 0;
  if (sym >= 'a' && sym <= 'z' && (k.mod & (KMOD_SHIFT | KMOD_CAPS))) return uint32_t(sym - 32);
  return uint32_t(sym);
}
}  // namespace

// Has no destructor of its own: the SDL handles are released by SdlWindow's, which knows the order
// they need.
struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // The size the texture was last made with. It stays set after the texture is dropped, so it
  // means something only together with a non-null texture.
  int textureW = 0, textureH = 0;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  Cursor cursor = Cursor::Arrow;
  bool keepAwake = false;

  // Life cycle: active while focused and not minimised (and not in the background).
  bool focused = true;
  bool minimised = false;
  bool background = false;
  bool active = true;

  // Touch points: SDL finger -> our id; the primary one drives the mouse events.
  std::map<SDL_FingerID, int> fingers;
  // Valid only while hasPrimary is true; no finger id is reserved to mean "none".
  SDL_FingerID primary = 0;
  bool hasPrimary = false;
  // Counts up and is not reset when fingers lift, so a new touch is not mistaken for an earlier
  // one.
  int nextTouchId = 1;

  // The stage's width in design units: the shape the window opened with, kept for good.
  double shape = 0;

  // Where the stage lies in an area of w x h (pixels or input units): as large as fits, centred.
  struct Fit {
    double scale = 1, x = 0, y = 0;
    int width = 0, height = 0;
  };
  // Takes the smaller of the two scales, so the whole stage is visible. With a shape of 1.5 *
  // kStageHeight, an area of 1200 x 600 gives scale 600 / kStageHeight, width 900, x 150 and y 0.
  Fit fit(int w, int h) const {
    Fit f;
    // An empty area leaves scale at 1, so the callers that divide by it never divide by zero.
    if (w <= 0 || h <= 0 || shape <= 0) return f;
    f.scale = std::min(h / kStageHeight, w / shape);
    f.width = std::max(1, int(std::lround(shape * f.scale)));
    f.height = std::max(1, int(std::lround(kStageHeight * f.scale)));
    // Rounded down to whole units, as drawFrame's integer division does, so that input and picture
    // agree: 101 spare units give an offset of 50.
    f.x = std::floor((w - f.width) / 2.0);
    f.y = std::floor((h - f.height) / 2.0);
    return f;
  }
  // In window units, the ones mouse events use. On a high-density display these differ from the
  // renderer's pixels, which pixelFit uses for drawing.
  Fit inputFit() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return fit(w, h);
  }
  Fit pixelFit() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return fit(w, h);
  }

  // Called after each change of the three flags. The listener hears only of a real change, so
  // losing focus and then being minimised gives one deactivated().
  void updateActive(WindowListener& l) {
    const bool now = focused && !minimised && !background;
    if (now == active) return;
    // Stored before the call, so a listener that asks isActive() gets the new state.
    active = now;
    if (active) {
      l.activated();
    } else {
      l.deactivated();
    }
  }

  // The last frame's texture drawn into the renderer's target, not yet shown: centred, with
  // black beside or above it where the window's shape is not the stage's.
  void drawFrame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // The texture is drawn at its own size, never scaled. One larger than the output, as can
    // happen just after the window shrinks, starts at the top left and is cut off.
    const SDL_Rect dst{std::max(0, (w - textureW) / 2), std::max(0, (h - textureH) / 2), textureW,
                       textureH};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
  }

  // The last frame's texture, shown again.
  void showAgain() {
    // Nothing is held before the first frame, after presentCleared() or after a device reset; the
    // window is then left as it is.
    if (!texture) return;
    drawFrame();
    SDL_RenderPresent(renderer);
  }

  // SDL gives finger positions as fractions of the window, hence the multiplication by its size
  // first. In a 1200 x 600 window with a stage 900 wide, 0.5 becomes 600, then 450 inside the
  // stage, which is its middle.
  void touch(const SDL_TouchFingerEvent& f, WindowListener& l) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Fit in = inputFit();
    const double x = (f.x * w - in.x) / in.scale, y = (f.y * h - in.y) / in.scale;
    if (f.type == SDL_FINGERDOWN) {
      // A second down for a finger already held keeps its first id and is not reported.
      if (fingers.count(f.fingerId)) return;
      const int id = nextTouchId++;
      fingers[f.fingerId] = id;
      // A finger becomes primary only when no other is down. If the primary lifts while a second
      // finger stays, a third one is not primary either; all must lift first.
      if (!hasPrimary && fingers.size() == 1) {
        hasPrimary = true;
        primary = f.fingerId;
      }
      l.touchBegin(id, x, y, hasPrimary && primary == f.fingerId);
      return;
    }
    auto it = fingers.find(f.fingerId);
    if (it == fingers.end()) return;  // began before the window saw it
    const bool isPrimary = hasPrimary && primary == f.fingerId;
    if (f.type == SDL_FINGERMOTION) {
      l.touchMove(it->second, x, y, isPrimary);
    } else {
      // Copied out because erasing makes the iterator invalid.
      const int id = it->second;
      fingers.erase(it);
      // Cleared before the listener is told; isPrimary was worked out earlier, so the end of the
      // primary touch is still reported as primary.
      if (isPrimary) hasPrimary = false;
      l.touchEnd(id, x, y, isPrimary);
    }
  }

  void handle(const SDL_Event& e, WindowListener& l) {
    const Fit in = inputFit();
    // A point on the black bars is passed on too, as a negative value or one beyond the stage's
    // size.
    auto stageX = [&in](double x) { return (x - in.x) / in.scale; };
    auto stageY = [&in](double y) { return (y - in.y) / in.scale; };
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as touches; the system's mouse copies of them are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          l.mouseDown(stageX(e.button.x), stageY(e.button.y));
        } else {
          l.mouseUp(stageX(e.button.x), stageY(e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        l.mouseMove(stageX(e.motion.x), stageY(e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        touch(e.tfinger, l);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const uint32_t code = sdlKeyToKeyCode(e.key.keysym.sym);
        const uint32_t ch = charCodeOf(e.key.keysym);
        // Either value is enough to report a key: a semicolon has no key code here but has
        // character 59, while an arrow has a code and character 0.
        if (code == 0 && ch == 0) break;
        if (e.type == SDL_KEYDOWN) {
          l.keyDown(code, ch);
        } else {
          l.keyUp(code, ch);
        }
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            updateActive(l);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            updateActive(l);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            updateActive(l);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            // Restoring gives focus back on every desktop; one without a window manager
            // never sends a focus event at all.
            minimised = false;
            focused = true;
            updateActive(l);
            break;
          case SDL_WINDOWEVENT_LEAVE:
            l.mouseLeave();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The new size in window units, bars included, not stage units.
            l.resized(e.window.data1, e.window.data2);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            showAgain();
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // A repeated notice does not suspend twice. The flag and updateActive come first, so an
        // active window gets deactivated() before suspended().
        if (!background) {
          background = true;
          updateActive(l);
          l.suspended();
        }
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        background = false;
        updateActive(l);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The frame texture's contents (or the texture itself) are gone: make it anew.
        if (texture) SDL_DestroyTexture(texture);
        // With no texture holdsFrame() is false, so the next present uploads a whole frame even
        // when given only the changed rows.
        texture = nullptr;
        break;
      case SDL_QUIT:
        l.quitRequested();
        break;
      default:
        break;
    }
  }
};

// Each failure undoes what was started before it, writes the reason when error is not null, and
// returns null.
std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SdlWindow> {
    if (error) *error = why;
    return nullptr;
  };
  if (g_open) return fail("a window is already open");
  // Touches are reported as touches only, and the mouse never as a touch: the stage makes
  // the primary touch's mouse events itself.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A touch that starts on an inactive window still counts.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Placed before the video start because that is where SDL chooses its video driver.
  preferX11WithoutWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("no video: ") + SDL_GetError());
  }
  int w = options.width, h = options.height;
  // Without a full size given, the window takes the screen's shape and at most nine tenths of the
  // usable area, unless the minimum height applies.
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 1152, 768};
    SDL_DisplayMode mode{};
    SDL_GetDisplayUsableBounds(0, &usable);
    double aspect = 1.5;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      // Long side over short, so a portrait screen still gives a landscape window: 1080 x 1920
      // gives about 1.78.
      aspect = double(std::max(mode.w, mode.h)) / std::min(mode.w, mode.h);
    }
    // For a usable area of 1920 x 1040 at 16:9 the limits are 936 by height and 972 by width, so
    // the window becomes 1664 x 936.
    const double fitH = std::min(usable.h * 0.9, usable.w * 0.9 / aspect);
    h = std::max(240, int(std::lround(fitH)));
    w = int(std::lround(h * aspect));
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = options.x < 0 ? int(SDL_WINDOWPOS_CENTERED) : options.x;
  const int y = options.y < 0 ? int(SDL_WINDOWPOS_CENTERED) : options.y;
  auto impl = std::make_unique<Impl>();
  // Taken from the requested size, before the window exists. A fullscreen window of another shape
  // therefore gets bars, not a different stage.
  impl->shape = w * kStageHeight / h;
  impl->window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
  if (!impl->window) {
    // Copied before the clean-up, since later SDL calls may replace the error text.
    const std::string why = std::string("cannot open the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
  // Without an accelerated renderer, whichever one SDL can offer is taken, software included.
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  if (!impl->renderer) {
    const std::string why = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  // Either cursor may be null where the system has none; that does not fail the open, and the
  // users of both check for it.
  impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  g_open = true;
  auto out = std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
  out->setKeepAwake(true);
  return out;
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// The texture belongs to the renderer and the renderer to the window, so they go in that order,
// with the video subsystem last.
SdlWindow::~SdlWindow() {
  if (_impl->keepAwake) SDL_EnableScreenSaver();
  if (_impl->texture) SDL_DestroyTexture(_impl->texture);
  if (_impl->arrow) SDL_FreeCursor(_impl->arrow);
  if (_impl->hand) SDL_FreeCursor(_impl->hand);
  SDL_DestroyRenderer(_impl->renderer);
  SDL_DestroyWindow(_impl->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  g_open = false;
}

// The size to draw a frame at: drawFrame() does not scale, so a frame of pixelWidth() by
// pixelHeight() fills the stage area exactly.
int SdlWindow::pixelWidth() const { return _impl->pixelFit().width; }

int SdlWindow::pixelHeight() const { return _impl->pixelFit().height; }

double SdlWindow::pixelScale() const { return _impl->pixelFit().scale; }

int SdlWindow::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return h;
}

// Stays the same when the window is resized; only the scale and the bars change.
double SdlWindow::stageWidth() const { return _impl->shape; }

// Uploads a whole frame of 32-bit pixels, stride being the bytes from one row to the next. The
// texture is made anew only when the frame's size changes.
void SdlWindow::present(const uint8_t* pixels, int width, int height, int stride) {
  auto& im = *_impl;
  if (!pixels || width <= 0 || height <= 0) return;
  if (!im.texture || im.textureW != width || im.textureH != height) {
    if (im.texture) SDL_DestroyTexture(im.texture);
    im.texture = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, width, height);
    im.textureW = width;
    im.textureH = height;
    if (!im.texture) {
      debugLog(std::string("WINDOW: cannot make the frame texture: ") + SDL_GetError());
      return;
    }
    // The page is opaque: what is drawn replaces what was there.
    SDL_SetTextureBlendMode(im.texture, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(im.texture, nullptr, pixels, stride);
  im.showAgain();
}

bool SdlWindow::holdsFrame(int width, int height) const {
  return _impl->texture && _impl->textureW == width && _impl->textureH == height;
}

void SdlWindow::present(const RenderSurface& surface) {
  if (!surface.valid()) return;
  surface.flush();
  // The surface counts its stride in 32-bit words and SDL in bytes, hence the 4.
  present(reinterpret_cast<const uint8_t*>(surface.data()), surface.width(), surface.height(),
          surface.strideWords() * 4);
}

// Uploads only the listed rows and relies on the texture for the others, so the list must cover
// everything changed since the last present. An empty list just shows the held frame again.
void SdlWindow::present(const RenderSurface& surface, const std::vector<RowSpan>& changed) {
  auto& im = *_impl;
  if (!surface.valid()) return;
  const int w = surface.width(), h = surface.height();
  if (!holdsFrame(w, h)) {
    present(surface);
    return;
  }
  surface.flush();
  const int stride = surface.strideWords() * 4;
  for (const RowSpan& rows : changed) {
    // The bottom row is exclusive. On a surface 600 high, rows -5 to 10 become 0 to 10, and 590 to
    // 700 become 590 to 600.
    const int top = std::max(0, rows.top), bottom = std::min(h, rows.bottom);
    if (bottom <= top) continue;
    const SDL_Rect area{0, top, w, bottom - top};
    SDL_UpdateTexture(im.texture, &area,
                      reinterpret_cast<const uint8_t*>(surface.data()) + size_t(top) * stride,
                      stride);
  }
  im.showAgain();
}

std::vector<uint32_t> SdlWindow::shownPixels() const {
  auto& im = *_impl;
  if (!im.texture) return {};
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(im.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return {};
  // What showAgain shows, read before it is shown.
  im.drawFrame();
  // Covers the whole output, black bars included, row after row with no padding. A failure gives
  // an empty vector.
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  if (SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) !=
      0) {
    return {};
  }
  return pixels;
}

void SdlWindow::presentCleared(uint32_t rgb) {
  auto& im = *_impl;
  // What shows now is no longer the texture.
  if (im.texture) SDL_DestroyTexture(im.texture);
  // Keeps an expose event from bringing the old frame back, and makes the next present upload
  // everything.
  im.texture = nullptr;
  // The colour is 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99, each cast dropping
  // the higher bits.
  SDL_SetRenderDrawColor(im.renderer, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255);
  SDL_RenderClear(im.renderer);
  SDL_RenderPresent(im.renderer);
}

void SdlWindow::setCursor(Cursor cursor) {
  if (cursor == _impl->cursor) return;
  // Recorded even when the system cursor is missing, so cursor() reports what was asked for.
  _impl->cursor = cursor;
  SDL_Cursor* c = cursor == Cursor::Hand ? _impl->hand : _impl->arrow;
  if (c) SDL_SetCursor(c);
}

SdlWindow::Cursor SdlWindow::cursor() const { return _impl->cursor; }

void SdlWindow::setKeepAwake(bool keepAwake) {
  _impl->keepAwake = keepAwake;
  if (keepAwake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool SdlWindow::keepAwake() const { return _impl->keepAwake; }

// Waits for a first event only when timeoutMs is positive, then drains the queue without waiting.
// Returns whether anything was handled; the listener is called from inside this call.
bool SdlWindow::pump(WindowListener& listener, double timeoutMs) {
  SDL_Event e;
  bool any = false;
  if (timeoutMs > 0) {
    // Rounded up, so a wait of 0.4 ms becomes 1 ms instead of 0, which would not wait at all.
    if (!SDL_WaitEventTimeout(&e, std::max(1, int(std::ceil(timeoutMs))))) return false;
    _impl->handle(e, listener);
    any = true;
  }
  while (SDL_PollEvent(&e)) {
    _impl->handle(e, listener);
    any = true;
  }
  return any;
}

bool SdlWindow::isActive() const { return _impl->active; }

// Sizes below 1 are raised to 1. The stage's shape is not touched, and the listener hears of the
// new size through pump().
void SdlWindow::resize(int width, int height) {
  SDL_SetWindowSize(_impl->window, std::max(1, width), std::max(1, height));
}

void SdlWindow::position(int& x, int& y) const { SDL_GetWindowPosition(_impl->window, &x, &y); }

}  // namespace rt
