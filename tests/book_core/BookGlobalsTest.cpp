/*
 * Checks the test helper that puts the book's mutable statics back between tests. The first two
 * tests compare the helper's list of names with a scan of the source tree, and try that scan on
 * small snippets of code. The third moves the statics off their defaults, calls reset() and reads
 * them back. This state is global to the process, so a static that reset() misses would carry over
 * into whatever test runs next in the same program.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "runtime/audio/RecordingSoundService.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/MutableStatics.h"
#include "view/buttons/CoreTapButton.h"

namespace {

using test_support::BookGlobals;

std::string joined(const std::set<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += "\n  " + name;
  return out;
}

// A static added to src/ fails here until BookGlobals resets it; one taken out fails here until
// its name goes from the list.
TEST(BookGlobals, NamesEveryMutableStaticOfTheBook) {
  // The scan reads the sources from disk when the test runs, so the folder compiled in as
  // BOOK_SOURCE_DIR has to be there.
  const std::set<std::string> found =
      test_support::mutableStatics(std::string(BOOK_SOURCE_DIR) + "/src");
  const std::set<std::string> listed(std::begin(BookGlobals::kStatics),
                                     std::end(BookGlobals::kStatics));
  // The set drops repeats, so its size falls below the length of the list as soon as one name is
  // written twice.
  EXPECT_EQ(listed.size(), BookGlobals::kStaticCount) << "a name is listed twice";
  std::set<std::string> missing, gone;
  for (const auto& name : found)
    if (!listed.count(name)) missing.insert(name);
  for (const auto& name : listed)
    if (!found.count(name)) gone.insert(name);
  EXPECT_TRUE(missing.empty()) << "mutable statics BookGlobals does not reset:" << joined(missing);
  EXPECT_TRUE(gone.empty()) << "names in BookGlobals::kStatics that src/ no longer holds:"
                            << joined(gone);
}

// The scan sees each way a static is written, and passes over constants, functions, member
// definitions and constructors' member initialisers.
TEST(BookGlobals, TheScanFindsEachKindOfStatic) {
  // A static of a class is expected under its class path, such as A::Inner::flag, and one at file
  // or function level under the file name, such as f.cpp:count. Namespaces leave no trace in the
  // name: the variable in ns is f.cpp:name.
  struct Case {
    const char* code;
    std::set<std::string> found;
  };
  // Two cases are easy to misread. An out-of-class definition such as int A::count = 0 is expected
  // to give nothing, since the declaration inside the class is what counts. const char* text is
  // expected in the result, because only the characters are const and the pointer can be changed.
  const Case cases[] = {
      {"class A {\n public:\n  static inline int n = 0;\n  static int m;\n};", {"A::n", "A::m"}},
      {"struct A final : public B<int> {\n  static std::function<void(const std::string&)> "
       "hook;\n};",
       {"A::hook"}},
      {"class A {\n  struct Inner {\n    static bool flag;\n  };\n};", {"A::Inner::flag"}},
      {"namespace {\nbool pending = false;\nint hook{-1};\n}  // namespace",
       {"f.cpp:pending", "f.cpp:hook"}},
      {"static std::vector<int> cache;\nnamespace ns {\nstd::string name = \"x\";\n}",
       {"f.cpp:cache", "f.cpp:name"}},
      {"int& counter() {\n  static int count = 0;\n  if (count) {\n    static auto once = [] { "
       "return 1; }();\n  }\n"
       "  return count;\n}",
       {"f.cpp:count", "f.cpp:once"}},
      {"class A {\n  static constexpr int N = 1;\n  static const std::string S;\n  static inline "
       "const int K = 2;\n"
       "  static void f();\n  static std::shared_ptr<A> make(int x = 0);\n  int member = 0;\n};",
       {}},
      {"const int limit = 3;\nconstexpr double scale = 1.0;\nvoid f();\nusing Alias = "
       "int;\nnamespace fs = std::filesystem;\n"
       "int A::count = 0;\nstd::vector<int> A::list{1, 2};\nextern int elsewhere;",
       {}},
      {"A::A() : B(std::move(x)), start{0, 0}, end{0, 0} {}\nB::B() : x{1}, y(2) {\n  run();\n}\n"
       "bool operator==(const A&, const A&) = default;\nenum class E { One = 1, Two };",
       {}},
      {"// static int commented = 0;\n/* static int hidden; */\nconst char* text = \"static int "
       "quoted = 1;\";\n"
       "void f() { static const int fixed = 1; }",
       {"f.cpp:text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::set<std::string> found;
    test_support::mutable_statics_detail::scanFile("f.cpp", c.code, found);
    EXPECT_EQ(found, c.found);
  }
}

