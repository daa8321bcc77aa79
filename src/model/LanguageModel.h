#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "utils/XmlNamespace.h"
#include "vobjects/LanguageVO.h"

// The five languages of the book and the current one (in memory only: chosen again at every
// start).
class LanguageModel {
 public:
  static constexpr const char* PL = "pl";
  static constexpr const char* EN = "en";
  static constexpr const char* ES = "es";
  static constexpr const char* RU = "ru";
  static constexpr const char* CH = "ch";

  static const XmlNamespace NS_PL;
  static const XmlNamespace NS_EN;
  static const XmlNamespace NS_ES;
  static const XmlNamespace NS_RU;
  static const XmlNamespace NS_CH;

  static const LanguageVO LANGUAGE_PL;
  static const LanguageVO LANGUAGE_EN;
  static const LanguageVO LANGUAGE_ES;
  static const LanguageVO LANGUAGE_RU;
  static const LanguageVO LANGUAGE_CH;

  static constexpr int languagesCount = 5;

  // Throws SingletonError while an instance exists; use getInstance().
  LanguageModel();
  LanguageModel(const LanguageModel&) = delete;
  LanguageModel& operator=(const LanguageModel&) = delete;

  static LanguageModel& getInstance();
  // Drops the instance so that the next getInstance() makes a fresh one (tests, shutdown).
  static void releaseInstance();

  // The five records in id order, and their locale codes.
  const std::array<const LanguageVO*, languagesCount>& languages() const { return _languages; }
  const std::array<std::string, languagesCount>& locales() const { return _locales; }

  const LanguageVO* language = &LANGUAGE_PL;

  // Makes the language with this locale current; an unknown code changes nothing.
  void setLocale(std::string_view locale);

  // The start-up rule: the device's language code, compared as a whole string; anything not
  // listed gives English.
  static const LanguageVO& forDeviceLanguage(std::string_view code);

  // The namespace address prefix; the configuration declares the same URIs.
  static std::string_view uri() { return URI; }

 private:
  static constexpr std::string_view URI = "http://ns.kestrum.lang/";

  std::array<const LanguageVO*, languagesCount> _languages;
  std::array<std::string, languagesCount> _locales;

  static inline std::unique_ptr<LanguageModel> _instance;
};
