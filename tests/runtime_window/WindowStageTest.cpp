// A stage in a window under SDL's dummy video driver, with events pushed into SDL's queue as
// the system would send them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Clock.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Renderer.h"
#include "runtime/window/SdlWindow.h"
#include "runtime/window/WindowApplication.h"
#include "runtime/window/WindowStage.h"

namespace {

// Joins a manual clock, a window, a stage with one button and the WindowStage that connects them.
// Tests queue SDL events or change the stage, then call turns to let the loop handle them, and
// read the results from trace, the window or the renderer.
class StageInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::setClock(clock);
    rt::SdlWindow::Options options;
    options.width = 960;  // 640 / 768 pixels per design unit: stage 1152 x 768
    options.height = 640;
    std::string error;
    window = rt::SdlWindow::open(options, &error);
    ASSERT_TRUE(window) << error;
    // Made 1024 units wide, but 1152 once the WindowStage has fitted it to the window's shape; the
    // height stays 768.
    stage = std::make_shared<rt::Stage>(1024, 768, 30);
    button = std::make_shared<rt::Sprite>();
    button->graphics().beginFill(0xff0000);
    // With the position set below, the button covers stage x 300 to 500 and y 200 to 300. The
    // point (360, 240) used by the tests lies inside it.
    button->graphics().drawRect(0, 0, 200, 100);
    button->graphics().endFill();
    button->setX(300);
    button->setY(200);
    button->setButtonMode(true);
    stage->addChild(button);
    shown = std::make_unique<rt::WindowStage>(*window, *stage, app);
    for (const char* type :
         {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::CLICK,
          rt::MouseEvent::ROLL_OUT, rt::TouchEvent::TOUCH_BEGIN, rt::TouchEvent::TOUCH_END,
          rt::TouchEvent::TOUCH_TAP}) {
      button->addEventListener(type, [this](rt::Event& e) {
        trace += e.type();
        // The cast gives null for other kinds of event, so a mouse event adds only its position,
        // as in "click(360,240);", and a touch event also its id, as in "touchTap#1(360,240);".
        if (auto* m = e.as<rt::MouseEvent>()) trace += at(m->stageX, m->stageY);
        if (auto* t = e.as<rt::TouchEvent>()) {
          trace += "#" + std::to_string(t->touchPointID) + at(t->stageX, t->stageY);
        }
        trace += ";";
      });
    }
  }
  void TearDown() override {
    // The WindowStage works on the window, so it has to go before the window does.
    shown.reset();
    window.reset();
  }

  static std::string at(double x, double y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f)", x, y);
    return buf;
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events keep their position in different members of the SDL_Event union, so
    // the type decides which one is filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // Each turn handles queued events and moves the clock by 1 ms, so n is also the simulated time
  // in milliseconds. At 30 frames per second a frame is due about every 33 ms, which is why tests
  // that need a drawn frame use 40 turns.
  void turns(int n) {
    for (int i = 0; i < n; ++i) {
      shown->turn(0);
      clock->advance(1);
    }
  }

  // Created with the fixture, so it exists when SetUp installs it. The fixture keeps its own
  // pointer in order to advance it.
  std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
  rt::WindowApplication app;
  std::unique_ptr<rt::SdlWindow> window;
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<rt::Sprite> button;
  std::unique_ptr<rt::WindowStage> shown;
  std::string trace;
};

