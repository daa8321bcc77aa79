// A real SDL message box on an X server of its own, answered by xdotool clicks.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "runtime/device/Dialogs.h"
#include "runtime/events/Clock.h"
#include "tests/support/TestTools.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Xvfb on a display it picks itself (and reports through a pipe); DISPLAY points at it while it
// lives.
class OwnXServer {
 public:
  OwnXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen =
        std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      dup2(fds[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (pid < 0) return;
    if (number.empty()) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    _pid = pid;
    const char* old = getenv("DISPLAY");
    if (old) _savedDisplay = old;
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~OwnXServer() {
    if (_pid < 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    if (_savedDisplay.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", _savedDisplay.c_str(), 1);
    }
  }
  bool running() const { return _pid > 0; }

 private:
  pid_t _pid = -1;
  std::string _savedDisplay;
};

bool installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(DesktopDialogsXvfb, ButtonClickedIsTheAnswerInLeftToRightOrder) {
  BOOK_REQUIRE_TOOL(installed("Xvfb") && installed("xdotool"), "Xvfb or xdotool missing");
  OwnXServer x;
  ASSERT_TRUE(x.running());
  setenv("SDL_VIDEODRIVER", "x11", 1);

  // The box runs in a child process, so that a click that never lands fails the test instead
  // of leaving it waiting in the box for good.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    auto dialogs = std::make_shared<rt::DesktopDialogs>();
    std::string answers;
    dialogs->addEventListener(rt::DialogEvent::CLOSED, [&](rt::Event& e) {
      auto& d = *e.as<rt::DialogEvent>();
      answers += std::to_string(d.dialogId()) + ":" + d.index() + ";";
    });
    dialogs->addEventListener(rt::DialogEvent::CANCELLED,
                              [&](rt::Event&) { answers += "cancelled;"; });
    dialogs->showMultipleChoice(1, "Cancelling collected stars",
                                "Are you sure you want to cancel all the stars you collected?",
                                {"Yes", "No"});
    rt::runBetweenFrames();  // shows the box and waits for its answer
    if (write(fds[1], answers.data(), answers.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);

  // The box is centred across and a third down, its buttons in a row at its foot. Clicks walk
  // down just right of the middle, where the second button of two sits, until one lands;
  // clicks beside the buttons do nothing.
  // The walk is repeated (for up to 30 s) in case the box came up late on a busy machine.
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    for (int y = kScreenHeight / 3; y < kScreenHeight * 2 / 3 && !ended; y += 6) {
      for (int dx : {30, 45}) {
        const std::string command = "xdotool mousemove " + std::to_string(kScreenWidth / 2 + dx) +
                                    " " + std::to_string(y) + " click 1 >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        if (waitpid(child, nullptr, WNOHANG) == child) {
          ended = true;
          break;
        }
      }
    }
  }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  std::string answers;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    answers.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_TRUE(ended) << "no click reached a button";
  EXPECT_EQ(answers, "1:1;");
}

}  // namespace
