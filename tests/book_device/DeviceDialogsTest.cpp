// The two native dialogs: the stars reset's confirmation and the rate question, their texts in
// the five languages, their answers and the stored rate answer.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/DeviceController_iOS.h"
#include "control/device/DialogTexts.h"
#include "control/device/RateQuestion.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/DeviceTypeParams.h"
#include "params/ExternalLinks.h"
#include "runtime/device/TestDialogs.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "tests/support/BookGlobals.h"

namespace {

using Shown = rt::TestDialogs::Shown;

// Runs the real controller and rate question against a scripted dialog service and an in-memory
// store, so a test can choose an answer and then look at what was stored.
class DeviceDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store's name starts with this value: test.book gives test.book/params, the name
    // storedAnswer looks under.
    ExternalLinks::SO_URI = "test.book";
    driver = std::make_unique<rt::HeadlessDriver>();
    dialogs = std::make_shared<rt::TestDialogs>();
    rt::Dialogs::setInstance(dialogs);
    stores = std::make_shared<rt::MemoryLocalStores>();
    rt::LocalStores::setInstance(stores);
    controller = std::make_shared<DeviceController_iOS>(driver->stagePtr());
    // RateQuestion is built without a controller, so this registration is its way to the gate.
    GameModel::getInstance().setDeviceTypeController(controller);
  }
  void TearDown() override {
    controller.reset();
    driver.reset();
  }

  void resetStars() {
    controller->execute(DeviceTypeParams::RESET_STARS, [this] { ++resets; });
  }
  // A missing entry gives nullopt, which keeps an answer never written apart from any written
  // text.
  std::optional<std::string> storedAnswer() const {
    auto data = stores->data("test.book/params");
    auto it = data.find("neverRateAgain");
    if (it == data.end()) return std::nullopt;
    return rt::storeValueText(it->second);
  }
  static void setLocale(const char* locale) { LanguageModel::getInstance().setLocale(locale); }

  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<rt::TestDialogs> dialogs;
  std::shared_ptr<rt::MemoryLocalStores> stores;
  std::shared_ptr<DeviceController_iOS> controller;
  int resets = 0;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

void expectShown(const Shown& s, int id, const std::string& title, const std::string& message,
                 const std::vector<std::string>& buttons) {
  EXPECT_EQ(s.id, id);
  EXPECT_EQ(s.title, title);
  EXPECT_EQ(s.message, message);
  EXPECT_EQ(s.buttons, buttons);
}

TEST_F(DeviceDialogsTest, ResetStarsAsksInTheCurrentLanguageAndOnlyYesResets) {
  setLocale(LanguageModel::EN);
  resetStars();
  ASSERT_EQ(dialogs->shown().size(), 1u);
  expectShown(dialogs->shown()[0], 1, "Cancelling collected stars",
              "Are you sure you want to cancel all the stars you collected?", {"Yes", "No"});
  EXPECT_EQ(resets, 0);
  // The argument is the button's index in the shown list: 0 is Yes and 1 is No.
  dialogs->answer(1);
  EXPECT_EQ(resets, 0);
  resetStars();
  dialogs->cancel();
  EXPECT_EQ(resets, 0);
  // A later call without a result keeps the earlier one.
  setLocale(LanguageModel::RU);
  // The callback given by the last resetStars() is the one that answer(0) runs below, taking
  // resets from 0 to 1.
  controller->execute(DeviceTypeParams::RESET_STARS);
  expectShown(dialogs->shown().back(), 1, "Очистить собранные звезды",
              "Вы действительно хотите очистить все собранные звезды?", {"Да", "Нет"});
  dialogs->answer(0);
  EXPECT_EQ(resets, 1);
  // The rate question's answers are not the stars reset's.
  RateQuestion rate;
  // Index 0 is also Yes in the stars dialog, so a rate answer that reached the stars handler would
  // raise resets to 2.
  rate.init();
  rate.rateApp();
  dialogs->answer(0);
  EXPECT_EQ(resets, 1);
}

TEST_F(DeviceDialogsTest, WithoutADialogServiceTheStarsAreResetAtOnce) {
  // With no service to ask through, the command runs its callback inside execute, before any
  // frame.
  rt::Dialogs::setInstance(nullptr);
  resetStars();
  EXPECT_EQ(resets, 1);
}

TEST_F(DeviceDialogsTest, ResetStarsTextsOfTheOtherLanguages) {
  struct Case {
    const char* locale;
    const char* title;
    std::vector<std::string> buttons;
  };
  // The last case, de, has no texts of its own and gets the English ones.
  for (const Case& c : {Case{"pl", "Kasowanie gwiazdek", {"Tak", "Nie"}},
                        Case{"es", "Borrar las estrellas acumuladas", {"Sí", "No"}},
                        Case{"ch", "删除已收集的星星", {"是的", "没有"}},
                        Case{"de", "Cancelling collected stars", {"Yes", "No"}}}) {
    const DialogTexts::ResetStars t = DialogTexts::resetStars(c.locale);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.buttons(), c.buttons);
  }
  EXPECT_EQ(DialogTexts::resetStars("es").message,
            "¿Está seguro de que deseas borrar todas las estrellas acumuladas?");
}