// Each global set away from its default through the book's own setters comes back with reset().
TEST(BookGlobals, ResetPutsEachGlobalBack) {
  BookGlobals guard;
  auto stores = std::make_shared<rt::MemoryLocalStores>();
  auto audio = std::make_shared<rt::RecordingSoundService>();
  auto opener = std::make_shared<rt::RecordingUrlOpener>();
  // Read before the override at the end of this block, as the last check needs the folder to
  // compare with.
  const std::string defaultFolder = rt::ApplicationFolder::nativePath();

  GameDispatcher::getInstance().addEventListener("left", [](rt::Event&) {});
  GameModel::getInstance();
  LanguageModel::getInstance();
  GameParams::model = &GameModel::getInstance();
  GameParams::initContext();
  GameStates::setGlobalState("klucz", 1);
  // Any value other than the default will do in these assignments; a setting left at its default
  // would pass the check below even if reset() did nothing.
  GameStates::currentState = GameStates::PREINIT + 1;
  ScreenSize::width = 1;
  DeviceDetectUtils::forceSystem = DeviceDetectUtils::OS_ANDROID;
  InteractiveParams::setTouchEnabled(true);
  FPSParams::min = 10;
  DeploymentSettings settings;
  settings.appId = "app";
  settings.soUri = "store";
  // One apply() is read back in three places below: GameModel::APP_ID, ExternalLinks::SO_URI and
  // DeploymentSettings::applied().
  settings.apply();
  ExternalLinks::SOUNDS_URL_PREFIX = "http://sounds/";
  ZorpAndNibbetMobileAndroid::settings().appId = "app";
  // For the hooks only being set matters: after reset() the checks test whether each one holds a
  // function, so what these lambdas return plays no part.
  ZorpAndNibbetMobileAndroid::classExists = [](const std::string&) { return true; };
  BookClassSpace::registerClass("Extra",
                                [](std::shared_ptr<const rt::Timeline>) { return nullptr; });
  ScreenController::classFactory = [](const std::string&) { return nullptr; };
  ScreenController::assetsURL = "assets/";
  Star::starClass = [] { return std::shared_ptr<CoreTapButton>(); };
  S08::bubbleClass = [] { return nullptr; };
  ScreenIndex::symbolFactory = [](const std::string&) { return nullptr; };
  LanguageSelector::flagFactory = [] { return std::shared_ptr<CoreTapButton>(); };
  CoreView::onPageBuilt = [](int) {};
  CoreButton::propagateEventsDefault = true;
  AccController::useKeyboard = true;
  MovieClipController::stopAtAdd = true;
  MovieClipController::play();
  SoundElement::defaultStartTime = 2;
  rt::setRandomSource([] { return 0.5; });
  rt::UrlOpener::setInstance(opener);
  rt::LocalStores::setInstance(stores);
  rt::setSoundService(audio);
  rt::ApplicationFolder::setNativePath("/nowhere");

  BookGlobals::reset();

  EXPECT_FALSE(GameDispatcher::getInstance().hasEventListener("left")) << "a new hub";
  EXPECT_EQ(GameParams::model, nullptr);
  EXPECT_EQ(GameParams::context, nullptr);
  EXPECT_EQ(GameStates::getGlobalStateInt("klucz"), 0);
  EXPECT_EQ(GameStates::currentState, GameStates::PREINIT);
  EXPECT_EQ(ScreenSize::width, 1024);
  EXPECT_EQ(DeviceDetectUtils::forceSystem, "");
  EXPECT_FALSE(InteractiveParams::touchEnabled());
  EXPECT_EQ(InteractiveParams::TAP, "click");
  EXPECT_EQ(FPSParams::min, -1);
  EXPECT_EQ(GameModel::APP_ID, "");
  EXPECT_EQ(ExternalLinks::SO_URI, "");
  EXPECT_EQ(DeploymentSettings::applied().appId, "");
  EXPECT_EQ(ExternalLinks::SOUNDS_URL_PREFIX, "");
  EXPECT_EQ(ZorpAndNibbetMobileAndroid::settings().appId, "");
  EXPECT_FALSE(ZorpAndNibbetMobileAndroid::classExists);
  EXPECT_FALSE(BookClassSpace::hasClass("Extra"));
  EXPECT_FALSE(ScreenController::classFactory);
  EXPECT_EQ(ScreenController::assetsURL, "");
  EXPECT_FALSE(Star::starClass);
  EXPECT_FALSE(S08::bubbleClass);
  EXPECT_FALSE(ScreenIndex::symbolFactory);
  EXPECT_FALSE(LanguageSelector::flagFactory);
  EXPECT_FALSE(CoreView::onPageBuilt);
  EXPECT_FALSE(CoreButton::propagateEventsDefault);
  EXPECT_FALSE(AccController::useKeyboard);
  EXPECT_FALSE(MovieClipController::stopAtAdd);
  EXPECT_FALSE(MovieClipController::playing);
  EXPECT_EQ(SoundElement::defaultStartTime, 0);
  // This check goes through the setter: its return value is expected to be empty when no source of
  // the test's own was installed before the call.
  EXPECT_FALSE(rt::setRandomSource(nullptr)) << "the random source is the default again";
  // The test still holds the three services, so their addresses cannot have been reused and a
  // different address means a different object.
  EXPECT_NE(&rt::UrlOpener::instance(), opener.get());
  EXPECT_NE(&rt::LocalStores::instance(), stores.get());
  EXPECT_NE(&rt::SoundService::instance(), audio.get());
  EXPECT_EQ(rt::ApplicationFolder::nativePath(), defaultFolder);
}

}  // namespace
