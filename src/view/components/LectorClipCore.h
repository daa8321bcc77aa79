#pragma once

#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tween.h"

class CoreTapButton;
class TwoFrameButton;

// The narration text panel: one frame per narration and language, each with a background
// (child 0), the text (child 1), the speech bubble "dymek_mc" and the expand button
// "expand_btn". The text slides away to the left, leaving a 30-unit strip of the background
// and the expand button that brings it back; a press elsewhere on the panel reads the text
// again.
class LectorClipCore : public rt::MovieClip {
 public:
  static constexpr double SLIDE_SECONDS = 0.5;
  static constexpr double SLIDE_OVERSHOOT = 0.75;
  // What stays of the background when the text has slid away.
  static constexpr double STRIP = 30;

  explicit LectorClipCore(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~LectorClipCore() override;

  // The narration that a press replays.
  std::string currentLectorName;
  // 0: the text is shown; 1: it has slid away.
  double position = 0;

  // Shows the frame with the label; an unknown label changes nothing.
  void moveToFrame(const std::string& label);
  // The speech bubble moves (true) or rests on its frame 1 (false).
  void setPlaying(bool value);
  // Slide the text away (hide) or back (show); the argument changes nothing.
  void hide(bool animate = true);
  void show(bool animate = true);
  void dispose();

  // Lays background, text and expand button out for the current position.
  void layout();
  double slideDistance() const { return _slideDistance; }
  bool sliding() const { return _slide && !_slide->ended(); }
  std::shared_ptr<TwoFrameButton> expandButton() const;
  std::shared_ptr<rt::MovieClip> speechBubble() const;

 private:
  // Wires a newly placed expand button: its press stays with it and runs expandPressed.
  void bindExpandButton();
  void onPress(rt::Event& event);
  void expandPressed(CoreTapButton& button);
  void slide(double to, unsigned int state);
  // Puts background, text and button back at their start places.
  void resetLayout();

  std::shared_ptr<rt::DisplayObject> _background;
  std::shared_ptr<rt::DisplayObject> _text;
  std::weak_ptr<TwoFrameButton> _boundButton;
  double _backgroundX = 0;
  double _backgroundWidth = 0;
  double _textX = 0;
  double _buttonX = 0;
  double _slideDistance = 0;
  rt::Tween::Ptr _slide;
  // The pointer event the press listener was installed under (the input mode may change).
  std::string _pressType;
};
