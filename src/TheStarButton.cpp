/*
 * Attaches two frame scripts: one sends the idle frames back to 1, the other removes the star
 * after its disappearing animation.
 */
#include "TheStarButton.h"

TheStarButton::TheStarButton(std::shared_ptr<const rt::Timeline> timeline)
    : StarButton(std::move(timeline)) {
  addFrameScript(IDLE_LAST_FRAME, [](rt::MovieClip& clip) { clip.gotoAndPlay(1); });
  addFrameScript(REMOVED_FRAME,
                 [](rt::MovieClip& clip) { static_cast<TheStarButton&>(clip).remove(); });
}

TheStarButton::~TheStarButton() = default;
