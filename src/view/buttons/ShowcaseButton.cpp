/*
 * Only hands the showcase screen number to the base, whose press handler sends it on.
 */
#include "view/buttons/ShowcaseButton.h"

#include "params/ExternalScreen.h"

ShowcaseButton::ShowcaseButton(std::shared_ptr<const rt::Timeline> timeline)
    : ExternalScreenButton(std::move(timeline), ExternalScreen::SHOWCASE) {}

ShowcaseButton::~ShowcaseButton() = default;
