/*
 * A clip that waits stopped until start() stores a callback and plays it; remove() then hands the
 * clip to that callback.
 */
#include "view/components/CutsceneBlink.h"

CutsceneBlink::CutsceneBlink(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(timeline ? std::move(timeline) : std::make_shared<rt::Timeline>()) {
  stop();
  setMouseEnabled(false);
  setMouseChildren(false);
}

CutsceneBlink::~CutsceneBlink() = default;

void CutsceneBlink::start(OnRemove onRemove) {
  _onRemove = std::move(onRemove);
  play();
}

void CutsceneBlink::remove() {
  // Moved out first, so a nested remove() finds nothing to call.
  OnRemove fn = std::move(_onRemove);
  _onRemove = nullptr;
  if (fn) fn(*this);
}
