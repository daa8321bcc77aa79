/*
 * Only fixes the screen number; the base class handles the press itself.
 */
#include "view/buttons/CreditsButton.h"

#include "params/ExternalScreen.h"

CreditsButton::CreditsButton(std::shared_ptr<const rt::Timeline> timeline)
    : ExternalScreenButton(std::move(timeline), ExternalScreen::CREDITS) {}

CreditsButton::~CreditsButton() = default;