TEST_F(DeviceDialogsTest, TheRateQuestionFollowsTheLanguage) {
  setLocale(LanguageModel::EN);
  RateQuestion rate;
  rate.init();
  EXPECT_EQ(dialogs->defaultTheme(), "device:default");
  rate.rateApp();
  ASSERT_EQ(dialogs->shown().size(), 1u);
  expectShown(dialogs->shown()[0], 0, "Rate Zorp and Nibbet",
              "If you liked Zorp and Nibbet, \nplease rate it 5 stars :)",
              {"Don't ask again", "Rate now", "Rate later"});
  // "Rate later" leaves neverRateAgain false, so the second rateApp below still shows a dialog.
  dialogs->answer(2);

  setLocale(LanguageModel::RU);
  rate.setTexts();  // what "langChanged" runs
  rate.rateApp();
  expectShown(dialogs->shown()[1], 0, "",
              "Если Вам понравился Зорпик и Ниббетик,\nоцените нас, пожалуйста.",
              {"Больше не спрашивать", "Оценить сейчас", "Оценить позже"});

  EXPECT_EQ(DialogTexts::rate("pl").title, "Oceń nas");
  EXPECT_EQ(DialogTexts::rate("es").later, "Voy a evaluar más adelante");
  EXPECT_EQ(DialogTexts::rate("ch").message, "如果您喜欢佐佐和尼尼\n请给我们评个分.");
  // Chinese goes by ch here; zh-CN matches no language and gets the English texts.
  EXPECT_EQ(DialogTexts::rate("zh-CN").title, "Rate Zorp and Nibbet");
}

TEST_F(DeviceDialogsTest, RateAnswersAndTheStoredAnswerAcrossARestart) {
  RateQuestion rate;
  rate.init();
  // "Rate later": nothing stored, asked again.
  rate.rateApp();
  dialogs->answer(2);
  EXPECT_FALSE(storedAnswer());
  EXPECT_FALSE(GameModel::getInstance().neverRateAgain);
  rate.rateApp();
  EXPECT_EQ(dialogs->shown().size(), 2u);
  // A cancel counts as "Don't ask again".
  dialogs->cancel();
  EXPECT_EQ(storedAnswer(), "1");
  EXPECT_TRUE(GameModel::getInstance().neverRateAgain);
  // With the flag set, rateApp returns without showing anything, so the count stays at 2.
  rate.rateApp();
  EXPECT_EQ(dialogs->shown().size(), 2u);

  // A restart reads the store back.
  struct Case {
    // Of the values tried, only 1 sets the flag; 0, yes and a missing entry leave it false.
    std::optional<std::string> stored;
    bool never;
  };
  for (const Case& c :
       {Case{"1", true}, Case{"0", false}, Case{"yes", false}, Case{std::nullopt, false}}) {
    // A new model plays the part of the restarted program. Without it, the true left by the first
    // case would carry into the cases that expect false.
    GameModel::releaseInstance();
    auto store = stores->open("test.book/params");
    store->clear();
    if (c.stored) store->set("neverRateAgain", *c.stored);
    RateQuestion::readStoredAnswer();
    EXPECT_EQ(GameModel::getInstance().neverRateAgain, c.never) << c.stored.value_or("none");
  }
}

TEST_F(DeviceDialogsTest, DontAskAgainIsStoredAtOnceAndRateNowAlsoOpensTheGate) {
  auto opener = std::make_shared<rt::RecordingUrlOpener>();
  rt::UrlOpener::setInstance(opener);
  // Both parts of the address are set because a link without an address opens no gate, and the
  // factory would not run.
  GameModel::REVIEW_URL_PREFIX = "https://review.example/";
  GameModel::APP_ID = "book";
  int gates = 0;
  // Returning null means no gate appears; the count tells how often the controller asked for one.
  controller->setGateFactory([&gates] {
    ++gates;
    return nullptr;
  });
  RateQuestion rate;
  rate.init();
  rate.rateApp();
  dialogs->answer(0);
  EXPECT_EQ(storedAnswer(), "1");
  // One answer makes one write, and no frame has run since, so the write happened inside answer().
  EXPECT_EQ(stores->writeCount(), 1);
  EXPECT_EQ(gates, 0);

  // The first answer set this flag; left on, the next rateApp would show no dialog to answer.
  GameModel::getInstance().neverRateAgain = false;
  rate.rateApp();
  dialogs->answer(1);
  EXPECT_EQ(gates, 1);
  // "rateAppDirect" goes straight to the gate, whatever was answered.
  rate.rateAppDirect();
  EXPECT_EQ(gates, 2);
  EXPECT_TRUE(opener->opened().empty());
}

}  // namespace

namespace {

// A store held by another process neither stalls the book nor loses the answer: the read and
// the write are tried again between frames until the store takes them.
TEST_F(DeviceDialogsTest, AnAnswerIsReadAndStoredOnceABusyStoreIsFree) {
  RateQuestion rate;
  rate.init();
  ASSERT_TRUE(stores->open("test.book/params")->set("neverRateAgain", std::string("1")));
  stores->failReads(true);
  // The failed read does not block: the call returns with the flag still false, and the retry runs
  // on later frames.
  RateQuestion::readStoredAnswer();
  EXPECT_FALSE(GameModel::getInstance().neverRateAgain);
  driver->frames(3);
  EXPECT_FALSE(GameModel::getInstance().neverRateAgain);
  stores->failReads(false);
  // One frame after the store is free is enough for the retry.
  driver->frames(1);
  EXPECT_TRUE(GameModel::getInstance().neverRateAgain);

  // Clearing comes before failWrites, while the store still takes changes. With the entry gone and
  // the flag off, the dialog shows again, and the final 1 can only come from this answer.
  ASSERT_TRUE(stores->open("test.book/params")->clear());
  GameModel::getInstance().neverRateAgain = false;
  stores->failWrites(true);
  rate.rateApp();
  dialogs->answer(0);
  EXPECT_EQ(storedAnswer(), std::nullopt);
  driver->frames(3);
  stores->failWrites(false);
  driver->frames(1);
  EXPECT_EQ(storedAnswer(), "1");
}

}  // namespace
