#pragma once

#include <memory>
#include <optional>

#include "runtime/display/Point.h"
#include "view/buttons/CoreTapButton.h"

// A navigation bar button that opens an overlay screen: a press asks the hub for the screen,
// whatever the bar's blocking says. The bar slides it between a hidden (`start`) and a shown
// (`end`) place, both whole design pixels.
class ExternalScreenButton : public CoreTapButton {
 public:
  ~ExternalScreenButton() override;

  rt::Point start;
  rt::Point end;
  // Unset until show is first set; then `end` while shown and `start` while hidden.
  std::optional<rt::Point> tweenTo;

  bool show() const { return _show; }
  void setShow(bool value);

  void startPosition(double x, double y, bool moveTo = true);
  void endPosition(double x, double y);

  // ExternalScreen::CREDITS or SHOWCASE.
  int screenID() const { return _screenID; }

 protected:
  ExternalScreenButton(std::shared_ptr<const rt::Timeline> timeline, int screenID);

 private:
  void onPress();

  bool _show = true;
  int _screenID;
};
