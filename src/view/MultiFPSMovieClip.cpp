/*
 * Picks timeline frames by label and runs the clip between a rest frame and play segments.
 * setDefaultFrame() settles the rest frame from language and frame rate, playFrame() starts a
 * segment, and repeat() or stopPlaying() ends or restarts it from the frame remembered in `frame`.
 * The `playing` flag keeps segments from overlapping. Hub listeners exist only between arrival and
 * removal, and destroy() makes the handlers and playback methods return early.
 */
#include "view/MultiFPSMovieClip.h"

#include <algorithm>

#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "runtime/display/Stage.h"

namespace {
// Variant 0 gives no suffix and 2 gives "_2"; playFrame() turns -1 away before it gets here.
std::string variantSuffix(int frameID) {
  return frameID == 0 ? std::string() : "_" + std::to_string(frameID);
}
}  // namespace

MultiFPSMovieClip::MultiFPSMovieClip(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(std::move(timeline)) {
  stop();
  startFrame = rt::FrameLabel{"", 1};
  labels = currentLabels();
  // Where two labels share a name the first in timeline order counts, so keep that order.
  std::stable_sort(
      labels.begin(), labels.end(),
      [](const rt::FrameLabel& a, const rt::FrameLabel& b) { return a.frame < b.frame; });
  labelsNames.reserve(labels.size());
  for (const auto& l : labels) labelsNames.push_back(l.name);
  labelsCount = static_cast<int>(labels.size());
  // During construction this virtual call runs this class's version, not a subclass's override.
  setDefaultFrame();
  listenForAdd();
}

MultiFPSMovieClip::~MultiFPSMovieClip() = default;

void MultiFPSMovieClip::listenForAdd() {
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &MultiFPSMovieClip::onAddedToStage);
}

void MultiFPSMovieClip::stopListeningForAdd() {
  removeEventListener(rt::Event::ADDED_TO_STAGE, this, &MultiFPSMovieClip::onAddedToStage);
}

void MultiFPSMovieClip::listenOnHub() {
  GameDispatcher& hub = GameDispatcher::getInstance();
  // Remembered so that removal reaches the same hub the listeners were put on.
  _hub = hub.weak_from_this();
  // The hub holds these weakly: a clip that is dropped while shown leaves nothing behind.
  hub.addEventListener(GameEvent::FPS_CHANGED, this, &MultiFPSMovieClip::onHubSettingChanged);
  hub.addEventListener(GameEvent::LANGUAGE_CHANGED, this, &MultiFPSMovieClip::onHubSettingChanged);
}

void MultiFPSMovieClip::stopListeningOnHub() {
  // A hub released meanwhile (tests, shutdown) took the registrations with it; asking for the
  // instance here would only make a new one.
  auto hub = _hub.lock();
  if (!hub) return;
  hub->removeEventListener(GameEvent::FPS_CHANGED, this, &MultiFPSMovieClip::onHubSettingChanged);
  hub->removeEventListener(GameEvent::LANGUAGE_CHANGED, this,
                           &MultiFPSMovieClip::onHubSettingChanged);
  // With the reference emptied, a second call, such as destroy() after a removal, returns early.
  _hub.reset();
}

void MultiFPSMovieClip::onHubSettingChanged(rt::Event& event) { setDefaultFrame(&event); }

void MultiFPSMovieClip::onAddedToStage(rt::Event&) {
  if (_destroyed) return;
  stopListeningForAdd();
  addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &MultiFPSMovieClip::onRemovedFromStage);
  listenOnHub();
  if (fpsNotSetByDefault) {
    const double rate = stage() ? stage()->frameRate() : 0;
    // A stage rate of 30 or 60 is taken as it is; 24, or no stage at all, gives 30. The value is
    // shared, so other clips choose their labels by it too.
    FPSParams::max = (rate == 30 || rate == 60) ? static_cast<int>(rate) : 30;
    setDefaultFrame();
  }
  if (autoplay) {
    gotoAndPlay(defaultFrameNumber());
    playing = true;
  } else {
    gotoAndStop(defaultFrameNumber());
    playing = false;
  }
}

