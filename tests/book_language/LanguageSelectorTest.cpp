// The language selector: unfolding the other languages' flags, choosing one, folding, the hub's
// requests, and a second unfolding after a change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "model/LanguageModel.h"
#include "params/FPSParams.h"
#include "params/InteractiveParams.h"
#include "runtime/display/Shape.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "view/buttons/CoreTapButton.h"
#include "view/components/LanguageSelector.h"

namespace {

// The expected positions derive from this number. Unfolded flags stand kFlag - 5 = 55 apart, so
// they overlap by 5 and end at y -55, -110, -165 and -220 in their container.
constexpr double kFlag = 60;  // the flags' size

// The fill gives the art real bounds, and tapOn aims at the middle of those bounds.
std::shared_ptr<rt::Shape> square(double size) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(0xcc3333);
  s->graphics().drawRect(0, 0, size, size);
  s->graphics().endFill();
  return s;
}

// Fills in the name, last frame, depth and factory and leaves the other fields of the placement at
// their defaults. A child meant to span a clip therefore passes the clip's total frame count as
// last.
rt::ChildPlacement placement(const std::string& name, int last,
                             std::function<std::shared_ptr<rt::DisplayObject>()> factory,
                             int depth) {
  rt::ChildPlacement p;
  p.name = name;
  p.lastFrame = last;
  p.depth = depth;
  p.factory = std::move(factory);
  return p;
}

// A flag: frame 1 the normal look, frame 2 the chosen look; its "clip" has one frame per locale.
std::shared_ptr<CoreTapButton> flagButton() {
  auto clip = std::make_shared<rt::Timeline>();
  clip->totalFrames = 5;
  int f = 1;
  // The labels land on pl 1, en 2, es 3, ru 4, ch 5. Because a frame carries its locale as its
  // label, shownLocale can read the language straight off the clip.
  for (const char* l : {"pl", "en", "es", "ru", "ch"}) clip->labels.push_back({l, f++});
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = 2;
  t->children.push_back(placement(
      "art", 2, [] { return square(kFlag); }, 0));
  // The clip timeline is captured by value, so the shared pointer keeps it alive for as long as
  // the factory exists, after this function has returned.
  t->children.push_back(placement(
      "clip", 2, [clip] { return std::make_shared<rt::MovieClip>(clip); }, 1));
  return std::make_shared<CoreTapButton>(t);
}

