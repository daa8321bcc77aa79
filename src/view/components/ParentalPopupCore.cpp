#include "view/components/ParentalPopupCore.h"

#include <string>
#include <vector>

#include "runtime/events/Random.h"
#include "utils/vantel/ArrayUtils.h"
#include "view/buttons/CoreTapButton.h"

ParentalPopupCore::ParentalPopupCore(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(std::move(timeline)) {
  // The panel itself takes no press, so that a press on an answer's number falls through to the
  // button under it; a press on the bare panel reaches the stage, where it counts as inside.
  setMouseEnabled(false);
  _task = getChild<rt::TextField>("task_txt");
  if (_task) _task->setMouseEnabled(false);
  for (int i = 0; i < ANSWERS; ++i) {
    const std::string n = std::to_string(i + 1);
    _answerTexts[i] = getChild<rt::TextField>("a" + n + "_txt");
    if (_answerTexts[i]) _answerTexts[i]->setMouseEnabled(false);
    _answers[i] = getChild<CoreTapButton>("a" + n + "_btn");
    if (_answers[i]) {
      _answers[i]->id = i + 1;
      // The gate outlives its buttons' presses: the press's route keeps it alive.
      _answers[i]->onTapFunction = [this](CoreTapButton& b) { onAnswer(b.id); };
    }
  }
  _close = getChild<CoreTapButton>("close_btn");
  if (_close) _close->onTapFunction = [this](CoreTapButton&) { onClose(); };
}

ParentalPopupCore::~ParentalPopupCore() {
  // The buttons may outlive the gate in someone else's hands; their callbacks point here.
  for (auto& b : _answers) {
    if (b) b->onTapFunction = nullptr;
  }
  if (_close) _close->onTapFunction = nullptr;
}

void ParentalPopupCore::init(Callback onGood, Callback onFail, Callback onClose) {
  _onGood = std::move(onGood);
  _onFail = std::move(onFail);
  _onClose = std::move(onClose);
  makeTask();
}

void ParentalPopupCore::makeTask() {
  const int a = static_cast<int>(1 + rt::random() * 10);
  const int b = static_cast<int>(1 + rt::random() * 10);
  _sum = a + b;
  if (_task) _task->setText(std::to_string(a) + " + " + std::to_string(b) + " = ? ");
  // Slot 1 never holds the sum, so a child pressing the first button always fails.
  _answerSlot = static_cast<int>(2 + rt::random() * 5);
  std::vector<int> candidates = ArrayUtils::numberArray(1, _sum > 10 ? 20 : 10);
  std::vector<int> shuffled = ArrayUtils::randomizeArray(candidates);
  ArrayUtils::removeValueFromArray(shuffled, _sum);
  for (int k = 1; k <= ANSWERS; ++k) {
    auto& text = _answerTexts[k - 1];
    if (!text) continue;
    text->setText(std::to_string(k == _answerSlot ? _sum : shuffled[k - 1]));
  }
}

void ParentalPopupCore::onAnswer(int id) {
  if (_done) return;
  _done = true;
  // Taken first: the functions may dispose this gate.
  Callback fn = id == _answerSlot ? _onGood : _onFail;
  if (fn) fn();
  release();
}

void ParentalPopupCore::onClose() {
  if (_done) return;
  _done = true;
  if (Callback fn = _onClose) fn();
}

void ParentalPopupCore::dispose() { release(); }

void ParentalPopupCore::release() {
  _done = true;
  _onGood = nullptr;
  _onFail = nullptr;
  _onClose = nullptr;
  if (_disposed) return;
  _disposed = true;
  for (auto& b : _answers) {
    if (b) b->dispose();
  }
}
