/*
 * Fills a placeholder with the content the page controller supplies for its instance name, and
 * lets go of it on removal. The two stage listeners replace each other, so one of them is set at a
 * time and arrivals alternate with departures. attach() is tried at construction and again on
 * arrival if there is no content yet.
 */
#include "view/ExternalClip.h"

#include <string>

#include "control/ExternalClipController.h"
#include "interfaces/IScreenController.h"
#include "runtime/base/Log.h"
#include "runtime/display/MovieClip.h"

ExternalClip::ExternalClip() {
  clearMarker();
  setMouseEnabled(false);
  setMouseChildren(false);
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &ExternalClip::onAddedToStage);
  attach();
}

ExternalClip::~ExternalClip() = default;

void ExternalClip::clearMarker() {
  // Runs backwards because a removal shifts the indices after it.
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto c = getChildAt(i);
    if (c != _chld) removeChildAt(i);
  }
}

void ExternalClip::attach() {
  // A placed placeholder knows its instance name from construction on; one made by code and
  // never named asks nothing.
  IScreenController* controller = ExternalClipController::getInstance().screenController;
  if (!controller || name().empty()) return;
  const std::size_t prefix = std::char_traits<char>::length(PREFIX);
  // "ex_boat" asks for "boat". The prefix is cut by length without being compared, and a name of
  // three characters or fewer asks for an empty one.
  const std::string assetName = name().size() > prefix ? name().substr(prefix) : std::string();
  auto content = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
      controller->getExternalContent(assetName));
  // _chld stays null, so the next arrival asks again.
  if (!content) {
    rt::debugLog("=====>> EXTERNAL CLIP:" + name());
    return;
  }
  _chld = content;
  _chld->setMouseEnabled(false);
  _chld->setMouseChildren(false);
  addChild(_chld);
  if (auto* clip = dynamic_cast<rt::MovieClip*>(_chld.get())) clip->gotoAndPlay(1);
}

void ExternalClip::onAddedToStage(rt::Event& event) {
  if (event.target() != this) return;
  addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &ExternalClip::onRemovedFromStage);
  removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ExternalClip::onAddedToStage);
  // The artwork places the marker after construction: it goes now.
  clearMarker();
  if (!_chld) attach();
}

void ExternalClip::onRemovedFromStage(rt::Event& event) {
  if (event.target() != this) return;
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &ExternalClip::onAddedToStage);
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &ExternalClip::onRemovedFromStage);
  if (_chld) {
    // Content that has since moved to another parent is left there; only this clip's reference is
    // dropped.
    if (_chld->parent() == this) removeChild(_chld.get());
    _chld.reset();
  }
}