// Puts a selector with hand-made children on a headless stage and records in trace what the hub
// hears. The tests act through taps and simulated time, then read the selector's state, the
// language model and the trace.
class LanguageSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSParams::max = 45;
    driver = std::make_unique<rt::HeadlessDriver>();
    // A static hook, so it is set before the first unfolding. What it returns needs a "clip" child
    // with locale labels and a second frame, because the tests read both from the unfolded flags.
    LanguageSelector::flagFactory = [] { return flagButton(); };
    // Set before the listeners are added, so this change cannot appear in trace, and before
    // init(), which shows the current language.
    LanguageModel::getInstance().setLocale(LanguageModel::EN);
    for (const char* type : {GameEvent::LANGUAGE_CHANGED, GameSoundEvent::PLAY_SOUND}) {
      hub().addEventListener(type, [this](rt::Event& e) {
        std::string entry = e.type();
        if (auto* s = dynamic_cast<GameSoundEvent*>(&e)) entry += " " + s->name + "@" + s->group;
        // The locale is read while the event is being handled. An entry "langChanged (ru)" thus
        // proves that the model had already switched when the hub was told.
        entry += " (" + LanguageModel::getInstance().language->locale() + ")";
        trace.push_back(entry);
      });
    }
    // The symbol's children, placed as the package places a Sprite's frame-1 children.
    selector = std::make_shared<LanguageSelector>();
    auto bg = square(100);
    // The names "bg" and "lang_btn" are how the children are looked up later, so they are given
    // before init() runs.
    bg->setName("bg");
    selector->addChild(bg);
    auto main = flagButton();
    main->setName("lang_btn");
    main->setX(20);
    main->setY(20);
    selector->addChild(main);
    // Leaves room above for the unfolded flags. The main flag's top is at 500 + 20 = 520 on the
    // stage, and the farthest flag ends 220 higher, at 300, where it can still be tapped.
    selector->setX(100);
    selector->setY(500);
    driver->stage().addChild(selector);
    selector->setDispatcher(&hub());
    selector->init();
  }
  void TearDown() override {
    // Disposed while the driver's stage still exists, since an open selector has a listener on
    // that stage to take off.
    selector->dispose();
    selector.reset();
    driver.reset();
  }

  static GameDispatcher& hub() { return GameDispatcher::getInstance(); }
  std::shared_ptr<CoreTapButton> mainFlag() const {
    return selector->getChild<CoreTapButton>("lang_btn");
  }
  static std::string shownLocale(const CoreTapButton& b) {
    return b.getChild<rt::MovieClip>("clip")->currentLabel();
  }
  // Taps the middle of the object as it lies on the stage at this moment. The main flag covers 120
  // to 180 across and 520 to 580 down, so its tap goes to (150, 550). A moving flag is hit where
  // it is now, not where it will end.
  void tapOn(const rt::DisplayObject& o) {
    const rt::Rectangle b = o.getBounds(&driver->stage());
    driver->tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  // One second of simulated time outlasts an unfolding, and also the 0.25 s wait plus the fold
  // that follows a choice.
  void settle() { driver->runFor(1000); }
  std::vector<double> flagYs() const {
    std::vector<double> ys;
    for (const auto& f : selector->flags()) ys.push_back(f->y());
    return ys;
  }

  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<LanguageSelector> selector;
  std::vector<std::string> trace;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(LanguageSelectorTest, InitShowsTheCurrentLanguageFolded) {
  EXPECT_EQ(shownLocale(*mainFlag()), "en");
  EXPECT_EQ(mainFlag()->currentFrame(), 2);
  EXPECT_TRUE(selector->getChildByName("bg")->visible());
  EXPECT_FALSE(selector->isOpen());
  EXPECT_TRUE(selector->flags().empty());
  // A second init() on a live selector is allowed; with false it hides the background.
  selector->init(false);
  EXPECT_FALSE(selector->getChildByName("bg")->visible());
}

TEST_F(LanguageSelectorTest, UnfoldingShowsTheFourOtherLanguagesAboveTheMainFlag) {
  tapOn(*mainFlag());
  ASSERT_EQ(selector->flags().size(), 4u);
  EXPECT_EQ(selector->flagLocales(), (std::vector<std::string>{"pl", "es", "ru", "ch"}));
  auto container = selector->flagsContainer();
  EXPECT_EQ(selector->getChildIndex(container.get()), 0);  // behind the background and the flag
  // The container sits exactly on the main flag, so a folded flag at y 0 is hidden behind it and
  // negative values lead upwards.
  EXPECT_DOUBLE_EQ(container->x(), 20);
  EXPECT_DOUBLE_EQ(container->y(), 20);
  // Flag 0 lies in front.
  EXPECT_EQ(container->getChildIndex(selector->flags()[0].get()), 3);
  // Open and busy are separate: isOpen() turns with the tap, while isBusy() lasts until the flags
  // have arrived.
  EXPECT_TRUE(selector->isOpen());
  EXPECT_TRUE(selector->isBusy());
  EXPECT_FALSE(container->mouseChildren());
  // A press on the main flag while the flags move does nothing.
  driver->runFor(100);
  tapOn(*mainFlag());
  EXPECT_TRUE(selector->isOpen());

  settle();
  const double step = kFlag - 5;
  EXPECT_EQ(flagYs(), (std::vector<double>{-step, -2 * step, -3 * step, -4 * step}));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shownLocale(*selector->flags()[i]), selector->flagLocales()[i]);
    EXPECT_EQ(selector->flags()[i]->currentFrame(), 1);
  }
  EXPECT_FALSE(selector->isBusy());
  EXPECT_TRUE(container->mouseChildren());
  EXPECT_TRUE(trace.empty());

  // The main flag folds them again.
  tapOn(*mainFlag());
  // Closed as soon as it is tapped, though the container stays visible until the fold has run.
  EXPECT_FALSE(selector->isOpen());
  settle();
  EXPECT_EQ(flagYs(), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_FALSE(container->visible());
  EXPECT_FALSE(selector->isBusy());
}

