/*
 * Checks, without a window, that the application object sends life-cycle events only when its
 * state changes, and that requests to it reach the assigned handlers and are remembered.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/window/WindowApplication.h"

namespace {

TEST(WindowApplication, LifeCycleEventsOnChangesOnlyAndHandlersApplyRequests) {
  rt::WindowApplication app;
  std::string trace;
  for (const char* type : {rt::WindowApplication::ACTIVATE, rt::WindowApplication::DEACTIVATE,
                           rt::WindowApplication::SUSPEND}) {
    app.addEventListener(type, [&trace](rt::Event& e) { trace += e.type() + ";"; });
  }
  app.notifyActivate();  // already active
  app.notifyDeactivate();
  app.notifyDeactivate();
  // The application is inactive by now, so suspend is added without another deactivate before it.
  app.notifySuspend();
  EXPECT_FALSE(app.isActive());
  app.notifyActivate();
  EXPECT_EQ(trace, "deactivate;suspend;activate;");

  bool awake = false;
  int exitCode = -1;
  app.onKeepAwake = [&](bool on) { awake = on; };
  app.onExit = [&](int code) { exitCode = code; };
  app.setKeepAwake(true);
  app.exit(3);
  EXPECT_TRUE(awake);
  EXPECT_TRUE(app.keepAwake());
  EXPECT_EQ(exitCode, 3);
  EXPECT_TRUE(app.exitRequested());
}

}  // namespace
