#pragma once

#include <memory>
#include <string>

#include "view/CoreView.h"

namespace rt {
class MovieClip;
}
class SuspendVO;

// What a phone or tablet adds to the view: stage settings, landscape only, native dialogs and
// the rate question, sleep and wake.
class ZorpAndNibbetMobile : public CoreView {
 public:
  ZorpAndNibbetMobile() = default;
  ~ZorpAndNibbetMobile() override;

  // The rate question's texts for the current language.
  std::string rateTitle, rateMessage, rateNow, rateLater, rateNever;

  const std::shared_ptr<SuspendVO>& suspendVO() const { return _suspend; }
  const std::shared_ptr<rt::MovieClip>& fpsEqualizer() const { return _fpsEqualizer; }

 protected:
  void construct() override;
  void init() override;
  void onIntroComplete(rt::Event& event) override;
  void onActivate(rt::Event& event) override;
  virtual void onSuspend(rt::Event& event);

 private:
  std::shared_ptr<SuspendVO> _suspend;
  std::shared_ptr<rt::MovieClip> _fpsEqualizer;
};