// The book lays its pages out once: a window resized later shows the same stage as large as
// fits, centred between black bars, and a click lands where the reader sees it.
TEST_F(StageInWindow, AResizedWindowFitsTheStageOfItsFirstShapeBetweenBars) {
  EXPECT_DOUBLE_EQ(stage->stageWidth(), 1152);
  EXPECT_DOUBLE_EQ(stage->stageHeight(), 768);
  int resizes = 0;
  stage->addEventListener("resize", [&](rt::Event&) { ++resizes; });
  // 800 x 384: half scale, the 576 pixels of the stage's width 112 from either side.
  window->resize(800, 384);
  // Long enough for the new size to be handled and a frame drawn at it before the pixels are read.
  turns(40);
  EXPECT_DOUBLE_EQ(stage->stageWidth(), 1152);
  EXPECT_DOUBLE_EQ(stage->stageHeight(), 768);
  EXPECT_EQ(resizes, 0);
  // The size of the fitted stage, not of the whole 800 x 384 window.
  EXPECT_EQ(window->pixelWidth(), 576);
  EXPECT_EQ(window->pixelHeight(), 384);
  const auto onScreen = window->shownPixels();
  ASSERT_EQ(onScreen.size(), 800u * 384u);
  // Alpha is forced to opaque so that only the colours are compared.
  auto shownAt = [&](int x, int y) { return onScreen[size_t(y) * 800 + size_t(x)] | 0xff000000u; };
  EXPECT_EQ(shownAt(50, 120), 0xff000000u) << "the bar on the left";
  EXPECT_EQ(shownAt(750, 120), 0xff000000u) << "the bar on the right";
  // The left bar is taken off before scaling: (292 - 112) / 0.5 = 360 and 120 / 0.5 = 240.
  EXPECT_EQ(shownAt(292, 120), 0xffff0000u) << "the button, at stage (360, 240)";
  EXPECT_EQ(shownAt(130, 20), 0xffffffffu) << "the stage's own background";
  mouse(SDL_MOUSEMOTION, 292, 120);
  mouse(SDL_MOUSEBUTTONDOWN, 292, 120);
  mouse(SDL_MOUSEBUTTONUP, 292, 120);
  turns(1);
  EXPECT_EQ(trace, "mouseDown(360,240);mouseUp(360,240);click(360,240);");
  // Taller than the stage's shape: the bars are above and below.
  trace.clear();
  // The width limits the scale now: 576 / 1152 = 0.5, against 584 / 768, about 0.76. The picture
  // is 384 pixels high, which leaves bars of (584 - 384) / 2 = 100 above and below. Pixel (180,
  // 220) is therefore (180 / 0.5, 120 / 0.5), again (360, 240).
  window->resize(576, 584);
  turns(40);
  EXPECT_EQ(window->pixelWidth(), 576);
  EXPECT_EQ(window->pixelHeight(), 384);
  mouse(SDL_MOUSEBUTTONDOWN, 180, 220);
  mouse(SDL_MOUSEBUTTONUP, 180, 220);
  turns(1);
  EXPECT_EQ(trace, "mouseDown(360,240);mouseUp(360,240);click(360,240);");
}

TEST_F(StageInWindow, MouseClickReachesTheObjectInStageUnitsWithTheHandCursor) {
  // Window pixel (300, 200) is stage point (360, 240): on the button.
  mouse(SDL_MOUSEMOTION, 300, 200);
  mouse(SDL_MOUSEBUTTONDOWN, 300, 200);
  mouse(SDL_MOUSEBUTTONUP, 300, 200);
  turns(1);
  EXPECT_EQ(trace, "mouseDown(360,240);mouseUp(360,240);click(360,240);");
  EXPECT_EQ(window->cursor(), rt::SdlWindow::Cursor::Hand);
  trace.clear();
  mouse(SDL_MOUSEMOTION, 10, 10);
  turns(1);
  // Pixel 10 is 10 * 768 / 640 = 12 stage units. The event carries the point the pointer moved to,
  // not the one where it left the button.
  EXPECT_EQ(trace, "rollOut(12,12);");
  EXPECT_EQ(window->cursor(), rt::SdlWindow::Cursor::Arrow);
}

TEST_F(StageInWindow, TouchesKeepTheirIdsInTouchModeAndOnlyThePrimaryCountsInMouseMode) {
  // In touch mode the primary finger is reported twice, as touch events and as the mouse. In mouse
  // mode, further down, the same tap leaves the mouse events alone.
  stage->setInputMode(rt::InputMode::Touch);
  // (0.3125, 0.3125) of 960 x 640 is window (300, 200): stage (360, 240).
  finger(SDL_FINGERDOWN, 501, 0.3125f, 0.3125f);
  finger(SDL_FINGERUP, 501, 0.3125f, 0.3125f);
  turns(1);
  EXPECT_EQ(trace,
            "touchBegin#1(360,240);mouseDown(360,240);touchEnd#1(360,240);touchTap#1(360,240);"
            "mouseUp(360,240);click(360,240);");
  trace.clear();
  stage->setInputMode(rt::InputMode::Mouse);
  finger(SDL_FINGERDOWN, 7, 0.3125f, 0.3125f);
  finger(SDL_FINGERDOWN, 8, 0.3125f, 0.3125f);  // a second finger: not the mouse
  finger(SDL_FINGERUP, 8, 0.3125f, 0.3125f);
  finger(SDL_FINGERUP, 7, 0.3125f, 0.3125f);
  turns(1);
  EXPECT_EQ(trace, "mouseDown(360,240);mouseUp(360,240);click(360,240);");
}

