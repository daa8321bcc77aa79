/*
 * Asks the reader to rate the application through the native dialog service, and carries the
 * answer into GameModel and a local store. A closed or cancelled dialog sets neverRateAgain
 * through never(), unless the button was "later", and rateApp() checks that flag before showing
 * anything. Store access that fails is repeated by one between-frames hook, whose state is shared
 * at file level because the read and write are static. init() has to run before rateApp(), which
 * does nothing without a dialog service.
 */
#include "control/device/RateQuestion.h"

#include <string>

#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/DeviceTypeParams.h"
#include "params/ExternalLinks.h"
#include "runtime/device/Dialogs.h"
#include "runtime/events/Clock.h"
#include "runtime/storage/LocalStores.h"

namespace {
std::shared_ptr<rt::LocalStore> paramsStore() {
  return rt::LocalStores::instance().open(ExternalLinks::SO_URI + "/params", "/");
}

// A store held by another process is tried again between frames, never waited for.
bool readPending = false;
bool writePending = false;
// Negative while no hook is registered, so at most one retry hook exists at a time.
int retryHook = -1;

void stopRetrying() {
  if (retryHook >= 0) rt::removeBetweenFramesHook(retryHook);
  retryHook = -1;
  readPending = writePending = false;
}

void retryLater() {
  if (retryHook >= 0) return;
  retryHook = rt::addBetweenFramesHook([](double) {
    const bool write = writePending;
    const bool read = readPending;
    // Cleared before the attempt, because a failing attempt sets its flag again; a flag still set
    // afterwards keeps the hook for another pass.
    readPending = writePending = false;
    // A pending write wins and the read is dropped, since reading the older stored value would
    // overwrite the answer in GameModel.
    if (write) {
      RateQuestion::writeAnswer();
    } else if (read) {
      RateQuestion::readStoredAnswer();
    }
    if (!readPending && !writePending) stopRetrying();
  });
}
}  // namespace

RateQuestion::RateQuestion() = default;

RateQuestion::~RateQuestion() {
  stopRetrying();
  // The service is held weakly, so it may already be gone, and then there is nothing to
  // unsubscribe from.
  if (auto dialogs = _dialogs.lock()) {
    dialogs->removeEventListener(rt::DialogEvent::CLOSED, this, &RateQuestion::onClosed);
    dialogs->removeEventListener(rt::DialogEvent::CANCELLED, this, &RateQuestion::onCancelled);
  }
}

void RateQuestion::init() {
  if (rt::Dialogs* dialogs = rt::Dialogs::instance()) {
    dialogs->setDefaultTheme("device:default");
    dialogs->addEventListener(rt::DialogEvent::CLOSED, this, &RateQuestion::onClosed);
    dialogs->addEventListener(rt::DialogEvent::CANCELLED, this, &RateQuestion::onCancelled);
    _dialogs = dialogs->weak_from_this();
  }
  setTexts();
}

void RateQuestion::setTexts() {
  _texts = DialogTexts::rate(LanguageModel::getInstance().language->locale());
}

void RateQuestion::rateApp() {
  if (GameModel::getInstance().neverRateAgain) return;
  auto dialogs = _dialogs.lock();
  if (!dialogs) return;
  // The cast holds because init() fills _dialogs from an rt::Dialogs and nothing else assigns it.
  static_cast<rt::Dialogs&>(*dialogs).showMultipleChoice(DialogTexts::RATE_DIALOG, _texts.title,
                                                         _texts.message, _texts.buttons());
}

void RateQuestion::rateAppDirect() {
  if (auto controller = GameModel::getInstance().deviceTypeController()) {
    controller->execute(DeviceTypeParams::RATE_REDIRECT);
  }
}

void RateQuestion::onClosed(rt::DialogEvent& event) {
  if (event.dialogId() != DialogTexts::RATE_DIALOG) return;
  // The index arrives as text and follows the order of Rate::buttons(): "0" never, "1" now, "2"
  // later.
  if (event.index() == "0") {
    never();
  } else if (event.index() == "1") {
    never();
    rateAppDirect();
  }
  // "2" (later): asked again after the next pass through the last page.
}

void RateQuestion::onCancelled(rt::DialogEvent& event) {
  if (event.dialogId() == DialogTexts::RATE_DIALOG) never();
}

void RateQuestion::never() {
  GameModel::getInstance().neverRateAgain = true;
  writeAnswer();
}

void RateQuestion::readStoredAnswer() {
  const auto store = paramsStore();
  if (!store) return;
  const auto values = store->readAll();
  // An unreadable store is retried, whereas a readable one without the key leaves neverRateAgain
  // as it was.
  if (!values) {
    readPending = true;
    retryLater();
    return;
  }
  for (const auto& [key, value] : *values) {
    if (key == STORE_KEY)
      GameModel::getInstance().neverRateAgain = rt::storeValueText(value) == "1";
  }
}

void RateQuestion::writeAnswer() {
  // The reader's answer is newer than anything stored.
  readPending = false;
  const auto store = paramsStore();
  if (!store ||
      !store->set(STORE_KEY, std::string(GameModel::getInstance().neverRateAgain ? "1" : "0"))) {
    writePending = true;
    retryLater();
  }
}
