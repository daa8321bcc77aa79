/*
 * Creates narration panels and passes playback changes on to them. Each of the two slots holds a
 * weak pointer, so a panel lives only as long as its owner keeps it, and a slot whose panel has
 * died behaves like an empty one. The playback hooks go through forEachClip(), which reaches both
 * slots.
 */
#include "control/sound/LectorController.h"

#include "model/LanguageModel.h"
#include "runtime/base/Log.h"
#include "view/components/LectorClipCore.h"

LectorController::LectorController(GameDispatcher&, GameModel&, ClipFactory factory)
    : _factory(std::move(factory)) {}

LectorController::~LectorController() = default;

// Returns the slot itself, not its panel, so that callers can refill or reset it; null means an
// unknown name.
std::weak_ptr<LectorClipCore>* LectorController::slotFor(const std::string& slot) {
  if (slot == SCREEN) return &_screen;
  if (slot == CUTSCENE) return &_cutscene;
  return nullptr;
}

std::shared_ptr<LectorClipCore> LectorController::getLectorClip(const std::string& slot) {
  std::weak_ptr<LectorClipCore>* remembered = slotFor(slot);
  if (!remembered) return nullptr;
  // Without a factory, or when it yields null, the slot ends up empty and the earlier panel is
  // forgotten too.
  std::shared_ptr<LectorClipCore> clip = _factory ? _factory() : nullptr;
  if (!clip) rt::debugLog("LectorController: no \"" + std::string(CLIP_CLASS) + "\" to make");
  *remembered = clip;
  return clip;
}

void LectorController::clearLectorClip(const std::string& slot) {
  if (std::weak_ptr<LectorClipCore>* remembered = slotFor(slot)) remembered->reset();
}

std::shared_ptr<LectorClipCore> LectorController::lectorClip(const std::string& slot) const {
  if (slot == SCREEN) return _screen.lock();
  if (slot == CUTSCENE) return _cutscene.lock();
  return nullptr;
}

std::string LectorController::frameLabel(const std::string& name) {
  const std::string& locale = LanguageModel::getInstance().language->locale();
  // For the name "3", Polish gives "s3" and the locale "es" gives "s3_es".
  return locale == LanguageModel::PL ? "s" + name : "s" + name + "_" + locale;
}

void LectorController::initLectorClip(LectorClipCore& clip, const std::string& name) {
  clip.currentLectorName = name;
  // The label is worked out at this moment, so a panel shown before a language change needs
  // another call to switch its frame.
  clip.moveToFrame(frameLabel(name));
}

template <class Fn>
void LectorController::forEachClip(Fn fn) {
  // Both first: a panel's reaction may make its owner clear a slot.
  std::shared_ptr<LectorClipCore> screen = _screen.lock();
  // The locked pointers also keep both panels alive until the two calls are over, even if an owner
  // lets go meanwhile.
  std::shared_ptr<LectorClipCore> cutscene = _cutscene.lock();
  if (screen) fn(*screen);
  if (cutscene) fn(*cutscene);
}

void LectorController::playClip() {
  forEachClip([](LectorClipCore& clip) { clip.setPlaying(true); });
}

void LectorController::stopClip() {
  forEachClip([](LectorClipCore& clip) { clip.setPlaying(false); });
}

void LectorController::lectorSoundCompleted() {
  // Hiding leaves the slot filled, so a later playClip() still reaches the panel while its owner
  // keeps it.
  forEachClip([](LectorClipCore& clip) { clip.hide(); });
}

void LectorController::destroyLector(const std::string&) {}
