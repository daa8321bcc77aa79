#pragma once

#include <memory>

#include "view/ScreenCore.h"

namespace rt {
class MovieClip;
}
class ClickAndHold;

// The tractor beam page: while the UFO or the creature below it is held, the beam shines
// between them, both hold animations run and a humming loop plays; letting go ends it all.
// While the UFO is held the creature takes no presses; while the creature is held the UFO does.
class S13 : public ScreenCore {
 public:
  static constexpr int CREATURE_ID = 1;
  static constexpr int UFO_ID = 2;
  static constexpr const char* LOOP_SOUND = "m13_ufo_loop";
  static constexpr const char* LOOP_GROUP = "m13";

  explicit S13(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S13() override;

  void dispose() override;

  std::shared_ptr<rt::MovieClip> beam() const { return _beam; }
  std::shared_ptr<ClickAndHold> ufo() const { return _ufo; }
  std::shared_ptr<ClickAndHold> creature() const { return _creature; }

 private:
  void holdBegins(ClickAndHold& held);
  // `held` is null for the page's own first call.
  void holdEnds(ClickAndHold* held);
  void lockCreature(bool locked);

  std::shared_ptr<rt::MovieClip> _beam;
  std::shared_ptr<ClickAndHold> _ufo;
  std::shared_ptr<ClickAndHold> _creature;
};
