#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "runtime/device/Dialogs.h"

namespace rt {

// Dialogs for tests: records every dialog and answers from a script. Each scripted answer (a
// button index, or nothing for a cancel) answers the next dialog on the between-frames step
// after it is shown; with no script left the dialog stays open until answer() or cancel().
class TestDialogs : public Dialogs {
 public:
  struct Shown {
    int id;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
  };

  ~TestDialogs() override;
  void showMultipleChoice(int id, std::string title, std::string message,
                          std::vector<std::string> buttons) override;

  void script(std::optional<int> answer) { _script.push_back(answer); }
  const std::vector<Shown>& shown() const { return _shown; }
  // Dialogs shown and not answered yet, oldest first.
  const std::deque<int>& open() const { return _open; }
  // Answer the oldest open dialog now.
  void answer(int index);
  void cancel();

 private:
  void runScript();

  std::deque<std::optional<int>> _script;
  std::vector<Shown> _shown;
  std::deque<int> _open;
  std::deque<std::optional<int>> _due;  // scripted answers of open dialogs, in order
  int _hook = -1;
};

}  // namespace rt
