/*
 * Builds the fixed language records and tracks which one is current. The records are static
 * objects, so pointers to them outlive a released instance; setLocale() moves the current pointer
 * among them, while forDeviceLanguage() maps a device code to a record without changing it.
 */
#include "model/LanguageModel.h"

#include "runtime/base/Log.h"
#include "utils/SingletonError.h"

namespace {
XmlNamespace languageNs(const char* locale) {
  return XmlNamespace{locale, std::string(LanguageModel::uri()) + locale};
}
}  // namespace

// Definition order matters: the LANGUAGE_ records below take these namespaces, and statics in one
// source file are initialized from top to bottom.
const XmlNamespace LanguageModel::NS_PL{};
const XmlNamespace LanguageModel::NS_EN = languageNs(LanguageModel::EN);
const XmlNamespace LanguageModel::NS_ES = languageNs(LanguageModel::ES);
const XmlNamespace LanguageModel::NS_RU = languageNs(LanguageModel::RU);
const XmlNamespace LanguageModel::NS_CH = languageNs(LanguageModel::CH);

const LanguageVO LanguageModel::LANGUAGE_PL{PL, NS_PL, 0};
const LanguageVO LanguageModel::LANGUAGE_EN{EN, NS_EN, 1};
const LanguageVO LanguageModel::LANGUAGE_ES{ES, NS_ES, 2};
const LanguageVO LanguageModel::LANGUAGE_RU{RU, NS_RU, 3};
const LanguageVO LanguageModel::LANGUAGE_CH{CH, NS_CH, 4};

LanguageModel::LanguageModel()
    : _languages{&LANGUAGE_PL, &LANGUAGE_EN, &LANGUAGE_ES, &LANGUAGE_RU, &LANGUAGE_CH},
      _locales{PL, EN, ES, RU, CH} {
  if (_instance) throw SingletonError("LanguageModel");
}

LanguageModel& LanguageModel::getInstance() {
  if (!_instance) _instance.reset(new LanguageModel());
  return *_instance;
}

void LanguageModel::releaseInstance() { _instance.reset(); }

void LanguageModel::setLocale(std::string_view locale) {
  for (const LanguageVO* vo : _languages) {
    if (vo->locale() == locale) {
      language = vo;
      break;
    }
  }
  // Logged also when no record matched, showing the language that stayed current.
  rt::debugLog("NEW LANGUAGE BY LOCALE: " + language->locale());
}

const LanguageVO& LanguageModel::forDeviceLanguage(std::string_view code) {
  if (code == PL) return LANGUAGE_PL;
  if (code == ES) return LANGUAGE_ES;
  if (code == RU) return LANGUAGE_RU;
  if (code == CH || code == "zh-CN" || code == "zh-TW") return LANGUAGE_CH;
  // Regional codes such as "es-MX" and a bare "zh" land here as well.
  return LANGUAGE_EN;
}
