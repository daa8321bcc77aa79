#pragma once

#include <memory>

#include "runtime/tween/Tween.h"
#include "utils/MaybeOwned.h"
#include "view/ScreenCore.h"

namespace rt {
class DisplayObjectContainer;
class Stage;
}  // namespace rt

class CoreTapButton;

// The beach by the pier: the key found on the sea floor waits in the key panel, and dragged onto
// the treasure chest it opens the chest, which holds the page's star 0.
class S06 : public ScreenCore {
 public:
  static constexpr const char* HOME_PROPERTY = "start";
  static constexpr double KEY_SHRINK_SECONDS = 0.25;
  static constexpr double PANEL_SLIDE_SECONDS = 0.5;

  explicit S06(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S06() override;

  void start() override;
  void dispose() override;

  std::shared_ptr<rt::DisplayObjectContainer> plan_klucz;
  std::shared_ptr<rt::DisplayObjectContainer> plan_pomost;
  // The key in the panel and the chest on the pier.
  std::shared_ptr<CoreTapButton> klucz;
  std::shared_ptr<rt::MovieClip> skrzynia;

  bool dragging() const { return _dragStage.given() != nullptr; }

 private:
  void startDrag();
  void drop();
  void follow();
  void onStageMove(rt::Event& event);
  void onStageUp(rt::Event& event);
  void stopListeningOnStage();
  void consumeKey();
  void keyGone();
  void placeKeyPanel();

  MaybeOwned<rt::Stage> _dragStage;
  rt::Tween::Ptr _keyTween;
  rt::Tween::Ptr _panelTween;
};
