#pragma once

#include <memory>

#include "view/buttons/ExternalScreenButton.h"

// The navigation bar's credits button: a press asks the hub for the credits screen.
class CreditsButton : public ExternalScreenButton {
 public:
  explicit CreditsButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~CreditsButton() override;
};
