#pragma once

#include <memory>

#include "view/buttons/ExternalScreenButton.h"

// The navigation bar's showcase button: a press asks the hub for the showcase screen.
class ShowcaseButton : public ExternalScreenButton {
 public:
  explicit ShowcaseButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~ShowcaseButton() override;
};
