#pragma once

#include <memory>
#include <string>

#include "view/CoreView.h"

namespace rt {
class MovieClip;
}
class RateQuestion;

// What a phone or tablet adds to the view: stage settings, landscape only, native dialogs and
// the rate question, sleep and wake (the suspension goes to the page turns' machine).
class ZorpAndNibbetMobile : public CoreView {
 public:
  ZorpAndNibbetMobile();
  ~ZorpAndNibbetMobile() override;

  // The rate question with its texts in the current language.
  RateQuestion& rateQuestion() { return *_rate; }

 protected:
  void construct() override;
  void init() override;
  void onIntroComplete(rt::Event& event) override;
  virtual void onSuspend(rt::Event& event);
  void setRateTexts() override;
  void onRateApp(rt::Event& event) override;
  void onRateAppDirect(rt::Event& event) override;

 private:
  std::unique_ptr<RateQuestion> _rate;
  std::shared_ptr<rt::MovieClip> _fpsEqualizer;
};
