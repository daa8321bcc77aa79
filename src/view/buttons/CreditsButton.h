#pragma once

#include <memory>
#include <optional>

#include "runtime/display/Point.h"
#include "view/buttons/CoreTapButton.h"

// The navigation bar's credits button: a press asks the hub for the credits screen, whatever the
// bar's blocking says. The bar slides it between a hidden (`start`) and a shown (`end`) place,
// both whole design pixels.
class CreditsButton : public CoreTapButton {
 public:
  explicit CreditsButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CreditsButton() override;

  rt::Point start;
  rt::Point end;
  // Unset until show is first set; then `end` while shown and `start` while hidden.
  std::optional<rt::Point> tweenTo;

  bool show() const { return _show; }
  void setShow(bool value);

  void startPosition(double x, double y, bool moveTo = true);
  void endPosition(double x, double y);

 private:
  void onPress();

  bool _show = true;
};
