// A real window on an X server of its own, with a stage in it, clicked by xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "XvfbDisplay.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Clock.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/window/SdlWindow.h"
#include "runtime/window/WindowApplication.h"
#include "runtime/window/WindowStage.h"
#include "tests/support/TestTools.h"

namespace {

TEST(XvfbWindow, ClickOnAnObjectArrivesAsMouseDownAndUpAtItsStagePoint) {
  BOOK_REQUIRE_TOOL(XvfbDisplay::installed(), "Xvfb, xdotool or xwd is not installed");
  XvfbDisplay x(1280, 800);
  ASSERT_TRUE(x.available()) << "Xvfb did not start";
#if defined(__SANITIZE_ADDRESS__)
  // The system's D-Bus library, which SDL uses on X11 to keep the screen awake, keeps buffers
  // for the life of the process; what this test allocates is left out of the leak report.
  __lsan::ScopedDisabler noLeakReports;
#endif
  setenv("SDL_VIDEODRIVER", "x11", 1);
  rt::setClock(std::make_shared<rt::SteadyClock>());
  rt::SdlWindow::Options options;
  options.width = 960;  // 640 / 768 pixels per design unit
  options.height = 640;
  options.x = 40;
  options.y = 30;
  std::string error;
  auto window = rt::SdlWindow::open(options, &error);
  ASSERT_TRUE(window) << error;

  auto stage = std::make_shared<rt::Stage>(1024, 768, 45);
  auto target = std::make_shared<rt::Sprite>();
  target->graphics().beginFill(0x3366cc);
  target->graphics().drawRect(0, 0, 200, 100);
  target->graphics().endFill();
  target->setX(300);
  target->setY(200);
  stage->addChild(target);
  std::string got;
  for (const char* type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP}) {
    target->addEventListener(type, [&got](rt::Event& e) {
      auto* m = e.as<rt::MouseEvent>();
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s (%.0f,%.0f) local (%.0f,%.0f);", e.type().c_str(),
                    m->stageX, m->stageY, m->localX, m->localY);
      got += buf;
    });
  }
  rt::WindowApplication app;
  rt::WindowStage shown(*window, *stage, app);
  // Frames turn until the window is mapped and its first frame is on the screen: waited for by
  // what the screen shows, since a loaded machine maps it later than any fixed time.
  int wx = 0, wy = 0;
  const auto shownBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    for (int i = 0; i < 5; ++i) shown.turn(10);
    window->position(wx, wy);
  } while (x.screenPixel(wx + 380, wy + 230) != 0x3366cc &&
           std::chrono::steady_clock::now() < shownBy);
  // Window pixel (300, 200) is stage point (360, 240): inside the object, 60 and 40 units in.
  ASSERT_EQ(x.xdotool({"mousemove", "--sync", std::to_string(wx + 300), std::to_string(wy + 200)}),
            0);
  ASSERT_EQ(x.xdotool({"click", "1"}), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (got.find("mouseUp") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    shown.turn(20);
  }
  EXPECT_EQ(got, "mouseDown (360,240) local (60,40);mouseUp (360,240) local (60,40);");
  // The drawn frame is on the screen: the object where it is, the white stage around it.
  EXPECT_EQ(x.screenPixel(wx + 380, wy + 230), 0x3366cc);
  EXPECT_EQ(x.screenPixel(wx + 100, wy + 100), 0xffffff);
  rt::setClock(std::make_shared<rt::ManualClock>());
}

}  // namespace