void MultiFPSMovieClip::onRemovedFromStage(rt::Event&) {
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &MultiFPSMovieClip::onRemovedFromStage);
  stopListeningOnHub();
  if (!_destroyed) listenForAdd();
}

void MultiFPSMovieClip::s(const std::string& name, const std::string& group) {
  if (name.empty()) return;
  // The event is a local object, so a listener must not keep a reference to it after the dispatch.
  GameSoundEvent event(GameSoundEvent::PLAY_SOUND, name, group);
  GameDispatcher::getInstance().dispatchEvent(event);
}

void MultiFPSMovieClip::setDefaultFrame(rt::Event*) {
  if (_destroyed) return;
  // -1 means the rate is not known yet: the choice is put off until onAddedToStage(), and an unset
  // default frame counts as frame 1.
  if (FPSParams::max == -1) {
    fpsNotSetByDefault = true;
    return;
  }
  defaultFrame = startFrame;
  // For locale "en" and rate 60 this looks for "en_fps60"; without that label the rest frame stays
  // at frame 1. The playhead is not moved, but `frame` is reset, so a running segment will return
  // to the new rest frame.
  if (const rt::FrameLabel* l =
          findLabel(getFramePrefix() + "fps" + std::to_string(FPSParams::max))) {
    defaultFrame = *l;
  }
  frame = defaultFrame;
}

std::string MultiFPSMovieClip::getFramePrefix() const {
  const std::string& locale = LanguageModel::getInstance().language->locale();
  return locale == LanguageModel::PL ? std::string() : locale + "_";
}

const rt::FrameLabel* MultiFPSMovieClip::findLabel(const std::string& name) const {
  // The pointer leads into `labels` and holds only while that vector is unchanged, so callers copy
  // the label.
  for (const auto& l : labels) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

int MultiFPSMovieClip::segmentFrame() const {
  if (frame) return frame->frame;
  return defaultFrameNumber();
}

void MultiFPSMovieClip::repeat() {
  if (_destroyed) return;
  // An autoplay clip loops and stays `playing`, so playFrame() keeps returning false until
  // stopPlaying() is called. Otherwise the flag is cleared below and a new segment may start.
  if (autoplay) {
    gotoAndPlay(segmentFrame());
    return;
  }
  if (rewindOnRepeat) {
    gotoAndStop(backAlwaysToDefault ? defaultFrameNumber() : segmentFrame());
  } else {
    stop();
  }
  playing = false;
}

bool MultiFPSMovieClip::playFrame() {
  if (_destroyed || playing || frameID == -1) return false;
  playing = true;
  frame = defaultFrame;
  if (labelsCount > 0) {
    const std::string prefix = getFramePrefix();
    const std::string rate = "fps" + std::to_string(FPSParams::max);
    const std::string suffix = variantSuffix(frameID);
    // Polish with variant 0 already has its label as the default frame, so no search is needed.
    // "en" at 60 with variant 2 tries "en_fps60_2", then "fps60_2", and failing both plays from
    // the default frame.
    if (!prefix.empty() || frameID != 0) {
      const rt::FrameLabel* l = findLabel(prefix + rate + suffix);
      if (!l) {
        // Polish falls back to English art, the other languages to the Polish (unprefixed) one.
        l = findLabel(prefix.empty() ? "en_" + rate + suffix : rate + suffix);
      }
      if (l) frame = *l;
    }
  }
  gotoAndPlay(segmentFrame());
  return true;
}

void MultiFPSMovieClip::stopPlaying() {
  if (_destroyed) return;
  gotoAndStop(segmentFrame());
  playing = false;
}

void MultiFPSMovieClip::destroy() {
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &MultiFPSMovieClip::onRemovedFromStage);
  stopListeningOnHub();
  stopListeningForAdd();
  labels.clear();
  labelsNames.clear();
  labelsCount = 0;
  startFrame.reset();
  defaultFrame.reset();
  frame.reset();
  _destroyed = true;
}
