#pragma once

#include <memory>

#include "view/buttons/CoreTapButton.h"

// The key hidden on the sea floor. It takes presses only while the key has not been found;
// afterwards it stays hidden on every visit. Its press reaches the page as the button's bubbling
// "down" event.
class S08_KluczButton : public CoreTapButton {
 public:
  explicit S08_KluczButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S08_KluczButton() override;

 protected:
  void onAddedToStage(rt::Event& event) override;
};
