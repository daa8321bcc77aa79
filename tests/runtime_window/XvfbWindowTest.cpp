// A real window on an X server of its own, clicked by xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "RecordingListener.h"
#include "XvfbDisplay.h"
#include "runtime/platform/SdlWindow.h"

namespace {

TEST(XvfbWindow, ClickArrivesAsMouseDownAndUpInStageUnits) {
  if (!XvfbDisplay::installed()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  XvfbDisplay x(1280, 800);
  ASSERT_TRUE(x.available()) << "Xvfb did not start";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  rt::SdlWindow::Options options;
  options.width = 960;  // 640 / 768 pixels per design unit
  options.height = 640;
  options.x = 40;
  options.y = 30;
  std::string error;
  auto window = rt::SdlWindow::open(options, &error);
  ASSERT_TRUE(window) << error;
  RecordingListener listener;
  auto pumpFor = [&](int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      window->presentCleared(0x204060);
      window->pump(listener, 10);
    }
  };
  pumpFor(300);  // mapped and drawn
  int wx = 0, wy = 0;
  window->position(wx, wy);
  listener.text.clear();
  // Window pixel (300, 200) is stage point (360, 240).
  ASSERT_EQ(x.xdotool({"mousemove", "--sync", std::to_string(wx + 300), std::to_string(wy + 200)}),
            0);
  ASSERT_EQ(x.xdotool({"click", "1"}), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (listener.text.find("mouseUp") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    window->pump(listener, 20);
  }
  EXPECT_EQ(listener.text, "mouseDown 360,240\nmouseUp 360,240\n");
  EXPECT_EQ(listener.lastMove, "360,240");
}

}  // namespace
