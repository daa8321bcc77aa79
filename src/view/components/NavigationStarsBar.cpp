/*
 * Shows the StarsParam count on the bar's slot clips: init() puts the slots on still frames,
 * found() plays only the slot that the latest find fills.
 */
#include "view/components/NavigationStarsBar.h"

#include <string>

#include "params/StarsParam.h"

NavigationStarsBar::NavigationStarsBar(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(std::move(timeline)) {}

NavigationStarsBar::~NavigationStarsBar() = default;

std::shared_ptr<rt::MovieClip> NavigationStarsBar::slot(int i) const {
  return getChild<rt::MovieClip>("s" + std::to_string(i));
}

void NavigationStarsBar::init() {
  const int count = StarsParam::starsFound();
  for (int i = 0; i < SLOTS; ++i) {
    auto s = slot(i);
    if (!s) continue;
    if (i < count && s->frameOfLabel("found") != 0) {
      s->gotoAndStop("found");
    } else {
      s->gotoAndStop(1);
    }
  }
}

void NavigationStarsBar::found() {
  // The count already includes the new find: 3 animates slot 2, while 0 gives -1 and is skipped.
  const int i = StarsParam::starsFound() - 1;
  if (i < 0 || i >= SLOTS) return;
  if (auto s = slot(i)) s->gotoAndPlay(2);
}