TEST_F(StageInWindow, KeysGoToTheStage) {
  std::string keys;
  stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, [&](rt::Event& e) {
    keys += std::to_string(e.as<rt::KeyboardEvent>()->keyCode) + ";";
  });
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_RIGHT;
  SDL_PushEvent(&e);
  turns(1);
  EXPECT_EQ(keys, "39;");
}

TEST_F(StageInWindow, FramesFollowTheStageRateAndLifeCycleReachesTheApplication) {
  std::string life;
  for (const char* type : {rt::WindowApplication::ACTIVATE, rt::WindowApplication::DEACTIVATE,
                           rt::WindowApplication::SUSPEND}) {
    app.addEventListener(type, [&](rt::Event& e) { life += e.type() + ";"; });
  }
  // The book drops to 1 frame per second while inactive and comes back on activation.
  app.addEventListener(rt::WindowApplication::DEACTIVATE,
                       [&](rt::Event&) { stage->setFrameRate(1); });
  app.addEventListener(rt::WindowApplication::ACTIVATE,
                       [&](rt::Event&) { stage->setFrameRate(45); });
  stage->setFrameRate(45);
  // Frames are counted from here, since the stage need not start at zero.
  const auto before = stage->frameCount();
  turns(1000);
  EXPECT_NEAR(double(stage->frameCount() - before), 45, 1);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // Lets the loop handle the loss of focus, and the handler lower the rate, before the slow frames
  // are counted.
  turns(1);
  const auto inactive = stage->frameCount();
  turns(2000);
  EXPECT_NEAR(double(stage->frameCount() - inactive), 2, 1);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&bg);
  // Both changes are handled in this one turn. The application is active again when the background
  // event arrives, so deactivate comes before suspend.
  turns(1);
  EXPECT_EQ(life, "deactivate;activate;deactivate;suspend;");
}

TEST_F(StageInWindow, DrawingIsAskedForAtTheWindowsPixelSize) {
  int asked = 0;
  rt::RenderSurface picture(960, 640);
  picture.clear(0xff336699);
  // The callback returns a pointer to a surface that it keeps, so picture must live through the
  // turns below. The size it is given is in window pixels, not the stage's 1152 x 768 units.
  shown->setDraw([&](const rt::Stage& s, int w, int h) {
    EXPECT_EQ(&s, stage.get());
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 640);
    ++asked;
    return &picture;
  });
  turns(100);
  // The interval is 33.3 ms, so three frames fall within the 100 turns; a fourth would be due only
  // when the 100 ms are over.
  EXPECT_EQ(asked, 3);  // 30 frames per second
}

TEST_F(StageInWindow, FramesAreDrawnByTheRendererAtTheWindowsScale) {
  turns(40);
  // Stage (400, 250), inside the button, is window pixel (333, 208); stage (100, 100) is not.
  EXPECT_EQ(shown->renderer().pixel(333, 208), 0xffff0000u);
  EXPECT_EQ(shown->renderer().pixel(83, 83), 0xffffffffu);
  EXPECT_DOUBLE_EQ(shown->renderer().scale(), 640 / 768.0);
  // The button moves: the rows that changed reach the window, and it shows the frame drawn.
  button->setY(button->y() + 200);
  // The frame before this one is complete, so this one tests the partial update. Both the rows the
  // button left and those it moved to have to be sent, or old pixels would remain and be counted
  // below.
  turns(40);
  const rt::RenderSurface& drawn = shown->renderer().surface();
  const auto onScreen = window->shownPixels();
  ASSERT_EQ(onScreen.size(), size_t(drawn.width()) * size_t(drawn.height()));
  int differ = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      // The window's pixels are packed by width, while rows of the surface are strideWords apart,
      // so each side needs its own index.
      differ +=
          onScreen[size_t(y) * drawn.width() + x] != drawn.data()[y * drawn.strideWords() + x];
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(StageInWindow, ClosingTheWindowEndsTheLoop) {
  // Asked of the application and checked on the window: the WindowStage made in SetUp passes the
  // request on.
  app.setKeepAwake(true);
  EXPECT_TRUE(window->keepAwake());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before run, which blocks until the application is asked to exit.
  SDL_PushEvent(&quit);
  shown->run();  // returns once the quit is handled
  EXPECT_TRUE(app.exitRequested());
}

}  // namespace
