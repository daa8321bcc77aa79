/*
 * Queues dialog requests and shows them as SDL message boxes from a one-shot between-frames hook,
 * so the answer arrives as an event after the requesting call has returned. showMultipleChoice
 * fills the queue and installs the hook; showPending removes the hook, takes the queue and
 * dispatches one answer per request. The shared service pointer lives in a function-local static
 * and is null until set.
 */
#include "runtime/device/Dialogs.h"

#include <SDL.h>

#include <utility>

#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"

namespace rt {

namespace {
std::shared_ptr<Dialogs>& current() {
  static std::shared_ptr<Dialogs> dialogs;
  return dialogs;
}
}  // namespace

Dialogs* Dialogs::instance() { return current().get(); }

void Dialogs::setInstance(std::shared_ptr<Dialogs> dialogs) { current() = std::move(dialogs); }

DesktopDialogs::~DesktopDialogs() {
  if (_hook >= 0) removeBetweenFramesHook(_hook);
}

void DesktopDialogs::showMultipleChoice(int id, std::string title, std::string message,
                                        std::vector<std::string> buttons) {
  _pending.push_back({id, std::move(title), std::move(message), std::move(buttons)});
  if (_hook < 0) _hook = addBetweenFramesHook([this](double) { showPending(); });
}

void DesktopDialogs::showPending() {
  // Keeps the service alive through the loop, since a listener may drop the last other reference
  // while requests remain.
  auto self = weak_from_this().lock();
  removeBetweenFramesHook(_hook);
  _hook = -1;
  // Queue and hook are reset before a listener runs, so a dialog requested from an answer gets a
  // new hook and leaves this loop's vector alone.
  auto requests = std::move(_pending);
  _pending.clear();
  for (const auto& r : requests) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < r.buttons.size(); ++i) {
      // The position serves as SDL's button id, so choosing the second label answers "1". The
      // label pointer borrows from the request, which outlives the box.
      buttons.push_back({0, static_cast<int>(i), r.buttons[i].c_str()});
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = SDL_GetKeyboardFocus();
    data.title = r.title.c_str();
    data.message = r.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
      // Answered as cancelled, so that a request waiting for the answer is not left half done.
      debugLog("ERROR: DIALOG " + std::to_string(r.id) + " cannot be shown: " + SDL_GetError());
      dispatchEvent(DialogEvent(DialogEvent::CANCELLED, r.id));
      continue;
    }
    // A box closed without a button leaves chosen at -1, which counts as a cancel.
    if (chosen >= 0 && chosen < static_cast<int>(r.buttons.size())) {
      dispatchEvent(DialogEvent(DialogEvent::CLOSED, r.id, std::to_string(chosen)));
    } else {
      dispatchEvent(DialogEvent(DialogEvent::CANCELLED, r.id));
    }
  }
}

}  // namespace rt
