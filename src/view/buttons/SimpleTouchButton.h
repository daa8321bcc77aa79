#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "runtime/display/Point.h"
#include "view/buttons/CoreTapButton.h"

// A tap button with a skin and two places, hidden (`start`) and shown (`end`), between which its
// owner slides it. Only an active button takes presses; it shows at opacity 1, an inactive one
// at 0.3. Positions are whole design pixels.
class SimpleTouchButton : public CoreTapButton {
 public:
  using SkinClass = std::function<std::shared_ptr<rt::DisplayObject>()>;

  explicit SimpleTouchButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~SimpleTouchButton() override;

  rt::Point start;
  rt::Point end;
  // Where the owner slides the button: `end` while shown, `start` while hidden.
  std::optional<rt::Point> tweenTo;

  bool show() const { return _show; }
  void setShow(bool value);

  // Replaces the skin by a new instance of the class.
  void setSkinClass(const SkinClass& skinClass);
  const std::shared_ptr<rt::DisplayObject>& skinClip() const { return skin; }

  void setActive(bool value) override;
  bool isActive() const { return _active; }

  void startPosition(double x, double y, bool moveTo = true);
  void endPosition(double x, double y);

 protected:
  void onAddedToStage(rt::Event& event) override;
  void onRemovedFromStage(rt::Event& event) override;

  std::shared_ptr<rt::DisplayObject> skin;
  bool _show = true;
  bool _active = false;
};
