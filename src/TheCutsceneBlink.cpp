/*
 * Sets up a clip whose own frame script removes it, and supplies a drawn timeline when the caller
 * passes none.
 */
#include "TheCutsceneBlink.h"

#include <algorithm>

#include "runtime/display/Shape.h"

TheCutsceneBlink::TheCutsceneBlink(std::shared_ptr<const rt::Timeline> timeline)
    : CutsceneBlink(timeline ? std::move(timeline) : placeholderTimeline()) {
  // The earlier frame wins: a 12-frame timeline removes the blink at frame 12, since it has no
  // frame 20 to carry the script.
  addFrameScript(std::min(REMOVE_FRAME, totalFrames()), [this](rt::MovieClip&) { remove(); });
}

TheCutsceneBlink::~TheCutsceneBlink() = default;

std::shared_ptr<const rt::Timeline> TheCutsceneBlink::placeholderTimeline() {
  // Built on the first call and shared by every later one, so it must not be changed after that.
  static const std::shared_ptr<const rt::Timeline> timeline = [] {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = REMOVE_FRAME;
    rt::ChildPlacement ring;
    ring.name = "ring";
    ring.lastFrame = REMOVE_FRAME;
    ring.factory = [] {
      auto s = std::make_shared<rt::Shape>();
      s->graphics().beginFill(0xFFFFFF, 0.8);
      s->graphics().drawCircle(0, 0, 20);
      s->graphics().endFill();
      return s;
    };
    rt::Keyframe first;
    first.frame = 1;
    first.scaleX = first.scaleY = 0.3;
    first.tween = true;
    rt::Keyframe last;
    last.frame = REMOVE_FRAME;
    last.scaleX = last.scaleY = 1.6;
    last.alpha = 0;
    ring.keyframes = {first, last};
    t->children.push_back(ring);
    return std::shared_ptr<const rt::Timeline>(t);
  }();
  return timeline;
}
