#pragma once

#include <array>
#include <functional>
#include <memory>

#include "interfaces/IDisposable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

class CoreTapButton;

// The parental gate: the sum of two numbers from 1 to 10 and six answers, of which only the
// right one runs the right-answer function. The symbol's timeline supplies the answer buttons
// "a1_btn" to "a6_btn", the close button "close_btn", the answer texts "a1_txt" to "a6_txt" and
// the task text "task_txt".
class ParentalPopupCore : public rt::MovieClip, public IDisposable {
 public:
  using Callback = std::function<void()>;

  static constexpr int ANSWERS = 6;

  explicit ParentalPopupCore(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~ParentalPopupCore() override;

  // Keeps the functions and makes a new task.
  void init(Callback onGood, Callback onFail, Callback onClose);
  // Disposes the answer buttons and forgets the functions; the close button stays as it is.
  void dispose() override;

  // The number (1 to 6) of the button that carries the sum.
  int answerSlot() const { return _answerSlot; }
  int sum() const { return _sum; }

 private:
  void makeTask();
  void onAnswer(int id);
  void onClose();
  // What dispose() does; also the gate's own disposal after an answer.
  void release();

  std::array<std::shared_ptr<CoreTapButton>, ANSWERS> _answers;
  std::array<std::shared_ptr<rt::TextField>, ANSWERS> _answerTexts;
  std::shared_ptr<CoreTapButton> _close;
  std::shared_ptr<rt::TextField> _task;
  Callback _onGood;
  Callback _onFail;
  Callback _onClose;
  int _answerSlot = 2;
  int _sum = 0;
  // Set by the first answer or close: later presses, also during the slide-out, count for nothing.
  bool _done = false;
  bool _disposed = false;
};
