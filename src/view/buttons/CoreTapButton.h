#pragma once

#include <functional>
#include <memory>
#include <string>

#include "view/buttons/CoreButton.h"

// A button that turns presses and releases into two callbacks and a bubbling button event
// ("down" or "up"). A release counts wherever the press began.
class CoreTapButton : public CoreButton {
 public:
  using Callback = std::function<void(CoreTapButton&)>;

  explicit CoreTapButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CoreTapButton() override;

  Callback onTapFunction;
  Callback onUpFunction;

  bool enabled() const { return _enabled; }
  // Installs (true) or removes (false) the press and release listeners at once.
  void setEnabled(bool value);

  // Listeners off, sounds halted, callbacks dropped, labels dropped.
  virtual void dispose();

 protected:
  void addEvents();
  void removeEvents();
  void onAddedToStage(rt::Event& event) override;
  void onRemovedFromStage(rt::Event& event) override;
  virtual void onTap(rt::Event& event);
  virtual void onUp(rt::Event& event);

  bool _enabled = true;

 private:
  // Propagation decision, enabled test, callback, then the button event.
  void handle(rt::Event& event, const Callback& callback, const char* id);

  // The pointer event names the listeners were installed under (the input mode may change).
  std::string _downType;
  std::string _upType;
};
