#pragma once

#include <memory>

#include "control/device/DialogTexts.h"
#include "runtime/device/DialogEvent.h"
#include "runtime/events/EventDispatcher.h"

// The rate question (dialog 0) of the mobile application class: its texts in the current
// language, when it is asked, and what its answers do. The answer is kept in the local store
// SO_URI + "/params" under "neverRateAgain" ("1" or "0").
class RateQuestion {
 public:
  static constexpr const char* STORE_KEY = "neverRateAgain";

  RateQuestion();
  ~RateQuestion();
  RateQuestion(const RateQuestion&) = delete;
  RateQuestion& operator=(const RateQuestion&) = delete;

  // Gives the dialog service (when the device has one) the default theme and listens for its
  // answers; sets the texts for the current language.
  void init();
  // The texts for the current language; run again on every "langChanged".
  void setTexts();
  const DialogTexts::Rate& texts() const { return _texts; }

  // "rateApp": dialog 0, unless the reader said never to ask again.
  void rateApp();
  // "rateAppDirect": the command "rateRedirect" (the parental gate, then the review page).
  void rateAppDirect();

  // The start-up read of the stored answer into neverRateAgain of GameModel. A store that cannot
  // be read now (held by another process) is read again between frames, as long as the
  // application's rate question lives.
  static void readStoredAnswer();
  // neverRateAgain of GameModel into the store, flushed at once; tried again between frames
  // when the store cannot take it now.
  static void writeAnswer();

 private:
  void onClosed(rt::DialogEvent& event);
  void onCancelled(rt::DialogEvent& event);
  void never();

  DialogTexts::Rate _texts;
  std::weak_ptr<rt::EventDispatcher> _dialogs;
};
