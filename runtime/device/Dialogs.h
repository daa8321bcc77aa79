#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/device/DialogEvent.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

// A native dialog service: a multiple-choice dialog by id, title, message and button labels,
// answered later, between frames, by a DialogEvent on the service.
//
// instance() is null on a device without a dialog service (the default, and tests unless they
// install TestDialogs); the desktop program installs DesktopDialogs (Services.h).
class Dialogs : public EventDispatcher {
 public:
  virtual void showMultipleChoice(int id, std::string title, std::string message,
                                  std::vector<std::string> buttons) = 0;

  void setDefaultTheme(std::string theme) { _theme = std::move(theme); }
  const std::string& defaultTheme() const { return _theme; }

  static Dialogs* instance();
  static void setInstance(std::shared_ptr<Dialogs> dialogs);

 private:
  std::string _theme;
};

// Message boxes through SDL, on top of the window that has the focus. Each dialog is shown on
// the between-frames step after the request, one at a time, and answers at once; a dialog that
// cannot be shown at all gives an "ERROR: " debug line and the answer "cancelled", so nothing is
// decided for the user and nothing waits for an answer that never comes.
class DesktopDialogs : public Dialogs {
 public:
  ~DesktopDialogs() override;
  void showMultipleChoice(int id, std::string title, std::string message,
                          std::vector<std::string> buttons) override;

 private:
  struct Request {
    int id;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
  };
  void showPending();

  std::vector<Request> _pending;
  int _hook = -1;
};

}  // namespace rt
