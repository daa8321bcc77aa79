/*
 * Ties a clip's frame to the current locale while the clip is on the display tree. The added and
 * removed handlers swap: each installs the other and takes itself off, and the hub subscription
 * lives between them. The destructor ends that subscription for a clip destroyed while still on
 * the tree.
 */
#include "view/MultilanguageClip.h"

#include <string>

#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "model/LanguageModel.h"
#include "runtime/base/Log.h"

MultilanguageClip::MultilanguageClip(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(std::move(timeline)) {
  stop();
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &MultilanguageClip::onAddedToStage);
}

MultilanguageClip::~MultilanguageClip() { stopListeningOnHub(); }

void MultilanguageClip::setLanguage(rt::Event*) {
  const std::string& locale = LanguageModel::getInstance().language->locale();
  // Frame 0 means the label is missing; the clip then keeps the frame it shows.
  if (frameOfLabel(locale) == 0) {
    rt::debugLog("[ ERROR ] - BRAK KLATKI Z JĘZYKIEM " + locale + " W KLIPIE:" + name());
    return;
  }
  gotoAndStop(locale);
}

void MultilanguageClip::onAddedToStage(rt::Event& event) {
  if (event.target() != this) return;
  removeEventListener(rt::Event::ADDED_TO_STAGE, this, &MultilanguageClip::onAddedToStage);
  addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &MultilanguageClip::onRemovedFromStage);
  GameDispatcher& hub = GameDispatcher::getInstance();
  hub.addEventListener(GameEvent::LANGUAGE_CHANGED, this, &MultilanguageClip::onLanguageChanged);
  _hub = hub.weak_from_this();
  // The language may have changed while the clip was off the tree and not listening.
  setLanguage();
}

void MultilanguageClip::onRemovedFromStage(rt::Event& event) {
  if (event.target() != this) return;
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &MultilanguageClip::onAddedToStage);
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &MultilanguageClip::onRemovedFromStage);
  stopListeningOnHub();
}

void MultilanguageClip::stopListeningOnHub() {
  // The weak pointer lets the hub go first.
  if (auto hub = _hub.lock()) {
    hub->removeEventListener(GameEvent::LANGUAGE_CHANGED, this,
                             &MultilanguageClip::onLanguageChanged);
  }
  _hub.reset();
}
