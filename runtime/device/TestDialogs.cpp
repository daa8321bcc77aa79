/*
 * Records dialogs and answers the oldest open one first, from a script or by direct calls.
 * showMultipleChoice moves one scripted answer to _due, and a one-shot hook has runScript pass it
 * to answer() or cancel().
 */
#include "runtime/device/TestDialogs.h"

#include <utility>

#include "runtime/events/Clock.h"

namespace rt {

TestDialogs::~TestDialogs() {
  if (_hook >= 0) removeBetweenFramesHook(_hook);
}

void TestDialogs::showMultipleChoice(int id, std::string title, std::string message,
                                     std::vector<std::string> buttons) {
  _shown.push_back({id, std::move(title), std::move(message), std::move(buttons)});
  _open.push_back(id);
  if (_script.empty()) return;
  _due.push_back(_script.front());
  _script.pop_front();
  if (_hook < 0) _hook = addBetweenFramesHook([this](double) { runScript(); });
}

void TestDialogs::runScript() {
  // Holds the object while listeners run, as they may release it.
  auto self = weak_from_this().lock();
  removeBetweenFramesHook(_hook);
  _hook = -1;
  auto due = std::move(_due);
  _due.clear();
  for (const auto& a : due) {
    if (a) {
      answer(*a);
    } else {
      cancel();
    }
  }
}

void TestDialogs::answer(int index) {
  if (_open.empty()) return;
  const int id = _open.front();
  // The id leaves the queue before the dispatch, so a listener finds open() up to date and may
  // answer the next dialog itself.
  _open.pop_front();
  dispatchEvent(DialogEvent(DialogEvent::CLOSED, id, std::to_string(index)));
}

void TestDialogs::cancel() {
  if (_open.empty()) return;
  const int id = _open.front();
  _open.pop_front();
  dispatchEvent(DialogEvent(DialogEvent::CANCELLED, id));
}

}  // namespace rt
