#pragma once

#include <array>
#include <functional>
#include <memory>

#include "interfaces/IFrameUpdatable.h"
#include "utils/MaybeOwned.h"
#include "view/ScreenCore.h"

namespace rt {
class DisplayObjectContainer;
class Timer;
}  // namespace rt

class CoreTapButton;
class S08_Bubble;

// The sea floor: bubbles rise through the layer "plan_banki", one of them may carry the page's
// star 0, and a key hidden on the page drops into the key panel when pressed (page 6 uses it).
class S08 : public ScreenCore, public IFrameUpdatable {
 public:
  static constexpr double NEW_BUBBLE_TIME = 1250;
  static constexpr double BUBBLE_ACCELERATION_Y = 0.01;
  static constexpr int MAX_BUBBLES = 4;
  static constexpr const char* BUBBLE_CLASS = "s08_btn_banki";
  static constexpr double KEY_DROP_SECONDS = 0.5;

  // Makes a bubble (the package's bubble symbol); the class registration sets it. Without it,
  // or when it makes something else, a bare bubble is used.
  using BubbleClass = std::function<std::shared_ptr<rt::DisplayObject>()>;
  static inline BubbleClass bubbleClass;

  explicit S08(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S08() override;

  void start() override;
  void dispose() override;
  void frameUpdate() override;

  std::shared_ptr<rt::DisplayObjectContainer> plan_banki;
  std::shared_ptr<rt::DisplayObjectContainer> plan_klucz;

  const std::array<std::shared_ptr<S08_Bubble>, MAX_BUBBLES>& bubbles() const { return _bubbles; }
  // On while a bubble carries star 0.
  bool starInBubble() const { return _starInBubble; }

 private:
  void spawn();
  void restartTimer();
  void endBubble(S08_Bubble& bubble);
  void onBubblePressed(CoreTapButton& button);
  void onButtonClicked(rt::Event& event);
  void stopListeningForButtons();
  void placeKeyPanel();
  static bool starFound();
  double frameRateFactor() const;

  std::array<std::shared_ptr<S08_Bubble>, MAX_BUBBLES> _bubbles;
  bool _starInBubble = false;
  std::unique_ptr<rt::Timer> _timer;
  bool _ticking = false;
  // The key picture in the panel.
  std::shared_ptr<rt::DisplayObject> _panelKey;
  MaybeOwned<rt::DisplayObjectContainer> _buttonsParent;
};
