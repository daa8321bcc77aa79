/*
 * Checks the table of five languages, the single model instance and the two ways a language is
 * chosen. setLocale changes the language of the model, while forDeviceLanguage only answers with
 * one of the shared language records. They differ on unknown codes: the first keeps the current
 * language, the second answers English.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/LanguageModel.h"
#include "runtime/base/Log.h"
#include "tests/support/BookGlobals.h"
#include "utils/SingletonError.h"

namespace {

// The position in the table is also the id, so the order is part of the contract. Polish, at 0,
// has an empty namespace; the others use their locale as prefix and append it to the common uri.
TEST(LanguageModel, RecordsAndNamespaces) {
  test_support::BookGlobals globals;
  LanguageModel& model = LanguageModel::getInstance();
  EXPECT_EQ(model.language, &LanguageModel::LANGUAGE_PL);
  ASSERT_EQ(LanguageModel::languagesCount, 5);
  const char* locales[] = {"pl", "en", "es", "ru", "ch"};
  for (int i = 0; i < 5; ++i) {
    const LanguageVO* vo = model.languages()[i];
    EXPECT_EQ(vo->id(), i);
    EXPECT_EQ(vo->locale(), locales[i]);
    EXPECT_EQ(model.locales()[i], locales[i]);
    if (i == 0) {
      EXPECT_TRUE(vo->ns().empty());
      EXPECT_EQ(vo->ns().prefix, "");
    } else {
      EXPECT_EQ(vo->ns().prefix, locales[i]);
      EXPECT_EQ(vo->ns().uri, std::string(LanguageModel::uri()) + locales[i]);
    }
  }
  EXPECT_EQ(LanguageModel::NS_RU.uri, LanguageModel::LANGUAGE_RU.ns().uri);
}

TEST(LanguageModel, SecondInstanceThrowsTheSingletonError) {
  LanguageModel::getInstance();
  try {
    LanguageModel second;
    FAIL() << "no error";
  } catch (const SingletonError& e) {
    EXPECT_STREQ(e.what(), "Singleton \"LanguageModel\" może mieć tylko jedną instancję!");
  }
}

TEST(LanguageModel, LocaleSetterKeepsTheLanguageOnAnUnknownCode) {
  test_support::BookGlobals globals;
  LanguageModel& model = LanguageModel::getInstance();
  rt::ScopedLogCapture log;
  model.setLocale("ru");
  EXPECT_EQ(model.language, &LanguageModel::LANGUAGE_RU);
  model.setLocale("de");
  EXPECT_EQ(model.language, &LanguageModel::LANGUAGE_RU);
  // The log names the language in force after the call, not the code passed in, so the rejected
  // "de" logs "ru" again.
  EXPECT_EQ(log.text(), "NEW LANGUAGE BY LOCALE: ru\nNEW LANGUAGE BY LOCALE: ru\n");
}

// Codes are matched whole and by case: "pl" is Polish, but "PL" and "pl-PL" fall to English. Of
// the zh codes listed, only "zh-CN" and "zh-TW" give LANGUAGE_CH.
TEST(LanguageModel, StartUpRuleFromTheDeviceLanguage) {
  const struct {
    const char* code;
    const LanguageVO* expected;
  } rows[] = {{"pl", &LanguageModel::LANGUAGE_PL},    {"en", &LanguageModel::LANGUAGE_EN},
              {"es", &LanguageModel::LANGUAGE_ES},    {"ru", &LanguageModel::LANGUAGE_RU},
              {"ch", &LanguageModel::LANGUAGE_CH},    {"zh-CN", &LanguageModel::LANGUAGE_CH},
              {"zh-TW", &LanguageModel::LANGUAGE_CH}, {"zh-HK", &LanguageModel::LANGUAGE_EN},
              {"pt", &LanguageModel::LANGUAGE_EN},    {"de", &LanguageModel::LANGUAGE_EN},
              {"PL", &LanguageModel::LANGUAGE_EN},    {"pl-PL", &LanguageModel::LANGUAGE_EN},
              {"", &LanguageModel::LANGUAGE_EN}};
  for (const auto& row : rows) {
    // Compares addresses, so the function has to return the shared record itself and not a copy.
    EXPECT_EQ(&LanguageModel::forDeviceLanguage(row.code), row.expected) << row.code;
  }
}

}  // namespace
