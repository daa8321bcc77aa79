/*
 * Checks that a dialog's answer arrives as a closed or cancelled event between frames, both from
 * the scripted dialogs used in tests and from the desktop ones when no display is available.
 * Showing a dialog only queues it; runBetweenFrames() is what delivers the outcome to the
 * listeners that Answers installs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/device/Dialogs.h"
#include "runtime/device/TestDialogs.h"
#include "runtime/events/Clock.h"

namespace {

struct Answers {
  std::vector<std::string> lines;
  // The listeners capture this object by pointer, so it must stay in place and outlive any event
  // the dialogs send.
  void listen(rt::Dialogs& dialogs) {
    dialogs.addEventListener(rt::DialogEvent::CLOSED, [this](rt::Event& e) {
      auto& d = *e.as<rt::DialogEvent>();
      lines.push_back("closed " + std::to_string(d.dialogId()) + " " + d.index());
    });
    dialogs.addEventListener(rt::DialogEvent::CANCELLED, [this](rt::Event& e) {
      lines.push_back("cancelled " + std::to_string(e.as<rt::DialogEvent>()->dialogId()));
    });
  }
};

TEST(TestDialogs, AnswersFromTheScriptBetweenFramesThenWaitsForTheTest) {
  auto dialogs = std::make_shared<rt::TestDialogs>();
  Answers answers;
  answers.listen(*dialogs);
  dialogs->setDefaultTheme("device:default");
  // Script entries are used up in order, one per dialog: the first closes with button 2, the
  // second (nullopt) cancels. The third dialog finds no entry left and stays open until answer(0),
  // which sends its event at once, without another runBetweenFrames().
  dialogs->script(2);
  dialogs->script(std::nullopt);
  dialogs->showMultipleChoice(0, "Rate Zorp and Nibbet", "If you liked Zorp and Nibbet, ",
                              {"Don't ask again", "Rate now", "Rate later"});
  EXPECT_TRUE(answers.lines.empty());  // never inside the call
  rt::runBetweenFrames();
  dialogs->showMultipleChoice(1, "Cancelling collected stars", "Are you sure?", {"Yes", "No"});
  rt::runBetweenFrames();
  dialogs->showMultipleChoice(1, "t", "m", {"Yes", "No"});
  rt::runBetweenFrames();
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"closed 0 2", "cancelled 1"}));
  ASSERT_EQ(dialogs->open().size(), 1u);
  dialogs->answer(0);
  EXPECT_EQ(answers.lines.back(), "closed 1 0");
  ASSERT_EQ(dialogs->shown().size(), 3u);
  EXPECT_EQ(dialogs->shown()[0].buttons[1], "Rate now");
  EXPECT_EQ(dialogs->defaultTheme(), "device:default");
}

TEST(DesktopDialogs, ADialogThatCannotBeShownGivesAnErrorLineAndIsCancelled) {
  // No display to show on: the message box cannot appear (and never blocks the test).
  const char* display = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  // The values are copied because the pointers from getenv() may no longer be valid once the
  // environment changes.
  const std::string savedDisplay = display ? display : "";
  const std::string savedWayland = wayland ? wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  auto dialogs = std::make_shared<rt::DesktopDialogs>();
  Answers answers;
  answers.listen(*dialogs);
  rt::ScopedLogCapture log;
  dialogs->showMultipleChoice(1, "Kasowanie gwiazdek", "Czy na pewno?", {"Tak", "Nie"});
  rt::runBetweenFrames();
  EXPECT_TRUE(log.contains("ERROR: DIALOG 1 cannot be shown")) << log.text();
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"cancelled 1"}));

  // The pointer is only tested for null here, so a variable that was unset before stays unset.
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

TEST(Dialogs, NoServiceUntilOneIsInstalled) {
  EXPECT_EQ(rt::Dialogs::instance(), nullptr);
  auto dialogs = std::make_shared<rt::TestDialogs>();
  rt::Dialogs::setInstance(dialogs);
  EXPECT_EQ(rt::Dialogs::instance(), dialogs.get());
  rt::Dialogs::setInstance(nullptr);
}

}  // namespace
