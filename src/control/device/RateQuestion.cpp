/*
 * Asks the reader for a rating through the platform's dialog service and turns the answer into a
 * flag in GameModel that is mirrored in a local store. init has to run before rateApp can show
 * anything, because it remembers the service.
 */
#include "control/device/RateQuestion.h"

#include <string>

#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/DeviceTypeParams.h"
#include "params/ExternalLinks.h"
#include "runtime/platform/Dialogs.h"
#include "runtime/platform/LocalStores.h"

namespace {
std::shared_ptr<rt::LocalStore> paramsStore() {
  return rt::LocalStores::instance().open(ExternalLinks::SO_URI + "/params", "/");
}
}  // namespace

RateQuestion::RateQuestion() = default;

RateQuestion::~RateQuestion() {
  // The service is held weakly, so if it has gone first there is nothing to unregister from.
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
  // Done even without a dialog service, so the texts are filled either way.
  setTexts();
}

void RateQuestion::setTexts() {
  _texts = DialogTexts::rate(LanguageModel::getInstance().language->locale());
}

void RateQuestion::rateApp() {
  if (GameModel::getInstance().neverRateAgain) return;
  auto dialogs = _dialogs.lock();
  if (!dialogs) return;
  // The service is remembered as a plain EventDispatcher; the cast holds because init stores
  // nothing but a Dialogs there.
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
  // The index arrives as text and follows Rate::buttons(): "0" never, "1" now, "2" later.
  if (event.index() == "0") {
    never();
  } else if (event.index() == "1") {
    // Choosing to rate also ends the questions, and the answer is stored before the redirect
    // starts.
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
  // With nothing stored the flag keeps its value; any stored text other than "1" reads as false.
  if (const auto value = store->getString(STORE_KEY)) {
    GameModel::getInstance().neverRateAgain = *value == "1";
  }
}

void RateQuestion::writeAnswer() {
  paramsStore()->set(STORE_KEY, std::string(GameModel::getInstance().neverRateAgain ? "1" : "0"));
}
