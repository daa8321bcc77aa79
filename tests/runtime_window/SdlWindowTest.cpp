// The window under SDL's dummy video driver, with events pushed into SDL's queue as the
// system would send them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingListener.h"
#include "runtime/events/Clock.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/window/SdlWindow.h"
#include "runtime/window/WindowFrameLoop.h"

namespace {

// Opens a fresh 960 x 640 window for each test. The helpers only queue events; nothing reaches the
// listener until the test calls pump, so a test can queue a whole sequence and then compare the
// text it produced.
class DummyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when video starts, so this has to come before open. The last
    // argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::SdlWindow::Options options;
    options.width = 960;  // 0.8 pixels per design unit... 640 / 768
    options.height = 640;
    std::string error;
    window = rt::SdlWindow::open(options, &error);
    ASSERT_TRUE(window) << error;
    // Opening a window can queue events of its own; they are drained and their text dropped so
    // that each test starts from an empty log.
    window->pump(listener);
    listener.text.clear();
  }

  void windowEvent(Uint8 what) {
    // The braces zero the fields not set here. SDL_PushEvent copies the event into the queue, so
    // the local may go out of scope.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  // For button events only, since it fills the button member of the event. The position is in
  // window pixels, and which names the mouse the event comes from.
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  RecordingListener listener;
  std::unique_ptr<rt::SdlWindow> window;
};

TEST_F(DummyWindow, SizesAndScaleFollowTheWindowHeight) {
  EXPECT_EQ(window->pixelHeight(), 640);
  EXPECT_DOUBLE_EQ(window->pixelScale(), 640 / 768.0);
  // The height fixes the scale and the width follows from it: 960 / (640 / 768) = 1152.
  EXPECT_DOUBLE_EQ(window->stageWidth(), 1152);
  EXPECT_TRUE(window->keepAwake());
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  EXPECT_TRUE(window->isActive());
}

TEST_F(DummyWindow, ScreenSizedWindowIsLandscape) {
  // Closed first, because assigning the result of open would destroy the old window only after the
  // new one had been opened.
  window.reset();
  std::string error;
  window = rt::SdlWindow::open(rt::SdlWindow::Options{}, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_GT(window->width(), window->height());
}

TEST_F(DummyWindow, MouseIsInStageUnitsAndTouchCopiesAreDropped) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 320);
  mouse(SDL_MOUSEBUTTONUP, 480, 640);
  // SDL_TOUCH_MOUSEID marks mouse events that SDL makes from touches. The finger events already
  // report those, so this press must leave no line.
  mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
  window->pump(listener);
  EXPECT_EQ(listener.text, "mouseDown 120,384\nmouseUp 576,768\n");
}

// SDL's finger ids are replaced by small numbers counted up from 1, so 9001 becomes 1 and 77
// becomes 2. Positions are scaled to the 1152 x 768 stage: (0.25, 1.0) becomes (288, 768).
TEST_F(DummyWindow, TouchPointsGetIdsAndTheFirstIsPrimary) {
  finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 77, 0.25f, 1.0f);
  finger(SDL_FINGERMOTION, 9001, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
  finger(SDL_FINGERMOTION, 77, 0.0f, 0.0f);  // still not primary after the first left
  finger(SDL_FINGERUP, 77, 0.0f, 0.0f);
  finger(SDL_FINGERUP, 5, 0.0f, 0.0f);     // never began here: ignored
  finger(SDL_FINGERDOWN, 77, 1.0f, 0.0f);  // all up: a new primary with a new id
  window->pump(listener);
  EXPECT_EQ(listener.text,
            "touchBegin 1 576,384 primary\n"
            "touchBegin 2 288,768\n"
            "touchMove 1 576,192 primary\n"
            "touchEnd 1 576,192 primary\n"
            "touchMove 2 0,0\n"
            "touchEnd 2 0,0\n"
            "touchBegin 3 1152,0 primary\n");
}

// Each line holds a key code and a character code. The arrows have no character and give 0; the a
// key with Shift gives 65 for both, the character being a capital A.
TEST_F(DummyWindow, KeysArriveInClassicCodes) {
  key(SDL_KEYDOWN, SDLK_LEFT);
  key(SDL_KEYUP, SDLK_LEFT);
  key(SDL_KEYDOWN, SDLK_RIGHT);
  key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYDOWN, SDLK_AC_BACK);
  window->pump(listener);
  EXPECT_EQ(listener.text,
            "keyDown 37 0\nkeyUp 37 0\nkeyDown 39 0\nkeyDown 65 65\nkeyDown 27 27\n"
            "keyDown 16777238 0\n");
}

