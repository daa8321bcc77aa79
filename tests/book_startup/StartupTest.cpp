/*
 * Starts the whole book view on a headless driver, frame by frame, and checks the states, log
 * lines, unpacked files and display tree that result. SetUp lays out a scratch application folder,
 * a sound archive and a scripted delivery service, and replaces the reader and class lookup of the
 * scenes package with closures over fixture fields. A test adjusts settings, services or those
 * fields first, then calls start() and drives the view with runUntilState() or a fixed number of
 * frames. stop() takes down the view and the global objects, which lets one test start the book
 * several times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZorpAndNibbetMobileAndroid.h"
#include "control/AccController.h"
#include "control/FrameController.h"
#include "control/FrameTicker.h"
#include "control/MovieClipController.h"
#include "control/ScreenController.h"
#include "events/GameDispatcher.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/ExternalLinks.h"
#include "params/GameParams.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "runtime/assets/AssetContext.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/device/Device.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/services/Services.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/storage/LocalStores.h"
#include "runtime/storage/StorageFolder.h"
#include "runtime/storage/TestExpansionFiles.h"
#include "runtime/tween/Tween.h"
#include "runtime/window/WindowApplication.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPackages.h"
#include "tools/lib/package/PackageWriter.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "view/BookClassSpace.h"
#include "view/buttons/CoreTapButton.h"
#include "view/components/KestrumIntro.h"
#include "view/components/NavigationContainer.h"
#include "vobjects/AccelerometerVO.h"
#include "vobjects/ConfigVO.h"

namespace {

namespace fs = std::filesystem;

// Bounds runUntilState, so a start that stalls ends as a failed assertion and not as an endless
// loop.
constexpr int kFrameLimit = 900;

// A zip archive with the sound tree at its root, as the expansion file holds it.
void writeArchive(const fs::path& path) {
  // Unpacking goes into storage/assets and keeps the entry's own path, so this sound ends up as
  // storage/assets/assets/sound/m00/m00_reka.mp3, with "assets" twice.
  test_support::writeZip(path, "assets/sound/m00/m00_reka.mp3", "ID3 stand-in sound");
}

// Several hooks set here are static or global, so SetUp assigns them afresh for each test, and a
// test that restarts the book calls stop() between two starts.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = test_support::testScratch("startup");
    fs::create_directories(base / "app" / "assets");
    // The text is no real package. That is enough while the scenesReader below ignores the path it
    // is given; the test with real packages overwrites this same file.
    std::ofstream(base / "app" / "assets" / "all") << "scenes stand-in";
    archive = base / "delivery.zip";
    writeArchive(archive);
    rt::installTestServices();
    rt::ApplicationFolder::setNativePath((base / "app").string());
    rt::StorageFolder::setNativePath((base / "storage").string());
    rt::setSoundService(audio);
    expansion = std::make_shared<rt::TestExpansionFiles>();
    expansion->setArchiveToDeliver(archive.string());
    expansion->setExpansionFolder((base / "expansion/").string());
    fs::create_directories(base / "expansion");
    rt::ExpansionFiles::setInstance(expansion);
    auto& settings = ZorpAndNibbetMobileAndroid::settings();
    // The settings object is shared by all tests of the process; assigning an empty one drops
    // sizes and address prefixes that an earlier test has set.
    settings = {};
    settings.expansionPublicKey = "S0VZ";
    settings.expansionSalt = std::vector<std::int8_t>(20, 7);
    // With zero an archive of any size is accepted. A non-zero value is compared with the size of
    // the delivered copy, as the wrong-size case below shows.
    settings.mainFileSize = 0;
    // The view's stored values live under this name: the test of the rating flag opens
    // "startup-test/params" to plant its value.
    settings.soUri = "startup-test";
    // Both closures read packageError and missingClass when the view calls them, so a test chooses
    // the outcome by setting the field before start().
    ZorpAndNibbetMobileAndroid::scenesReader = [this](const std::string&) {
      if (!packageError.empty()) throw std::runtime_error(packageError);
      return rt::AssetContext::AnimationMaker([] { return std::make_shared<rt::Sprite>(); });
    };
    // The lookup denies exactly one name. The default "none" is no page class, so then every page
    // counts as present.
    ZorpAndNibbetMobileAndroid::classExists = [this](const std::string& name) {
      return name != missingClass;
    };
    // Stand-ins for the package's page artwork: a small page with one drawn child.
    for (const auto& name : ZorpAndNibbetMobileAndroid::pageClassNames()) {
      // The factory ignores its timeline and builds a new page at each call, so a restarted book
      // does not get display objects of the previous run.
      BookClassSpace::registerClass(name, [](std::shared_ptr<const rt::Timeline>) {
        auto page = std::make_shared<rt::Sprite>();
        auto plane = std::make_shared<rt::Sprite>();
        plane->graphics().beginFill(0x336699);
        plane->graphics().drawRect(0, 0, 1024, 768);
        plane->graphics().endFill();
        page->addChild(plane);
        return std::static_pointer_cast<rt::DisplayObject>(page);
      });
    }
    states.clear();
    // In place before start(), so that the record begins with the first state, the 0 in the {0, 1,
    // 2} of a full start.
    CoreView::onStateChanged = [this](int s) { states.push_back(s); };
  }

  // The book goes first, while the services it was started with are still installed. Then new test
  // services replace them, and the storage path stops pointing into this test's scratch folder.
  void TearDown() override {
    stop();
    rt::installTestServices();
    rt::StorageFolder::setNativePath("");
  }

  // Everything a start leaves behind goes, as at the end of a process.
  void stop() {
    // Null when a test has already called stop() itself and TearDown calls it again; the rest can
    // then be repeated without a view.
    if (view) {
      // The stage is asked to drop the view by raw pointer. The fixture's shared pointer still
      // keeps the object alive here, until the reset that follows.
      if (view->parent()) view->parent()->removeChild(view.get());
      view.reset();
    }
    rt::Tween::killAll();
    // These outlive the view, so they are released by hand and after it. Without this a second
    // start() in the same test would begin with the model, language and state of the run before.
    GameModel::releaseInstance();
    GameDispatcher::releaseInstance();
    FrameController::releaseInstance();
    FrameTicker::releaseInstance();
    LanguageModel::releaseInstance();
    DeviceDetectUtils::reset();
    ScreenSize::reset();
    GameStates::reset();
    MovieClipController::stopAtAdd = false;
    InteractiveParams::setTouchEnabled(false);
    ExternalLinks::SO_URI.clear();
    ExternalLinks::SOUNDS_URL_PREFIX.clear();
    // Cleared because the model it stood for was released above.
    GameParams::model = nullptr;
    rt::AssetContext::setDefaultContext(nullptr);
  }

  // Creates the view and puts it on the stage without running a frame, so the state is still
  // PREINIT on return. Settings, services and device data must be set before; the address
  // prefixes, for example, have already been taken over when it returns.
  void start() {
    view = CoreView::create<ZorpAndNibbetMobileAndroid>(&driver.stage());
    driver.stage().addChild(view);
  }

  // Runs frames until the view reaches the state or the limit.
  bool runUntilState(int state) {
    for (int i = 0; i < kFrameLimit; ++i) {
      // Tested before the frame: a state already reached costs no frame, and no further frame runs
      // once the state appears, so the caller sees the view as it was at that moment.
      if (view->state() == state) return true;
      driver.frame();
    }
    // The loop looks before each frame, so the result of the last frame still has to be looked at
    // here.
    return view->state() == state;
  }

  fs::path base;
  // The source that the service delivers from. The delivered copy is a separate file in
  // base/expansion, under the name the service gives it.
  fs::path archive;
  // One driver serves all starts of a test, so its log keeps growing; tests call clearLog() before
  // they check that a line is missing from a later start.
  rt::HeadlessDriver driver;
  std::shared_ptr<rt::RecordingSoundService> audio = std::make_shared<rt::RecordingSoundService>();
  std::shared_ptr<rt::TestExpansionFiles> expansion;
  std::shared_ptr<ZorpAndNibbetMobileAndroid> view;
  // When not empty, the scenes reader throws with this text in place of returning a maker.
  std::string packageError;
  std::string missingClass = "none";
  std::vector<int> states;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(StartupTest, FirstStartUnpacksLoadsThePagesAndPlaysTheIntroToTheTitlePage) {
  start();
  // No frame has run yet, so the preloader exists but is still fully transparent.
  EXPECT_EQ(view->state(), GameStates::PREINIT);
  ASSERT_NE(view->preloader(), nullptr);
  EXPECT_EQ(view->preloader()->alpha(), 0);
  ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();

  EXPECT_EQ(states, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(GameStates::currentState, GameStates::MENU);
  EXPECT_TRUE(expansion->isSetUp());
  // Nothing was marked as delivered, so the service had to start exactly one download before the
  // unpacking.
  EXPECT_EQ(expansion->downloadsStarted(), 1);
  ASSERT_EQ(expansion->files().size(), 1u);
  EXPECT_EQ(expansion->files()[0].kind, "main");
  EXPECT_EQ(expansion->files()[0].versionCode, 1000001);
  EXPECT_TRUE(fs::is_regular_file(base / "storage/assets/assets/sound/m00/m00_reka.mp3"));
  // The sound address must lead to the folder inside the unpacked tree, hence the doubled "assets"
  // here too.
  EXPECT_EQ(ExternalLinks::SOUNDS_URL(), rt::StorageFolder::url() + "assets/assets/sound/");

  // The debug lines of the first start, in order.
  const std::string& log = driver.log();
  size_t at = 0;
  for (const char* line : {"EXTERNAL_URL:file://", "exp Connected",
                           "exp State:", "exp Progress - timeRemaining:", "UNZIP COMPLETE",
                           "TESTOWANIE ZAKOŃCZONE POWODZENIEM"}) {
    // Each search begins where the previous line was found. That checks the order while other log
    // lines may lie in between; a line that appears only earlier counts as missing.
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << log;
    at = found;
  }
  for (const auto& line : driver.logLines()) EXPECT_FALSE(line.starts_with("ERROR")) << line;

  const auto& list = GameModel::getInstance().screensList();
  ASSERT_EQ(list.size(), 23u);
  // The list holds the pages in reading order, which is not the order of the numbers in their
  // names: position 1 is page class 04 and position 4 is 03, while positions 5 and 22 match their
  // numbers.
  EXPECT_EQ(list[0], "GameScreen_00_i2");
  EXPECT_EQ(list[1], "GameScreen_04_i2");
  EXPECT_EQ(list[4], "GameScreen_03_i2");
  EXPECT_EQ(list[5], "GameScreen_05_i2");
  EXPECT_EQ(list[22], "GameScreen_22_i2");
  EXPECT_EQ(GameModel::getInstance().config()->screenCount, 23u);

  // The preloader and the intro are gone; the page and stars-bar containers lead the root.
  EXPECT_EQ(view->preloader(), nullptr);
  EXPECT_EQ(view->intro(), nullptr);
  ASSERT_NE(view->root(), nullptr);
  EXPECT_EQ(view->root()->name(), "root");
  EXPECT_EQ(view->root()->getChildIndex(view->screenContainer().get()), 0);
  EXPECT_EQ(view->root()->getChildIndex(view->starsBarContainer().get()), 1);
  EXPECT_TRUE(view->screenContainer()->visible());
  // The first page was built behind the intro and runs now.
  ASSERT_NE(view->screenController(), nullptr);
  const auto& page = view->screenController()->screenContainer();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->parent(), view->screenContainer().get());
  EXPECT_EQ(page->numChildren(), 1);  // the page's plane, moved over child by child
  // The last child is drawn on top, so the navigation has to stay above the page and anything else
  // in the root.
  EXPECT_EQ(view->root()->getChildIndex(view->navigation().get()), view->root()->numChildren() - 1);
  EXPECT_NE(GameModel::getInstance().soundController, nullptr);
  EXPECT_EQ(DeviceDetectUtils::os, DeviceDetectUtils::OS_ANDROID);
  EXPECT_TRUE(rt::WindowApplication::instance().keepAwake());
  EXPECT_EQ(driver.stage().align, "TL");
}

// stop() clears memory but not the scratch storage, so the second start finds the sounds unpacked
// by the first. The new service object starts with its counters at zero, which means that whatever
// it records belongs to the second start.
TEST_F(StartupTest, ARestartFindsTheFolderAndLeavesTheServiceAlone) {
  start();
  ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
  stop();
  driver.clearLog();
  expansion = std::make_shared<rt::TestExpansionFiles>();
  rt::ExpansionFiles::setInstance(expansion);
  states.clear();

  start();
  ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
  EXPECT_FALSE(expansion->isSetUp());
  EXPECT_EQ(expansion->downloadsStarted(), 0);
  EXPECT_TRUE(expansion->files().empty());
  EXPECT_FALSE(driver.logContains("UNZIP")) << driver.log();
  EXPECT_FALSE(driver.logContains("exp ")) << driver.log();
}

TEST_F(StartupTest, AnAlreadyDeliveredFileIsUnpackedWithoutADownload) {
  // The copy has to lie under the very name the service works out for this kind and version, since
  // that is where the unpacking reads from. The flag alone would announce a file that is not
  // there.
  fs::copy_file(archive, base / "expansion" / expansion->fileName({"main", 1000001, 0}));
  expansion->setDelivered(true);
  start();
  ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
  EXPECT_EQ(expansion->downloadsStarted(), 0);
  EXPECT_TRUE(driver.logContains("UNZIP COMPLETE"));
}

TEST_F(StartupTest, WithoutTheServiceTheBookStartsSilent) {
  // With no service there is no delivery and no unpacking, yet the menu is reached. Later tests
  // use the same null service to skip the sounds when they are about something else.
  rt::ExpansionFiles::setInstance(nullptr);
  start();
  ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
  EXPECT_FALSE(fs::exists(base / "storage/assets"));
  EXPECT_FALSE(driver.logContains("UNZIP"));
}

// After a failed unpacking the book goes on without its sounds, and a bad copy goes, so that the
// next start (with the good archive back) redoes it.
TEST_F(StartupTest, AFailedUnpackingGivesAnErrorLineAndTheBookGoesOnWithoutSounds) {
  // Where the delivered copy lies; whether it survives a failure is part of what each case
  // expects.
  const fs::path copy = base / "expansion" / expansion->fileName({"main", 1000001, 0});
  // The bytes of the intact archive are kept in memory, because several cases overwrite the file
  // and the recovery start needs it back.
  const std::string good = [this] {
    std::ifstream in(archive, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* error;
    bool copyKept;  // a good copy stays for the next start's unpacking
  };
  // The closures read archive and expansion when prepare() is called, not when the table is built.
  // This matters because the loop replaces the expansion object after each case, and the last case
  // must script the current one.
  const std::vector<Case> cases = {
      {"not an archive", [&] { std::ofstream(archive, std::ios::trunc) << "not a zip archive"; },
       "is damaged (cannot open ", false},
      {"damaged, of the right size",
       [&] {
         // One byte of the entry's packed data changed: the checksum tells.
         test_support::writeZip(archive, "assets/sound/m00/m00_reka.mp3", std::string(4000, 'x'));
         std::fstream io(archive, std::ios::in | std::ios::out | std::ios::binary);
         // A ZIP local file header has a fixed part of 30 bytes, followed by the entry name, here
         // 29 characters. Offset 63 is therefore the fifth byte of the packed data, past the
         // header, so the archive still opens and only its content is wrong. The sum must follow
         // the name if the entry is renamed.
         io.seekp(30 + 29 + 4);
         io.put('\x55');
         // The true size is set so that the size comparison passes and the damage has to be found
         // by the checksum.
         ZorpAndNibbetMobileAndroid::settings().mainFileSize =
             static_cast<std::int64_t>(fs::file_size(archive));
       },
       "is damaged (damaged entry assets/sound/m00/m00_reka.mp3", false},
      {"of the wrong size",
       [&] {
         // The archive is intact in this case; one byte too many in the expected size is enough to
         // have it refused.
         ZorpAndNibbetMobileAndroid::settings().mainFileSize =
             static_cast<std::int64_t>(fs::file_size(archive)) + 1;
       },
       " bytes, not ", false},
      {"storage that cannot be written",
       [&] {
         // A regular file stands where a parent folder would be needed, so the storage folder
         // cannot be created. The delivered copy is not at fault and is expected to stay.
         std::ofstream(base / "in-the-way") << "a file";
         rt::StorageFolder::setNativePath((base / "in-the-way" / "storage").string());
       },
       "the sounds cannot be unpacked into ", true},
      {"a download that fails", [&] { expansion->setFailDownload(true); },
       "the expansion file could not be delivered (scripted failure)", false},
  };
  // Each case runs two starts: one that fails in its own way, and one under good conditions that
  // must recover. The clean-up at the end makes the next case a first start again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    start();
    ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
    EXPECT_TRUE(driver.logContains(c.error)) << driver.log();
    EXPECT_TRUE(driver.logContains("; the book goes on without sounds")) << driver.log();
    EXPECT_FALSE(driver.logContains("UNZIP COMPLETE"));
    // No half-made folder may remain, because a start that finds the folder takes the sounds as
    // unpacked and leaves the service alone.
    EXPECT_FALSE(rt::StorageFolder::exists("assets"));
    EXPECT_EQ(fs::exists(copy), c.copyKept) << "the delivered copy";
    EXPECT_EQ(GameModel::getInstance().screensList().size(), 23u);

    // The next start, with the good archive back and the storage as it should be.
    stop();
    driver.clearLog();
    // The temporary stream is closed at the end of this statement, so the whole archive is on disk
    // before the next start reads it.
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << good;
    ZorpAndNibbetMobileAndroid::settings().mainFileSize = 0;
    rt::StorageFolder::setNativePath((base / "storage").string());
    expansion = std::make_shared<rt::TestExpansionFiles>();
    expansion->setArchiveToDeliver(archive.string());
    expansion->setExpansionFolder((base / "expansion/").string());
    // Taken from the disk: where the good copy was kept, the start unpacks it directly, and in the
    // other cases a new download has to bring it.
    expansion->setDelivered(fs::exists(copy));
    rt::ExpansionFiles::setInstance(expansion);
    start();
    ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
    EXPECT_TRUE(driver.logContains("UNZIP COMPLETE")) << driver.log();
    EXPECT_TRUE(fs::is_regular_file(base / "storage/assets/assets/sound/m00/m00_reka.mp3"));
    stop();
    driver.clearLog();
    // Both the unpacked sounds and the delivered copy must go, or the next case would find its
    // work done and never meet its error.
    fs::remove_all(base / "storage");
    fs::remove(copy);
    expansion = std::make_shared<rt::TestExpansionFiles>();
    expansion->setArchiveToDeliver(archive.string());
    expansion->setExpansionFolder((base / "expansion/").string());
    rt::ExpansionFiles::setInstance(expansion);
  }
}

TEST_F(StartupTest, APackageThatFailsGivesItsErrorLineAndStops) {
  struct Case {
    const char* name;
    std::string packageError;
    std::string missingClass;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"unreadable", "symbols.json: unexpected end of input", "none",
       "ERROR: symbols.json: unexpected end of input"},
      {"page missing", "", "GameScreen_17_i2",
       "ERROR: the scenes package has no class GameScreen_17_i2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    packageError = c.packageError;
    missingClass = c.missingClass;
    rt::ExpansionFiles::setInstance(nullptr);
    start();
    // A fixed number of frames, since the failing start stays in PREINIT and there is no later
    // state to wait for.
    driver.frames(240);
    EXPECT_TRUE(driver.logContains(c.line)) << driver.log();
    EXPECT_EQ(view->state(), GameStates::PREINIT);
    EXPECT_EQ(view->intro(), nullptr);
    stop();
    driver.clearLog();
  }
}

TEST_F(StartupTest, TheParamsStoreDecidesNeverRateAgain) {
  struct Case {
    const char* stored;  // null: no value
    bool expected;
  };
  // Only the exact text "1" counts as a yes; another word such as "yes" is treated like a missing
  // value.
  for (const Case c :
       {Case{"1", true}, Case{"0", false}, Case{"yes", false}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    rt::ExpansionFiles::setInstance(nullptr);
    auto store = rt::LocalStores::instance().open("startup-test/params", "/");
    // The store keeps its values from one round to the next; without the clearing, the round with
    // no value would still see "yes".
    store->clear();
    if (c.stored) store->set("neverRateAgain", std::string(c.stored));
    start();
    // The flag has been read by the time the intro begins, so the run need not go on to the menu.
    ASSERT_TRUE(runUntilState(GameStates::INTRO)) << driver.log();
    EXPECT_EQ(GameModel::getInstance().neverRateAgain, c.expected);
    stop();
  }
}

TEST_F(StartupTest, TheTiltShiftFollowsTheScreenShape) {
  struct Case {
    int width, height;
    double shift;
  };
  // A 4:3 screen and a 16:9 one; the wider shape gets the smaller shift. The second value is
  // rounded to two decimals, hence the tolerance.
  for (const Case c : {Case{1024, 768, 219}, Case{1920, 1080, 154.33}}) {
    SCOPED_TRACE(c.width);
    rt::ExpansionFiles::setInstance(nullptr);
    auto info = rt::Device::testInfo();
    info.screenWidth = c.width;
    info.screenHeight = c.height;
    // The screen size must be set before the view is created; stop() resets the measured sizes so
    // that the next round measures again.
    rt::Device::set(info);
    start();
    ASSERT_TRUE(runUntilState(GameStates::INTRO)) << driver.log();
    EXPECT_NEAR(GameModel::getInstance().config()->accelerometer->shiftMax.x, c.shift, 0.01);
    stop();
  }
}

TEST_F(StartupTest, OnlyButtonsAreaAndBlockerTakeThePointer) {
  rt::ExpansionFiles::setInstance(nullptr);
  start();
  ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
  auto page = std::make_shared<rt::Sprite>();
  auto plain = std::make_shared<rt::Sprite>();
  auto blocker = std::make_shared<rt::Sprite>();
  blocker->setName("blocker");
  auto insideBlocker = std::make_shared<rt::Sprite>();
  blocker->addChild(insideBlocker);
  auto button = std::make_shared<CoreTapButton>();
  // A hit area outside a button (the rule leaves it as it is, children included).
  auto area = std::make_shared<rt::Sprite>();
  area->setName("area");
  auto insideArea = std::make_shared<rt::Sprite>();
  area->addChild(insideArea);
  plain->addChild(area);
  auto art = std::make_shared<rt::Sprite>();
  button->addChild(art);
  plain->addChild(button);
  page->addChild(plain);
  page->addChild(blocker);
  // The whole tree is put together first and joins the page container last. The pointer flags are
  // checked straight afterwards, with no frame in between, so they must be settled by the adding
  // itself.
  view->screenContainer()->addChild(page);

  EXPECT_FALSE(page->mouseEnabled());
  EXPECT_FALSE(plain->mouseEnabled());
  EXPECT_TRUE(button->mouseEnabled());
  EXPECT_TRUE(area->mouseEnabled());
  EXPECT_TRUE(insideArea->mouseEnabled());
  // Artwork inside a button is switched off so that the button itself is the one that takes the
  // tap.
  EXPECT_FALSE(art->mouseEnabled());
  EXPECT_TRUE(blocker->mouseEnabled());
  EXPECT_TRUE(insideBlocker->mouseEnabled());
  EXPECT_FALSE(view->screenContainer()->mouseEnabled());
}

// The first page's artwork comes from a package that the real reader loads: one child, so the
// page controller moves it over in one frame.
TEST_F(StartupTest, ADeepWideOrHugePackageEndsInAnErrorLineOrABuiltPage) {
  // The package comes in by value, so the caller's definition stays unchanged and the result
  // carries the extra page symbol.
  auto pageOf = [](rt::PackageDefinition pkg, const std::string& child) {
    rt::SymbolDefinition page = test_support::symbolOf("GameScreen_00_i2");
    page.timeline.children.push_back(test_support::symbolChild(child, 0, "art"));
    pkg.symbols.push_back(page);
    return pkg;
  };
  rt::PackageDefinition wide;
  wide.symbols.push_back(test_support::wideSymbol("wide", 10000));
  rt::PackageDefinition huge;
  huge.symbols.push_back(test_support::symbolOf("picture"));
  rt::BitmapDefinition bitmap;
  bitmap.name = "sky";
  bitmap.file = "sky.png";
  // 16384 x 16384 is 268435456 pixels, sixteen times the limit in the message. The data is just
  // four bytes, so the error about the size shows that the declared dimensions are checked before
  // the picture is decoded.
  bitmap.width = bitmap.height = 16384;
  bitmap.bytes = {0x89, 'P', 'N', 'G'};
  huge.bitmaps.push_back(bitmap);
  struct Case {
    const char* what;
    rt::PackageDefinition package;
    const char* error;  // null: the page is built
    int levels = 0;     // below the page's child
    int children = 0;   // of the page's child
  };
  // The two chains sit on either side of the limit. With 62 levels below it, the page's child
  // makes 63 nested objects, and the page itself makes 64, which still passes; one more level
  // gives 65 and is refused.
  const std::vector<Case> cases = {
      {"deep", pageOf(test_support::nestedChain("d", 62), "d0"), nullptr, 62, 1},
      {"too deep", pageOf(test_support::nestedChain("d", 63), "d0"),
       "ERROR: scenes package: symbol \"GameScreen_00_i2\" nests display objects more than 64 "
       "levels deep"},
      {"wide", pageOf(wide, "wide"), nullptr, 1, 10000},
      {"huge picture", pageOf(huge, "picture"),
       "ERROR: scenes package: bitmap 1: the image is 16384x16384, more than 16777216 pixels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BookClassSpace::reset();
    for (const auto& name : ZorpAndNibbetMobileAndroid::pageClassNames()) {
      if (name != "GameScreen_00_i2")
        BookClassSpace::registerClass(name, rt::containerFactoryOf<rt::Sprite>());
    }
    ZorpAndNibbetMobileAndroid::scenesReader = nullptr;  // the book's own reader
    assets::writeFileAtomically((base / "app/assets/all").string(),
                                assets::packageBytes(c.package));
    rt::ExpansionFiles::setInstance(nullptr);
    start();
    if (c.error) {
      driver.frames(120);
      EXPECT_TRUE(driver.logContains(c.error)) << driver.log();
      EXPECT_EQ(view->state(), GameStates::PREINIT);
    } else {
      ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
      const auto& page = view->screenController()->screenContainer();
      ASSERT_NE(page, nullptr);
      auto art = page->getChild<rt::DisplayObjectContainer>("art");
      ASSERT_NE(art, nullptr);
      EXPECT_EQ(art->numChildren(), c.children);
      int levels = 0;
      // Goes down along the first child and counts each step. For the wide package that is one
      // step: the child has 10000 children, and the first of them has none.
      for (auto level = art; level && level->numChildren() > 0; ++levels) {
        level = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(level->getChildAt(0));
      }
      EXPECT_EQ(levels, c.levels);
    }
    stop();
    driver.clearLog();
  }
}

TEST_F(StartupTest, AnUnpackingKilledEarlierLeavesNoTemporaryFolderBehind) {
  // The name is like that of a temporary unpacking folder with some ending. The start must remove
  // it and still unpack the sounds properly, not take the half file for finished work.
  const fs::path stale = base / "storage/.assets.unzip-K1lled";
  fs::create_directories(stale / "assets/sound");
  std::ofstream(stale / "assets/sound/half.mp3") << "half a sound";
  start();
  ASSERT_TRUE(runUntilState(GameStates::MENU)) << driver.log();
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::is_regular_file(base / "storage/assets/assets/sound/m00/m00_reka.mp3"));
}

TEST_F(StartupTest, TheReviewAddressComesFromItsOwnSetting) {
  auto& settings = ZorpAndNibbetMobileAndroid::settings();
  // The two prefixes differ, so a mix-up of store and review address would show. No frame is
  // needed, as start() already hands them to the model.
  settings.appId = "book.id";
  settings.storeUrlPrefix = "https://store.example/app/";
  settings.reviewUrlPrefix = "https://review.example/rate/";
  rt::ExpansionFiles::setInstance(nullptr);
  start();
  EXPECT_EQ(GameModel::REVIEW_URL_PREFIX, "https://review.example/rate/");
  EXPECT_EQ(GameModel::STORE_URL_PREFIX, "https://store.example/app/");
}

}  // namespace
