#pragma once

#include <memory>
#include <string>
#include <vector>

#include "view/ScreenCore.h"

namespace rt {
class DisplayObjectContainer;
class MouseEvent;
class MovieClip;
class Stage;
}  // namespace rt
class CoreTapButton;
class TwoFrameButton;

// The cellar: give the bone to the barking dog, light the candle with the matches and switch on
// the bulb on the stairs. Bone and matches are dragged out of the items panel onto their targets.
// With all three done a spider comes down on its thread, and its button turns the water tap on;
// until then the tap makes the dog and the worm act out what is still to do. Nothing of it is
// kept between visits.
class S11 : public ScreenCore {
 public:
  static constexpr int BONE_ID = 1;
  static constexpr int MATCHES_ID = 2;
  static constexpr double CONSUME_SECONDS = 0.25;
  static constexpr double CONSUME_SCALE = 0.1;
  static constexpr double CONSUME_ROTATION = 180;
  static constexpr double HELD_BONE_FADE_SECONDS = 0.5;
  static inline const std::string SOUND_GROUP = "m11";
  static inline const std::string BONE_SOUND = "m11_daje_kosc_psu";
  static inline const std::string MATCHES_SOUND = "m11_uzywam_zapalek_na_swiecy";

  explicit S11(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S11() override;

  void start() override;
  void dispose() override;

  // The planes the page reaches into.
  std::shared_ptr<rt::DisplayObjectContainer> plan_przedmioty;
  std::shared_ptr<rt::DisplayObjectContainer> plan_sciana;
  std::shared_ptr<rt::DisplayObjectContainer> plan_schody;

  bool boneGiven() const { return _boneGiven; }
  bool candleLit() const { return _candleLit; }
  bool bulbOn() const { return _bulbOn; }
  bool spiderShown() const { return _spiderShown; }
  bool tapOn() const { return _tapOn; }

 private:
  void startDrag(CoreTapButton& item);
  void onDragMove(rt::MouseEvent& event);
  void onDragRelease(rt::MouseEvent& event);
  void drop();
  void followPointer();
  void stopFollowing();
  void returnItem(const std::shared_ptr<CoreTapButton>& item);
  void consume(const std::shared_ptr<CoreTapButton>& item);
  void finishConsuming(std::shared_ptr<CoreTapButton> item);
  void fadeHeldBone();
  void onCandleLit();
  void onBulbPressed(CoreTapButton& bulb);
  void checkPuzzle();
  void armSpiderButton();
  void onSpiderButtonPressed(CoreTapButton& button);
  void onTapPressed(CoreTapButton& tap);
  void actOut(rt::MovieClip& holder);
  void dropCallbacks();

  std::shared_ptr<CoreTapButton> _bone;
  std::shared_ptr<CoreTapButton> _matches;
  std::shared_ptr<rt::MovieClip> _dog;
  std::shared_ptr<rt::MovieClip> _worm;
  std::shared_ptr<rt::MovieClip> _tap;
  std::shared_ptr<rt::MovieClip> _spider;
  std::shared_ptr<rt::MovieClip> _candle;
  std::shared_ptr<rt::DisplayObject> _heldBone;
  std::shared_ptr<TwoFrameButton> _bulb;
  std::shared_ptr<CoreTapButton> _tapButton;
  std::shared_ptr<TwoFrameButton> _spiderButton;

  std::shared_ptr<CoreTapButton> _held;
  // Items shrinking away; two drops can come within one shrink.
  std::vector<std::shared_ptr<CoreTapButton>> _consuming;
  std::weak_ptr<rt::Stage> _dragStage;

  bool _boneGiven = false;
  bool _matchesUsed = false;
  bool _candleLit = false;
  bool _bulbOn = false;
  bool _spiderShown = false;
  bool _tapOn = false;
};