// Focus, minimizing and the background all feed one active state, and only a change of it is
// reported. The first background event finds the window already inactive, so it adds suspend
// without a second deactivate, and its repeat adds nothing.
TEST_F(DummyWindow, LifeCycleReportsEachChangeOnce) {
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already inactive
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&bg);
  SDL_PushEvent(&bg);
  windowEvent(SDL_WINDOWEVENT_RESTORED);  // still in the background
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&bg);
  windowEvent(SDL_WINDOWEVENT_LEAVE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window->pump(listener);
  EXPECT_EQ(listener.text,
            "deactivate\nactivate\ndeactivate\nsuspend\nactivate\nmouseLeave\nquit\n");
}

TEST_F(DummyWindow, PresentShowsTheImageAndCursorSwitches) {
  std::vector<uint32_t> pixels(960 * 640, 0xff336699u);
  // The last argument is the length of a row in bytes: 960 pixels of 4 bytes.
  window->present(reinterpret_cast<const uint8_t*>(pixels.data()), 960, 640, 960 * 4);
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&reset);
  window->pump(listener);
  window->present(reinterpret_cast<const uint8_t*>(pixels.data()), 960, 640, 960 * 4);
  window->presentCleared(0x000000);
  window->setCursor(rt::SdlWindow::Cursor::Hand);
  EXPECT_EQ(window->cursor(), rt::SdlWindow::Cursor::Hand);
  window->setKeepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// A frame whose rows changed uploads only those: the window shows the new rows and keeps the
// others as it held them; holding no frame (after the renderer lost its textures) it takes all.
TEST_F(DummyWindow, OnlyTheRowsThatChangedAreUploaded) {
  rt::RenderSurface picture(960, 640);
  picture.clear(0xFF336699);
  window->present(picture);
  picture.clearRows(100, 200, 0xFFFF0000);
  picture.clearRows(300, 310, 0xFF00FF00);
  // The end of a range is exclusive: row 199 turns red and row 200 stays. Rows 300 to 309 changed
  // in the picture but are left out of the list, so the window must still show the old colour at
  // row 305. The second range runs past the last row, 639, and has to be cut there.
  window->present(picture, {{100, 200}, {630, 700}});
  auto shown = window->shownPixels();
  ASSERT_EQ(shown.size(), 960u * 640u);
  for (auto [y, colour] :
       {std::pair{99, 0xFF336699u}, std::pair{100, 0xFFFF0000u}, std::pair{199, 0xFFFF0000u},
        std::pair{200, 0xFF336699u}, std::pair{305, 0xFF336699u}, std::pair{639, 0xFF336699u}}) {
    EXPECT_EQ(shown[size_t(y) * 960 + 480], colour) << "row " << y;
  }
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&reset);
  window->pump(listener);
  // The same short list as before, yet row 305 must now turn green, because there is no earlier
  // frame left to add to.
  window->present(picture, {{100, 200}});
  shown = window->shownPixels();
  ASSERT_EQ(shown.size(), 960u * 640u);
  EXPECT_EQ(shown[305 * 960 + 480], 0xFF00FF00u) << "all of it after a reset";
}

// A clock the test moves, so the loop's pacing is exact.
TEST_F(DummyWindow, FrameLoopRunsAtTheRateItIsGivenNow) {
  auto clock = std::make_shared<rt::ManualClock>();
  rt::setClock(clock);
  double fps = 45;
  int frames = 0, renders = 0;
  // The rate is a callback, not a number, so changing fps below takes effect without rebuilding
  // the loop.
  rt::WindowFrameLoop loop(*window, listener,
                           {[&] { return fps; }, [&] { ++frames; }, [&] { ++renders; }});
  // One turn per simulated millisecond; no real time has to pass.
  auto runFor = [&](double ms) {
    for (double t = 0; t < ms; t += 1) {
      loop.turn(0);
      clock->advance(1);
    }
  };
  runFor(1000);
  EXPECT_NEAR(frames, 45, 1);
  EXPECT_EQ(renders, frames);
  fps = 1;  // deactivated
  frames = 0;
  runFor(3000);
  EXPECT_NEAR(frames, 3, 1);
  // At 60 frames per second the interval is about 16.7 ms, so 17 turns must hold a frame. A wait
  // still counted from the one-second interval could miss it.
  fps = 60;  // active again: the next frame comes within one new interval
  frames = 0;
  runFor(17);
  EXPECT_GE(frames, 1);
  int between = 0;
  const int hook = rt::addBetweenFramesHook([&](double) { ++between; });
  loop.turn(0);
  // The hook is registered outside the loop and refers to a local variable, so it must be removed
  // before the test returns.
  rt::removeBetweenFramesHook(hook);
  EXPECT_EQ(between, 1);
}

}  // namespace
