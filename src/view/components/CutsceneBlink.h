#pragma once

#include <functional>
#include <memory>

#include "runtime/display/MovieClip.h"

// The short blink a tap leaves on the cut-scene picture. It waits stopped and blind to the
// pointer until started; its timeline calls remove() at its end.
class CutsceneBlink : public rt::MovieClip {
 public:
  using OnRemove = std::function<void(CutsceneBlink&)>;

  explicit CutsceneBlink(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CutsceneBlink() override;

  void start(OnRemove onRemove);

 protected:
  // Hands the blink to the callback once.
  void remove();

 private:
  OnRemove _onRemove;
};