TEST_F(LanguageSelectorTest, ChoosingAFlagSwitchesTheLanguageAtOnceThenFolds) {
  tapOn(*mainFlag());
  settle();
  // With "en" current the others are pl, es, ru, ch, so index 2 is Russian. The pointer is kept to
  // follow this same flag through the fold and the next unfolding.
  auto ru = selector->flags()[2];
  tapOn(*ru);
  // Switched before anything folds; the hub hears the change, then the button sound.
  EXPECT_EQ(LanguageModel::getInstance().language->locale(), "ru");
  EXPECT_EQ(trace,
            (std::vector<std::string>{"langChanged (ru)", "GSE.playSound przycisk@default (ru)"}));
  EXPECT_EQ(selector->selectedLocale(), "ru");
  EXPECT_EQ(shownLocale(*mainFlag()), "ru");
  EXPECT_EQ(ru->currentFrame(), 2);
  EXPECT_FALSE(selector->isOpen());
  driver->runFor(200);  // the fold waits 0.25 s
  EXPECT_NE(ru->y(), 0);
  settle();
  EXPECT_EQ(flagYs(), (std::vector<double>{0, 0, 0, 0}));
  // Folding leaves the chosen look in place; the next unfolding is what puts the flag back on
  // frame 1.
  EXPECT_EQ(ru->currentFrame(), 2);

  // The next unfolding reuses the flags with the new selection's locales, all on frame 1.
  const auto before = selector->flags();
  // The copy taken above lets the test compare pointers. The same four buttons return in the same
  // order but stand for other locales: index 1 goes from es to en, and index 2 from ru to es.
  tapOn(*mainFlag());
  settle();
  EXPECT_EQ(selector->flags(), before);
  EXPECT_EQ(selector->flagLocales(), (std::vector<std::string>{"pl", "en", "es", "ch"}));
  EXPECT_EQ(ru->currentFrame(), 1);
  EXPECT_EQ(shownLocale(*selector->flags()[1]), "en");
}

TEST_F(LanguageSelectorTest, WithoutAHubTheLanguageStillChanges) {
  // Without a dispatcher the choice still reaches the model, and the empty trace shows that
  // neither the change nor the button sound was sent to the hub.
  selector->setDispatcher(nullptr);
  tapOn(*mainFlag());
  settle();
  tapOn(*selector->flags()[0]);
  EXPECT_EQ(LanguageModel::getInstance().language->locale(), "pl");
  EXPECT_TRUE(trace.empty());
}

TEST_F(LanguageSelectorTest, AReleaseAnywhereElseFoldsTheOpenFlags) {
  // The release of the press that opened them lands on the main flag and keeps them open.
  tapOn(*mainFlag());
  settle();
  EXPECT_TRUE(selector->isOpen());
  // A point far right of the selector, whose flags lie between x 120 and 180, so the release hits
  // none of them.
  driver->tap(900, 100);
  EXPECT_FALSE(selector->isOpen());
  settle();
  EXPECT_FALSE(selector->flagsContainer()->visible());
  EXPECT_EQ(LanguageModel::getInstance().language->locale(), "en");
  // Once folded, releases are not listened for.
  EXPECT_FALSE(driver->stage().hasEventListener(InteractiveParams::UP));
}

TEST_F(LanguageSelectorTest, DisposeDropsTheFlagsAndInitBringsTheSelectorBack) {
  tapOn(*mainFlag());
  settle();
  // Copies are taken first because dispose() empties the selector's own list. Holding them keeps
  // the objects alive long enough to ask whether they were destroyed.
  auto flags = selector->flags();
  auto container = selector->flagsContainer();
  selector->dispose();
  EXPECT_EQ(container->parent(), nullptr);
  EXPECT_EQ(container->numChildren(), 0);
  EXPECT_TRUE(selector->flags().empty());
  for (const auto& f : flags) EXPECT_TRUE(f->destroyed());
  EXPECT_FALSE(driver->stage().hasEventListener(InteractiveParams::UP));
  EXPECT_FALSE(selector->isOpen());
  EXPECT_FALSE(selector->isBusy());

  // Changed while the selector is disposed, so the "es" shown afterwards can come only from init()
  // reading the model again.
  LanguageModel::getInstance().setLocale(LanguageModel::ES);
  selector->init();
  EXPECT_EQ(shownLocale(*mainFlag()), "es");
  tapOn(*mainFlag());
  settle();
  EXPECT_EQ(selector->flagLocales(), (std::vector<std::string>{"pl", "en", "ru", "ch"}));
}

}  // namespace
