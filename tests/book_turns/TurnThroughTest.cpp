// The whole book on the assets the build made, headless: start-up, the title page, every page
// turn forward to the end and round to the title page, turns backward, a restart, and a missing
// cut-scene picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ZorpAndNibbetMobileAndroid.h"
#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "app/ProgramOptions.h"
#include "control/AppStateMachine.h"
#include "control/sound/SoundController.h"
#include "control/sound/SoundElement.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "model/GameModel.h"
#include "params/GameStates.h"
#include "params/SoundGroupNames.h"
#include "params/StarsParam.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/display/Stage.h"
#include "runtime/package/PackageLoader.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenPoints.h"
#include "tools/lib/package/PackageWriter.h"
#include "view/components/Cutscene.h"
#include "view/components/NavigationContainer.h"
#include "view/components/Star.h"
#include "vobjects/ConfigVO.h"
#include "vobjects/SoundGroup.h"
#include "vobjects/SoundVO.h"

namespace {

namespace fs = std::filesystem;

using namespace test_support::points;
// The thumbnail of page 8 on the index picture.
constexpr double kPage8X = 430, kPage8Y = 230;

class TurnThroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = fs::path(BOOK_BINARY_DIR) / "app";
    if (!fs::is_regular_file(app / "assets/all")) GTEST_SKIP() << "assets not built";
    base = test_support::testScratch("turns");
    CoreView::onPageBuilt = [this](int index) { built.push_back(index); };
  }

  void TearDown() override { close(); }

  // Starts the book on the application folder; the storage folder stays between starts.
  void open(const fs::path& appDir) {
    ASSERT_EQ(BookProgram::setUp(test_support::headlessBook(appDir, base / "storage"),
                                 test_support::bookProgram()),
              0);
    lines.clear();
    built.clear();
    book = std::make_unique<HeadlessBook>(
        1024, 768, [this](std::string_view line) { lines.emplace_back(line); });
    book->start();
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameEvent::BLOCK_NAVIGATION, [this](rt::Event&) { blocked = true; });
    hub.addEventListener(GameEvent::UNBLOCK_NAVIGATION, [this](rt::Event&) { blocked = false; });
  }

  void close() {
    book.reset();
    blocked = false;
  }

  CoreView& view() { return *book->view(); }
  ConfigVO& config() { return *GameModel::getInstance().config(); }
  int index() { return config().screenIndex(); }
  // Star spots of the page shown that show a star.
  int starsShown() {
    int n = 0;
    std::function<void(const rt::DisplayObject&)> count = [&](const rt::DisplayObject& object) {
      if (auto* spot = dynamic_cast<const Star*>(&object)) {
        n += spot->visible() && spot->star() ? 1 : 0;
      } else if (auto* container = object.asContainer()) {
        for (const auto& child : container->children()) count(*child);
      }
    };
    count(*view().screenContainer());
    return n;
  }

  // Runs frames until done, then lets the navigation bar's slides (0.25 s) end.
  bool runUntil(const std::function<bool()>& done, int maxFrames = kStepFrames) {
    return book->runUntil(done, maxFrames, kSettleFrames);
  }

  void tap(double x, double y) { book->tap(x, y); }

  bool idleIn(int state) {
    return view().state() == state && view().machine() && !view().machine()->turning() && !blocked;
  }
  bool cutsceneShown() { return view().state() == GameStates::CUTSCENE && !blocked; }

  // Sounds of the page groups ("m00" to "m22") that still play.
  std::vector<std::string> pageSoundsPlaying() {
    std::vector<std::string> playing;
    const auto& sounds = GameModel::getInstance().soundController;
    if (!sounds) return playing;
    const auto& groups = SoundGroupNames::pageGroups();
    const std::set<std::string> pageGroups(groups.begin(), groups.end());
    for (const auto& element : sounds->elements()) {
      if (!element->playing() || !element->soundVO || !element->soundVO->group) continue;
      const std::string& group = element->soundVO->group->name;
      if (pageGroups.count(group)) playing.push_back(group + "/" + element->soundVO->name);
    }
    return playing;
  }

  bool logged(const std::string& text) const {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string log() const {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  }

  // One whole turn with the arrow at (x, y): into the cut-scene and on to the next page. The
  // first turn starts with the title page's start button.
  void turn(double x, double y, int expectedIndex, bool fromStartButton = false) {
    const int from = index();
    if (fromStartButton) {
      tap(kStartX, kStartY);
    } else {
      tap(x, y);
    }
    ASSERT_TRUE(runUntil([this] { return cutsceneShown(); })) << "page " << from;
    // The page is gone with its sounds before the picture is shown.
    EXPECT_TRUE(pageSoundsPlaying().empty())
        << "page " << from << ": " << ::testing::PrintToString(pageSoundsPlaying());
    EXPECT_EQ(index(), from);
    tap(x, y);
    const int state = expectedIndex == 0 ? GameStates::MENU : GameStates::SCREEN;
    ASSERT_TRUE(runUntil([this, state] { return idleIn(state); })) << "page " << from;
    EXPECT_EQ(index(), expectedIndex);
    EXPECT_EQ(view().navigation()->state(), state);
  }

  // A copy of the built application folder (and its expansion) to spoil.
  fs::path copyOfTheApp() {
    const fs::path copy = base / "app";
    fs::copy(app, copy, fs::copy_options::recursive);
    fs::create_directories(base / "expansion");
    fs::copy(app.parent_path() / "expansion/main.zip", base / "expansion/main.zip");
    return copy;
  }

  void startToTitlePage() {
    ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::MENU); }, 3000)) << log();
  }

  fs::path app;
  fs::path base;
  std::unique_ptr<HeadlessBook> book;
  std::vector<std::string> lines;
  std::vector<int> built;
  bool blocked = false;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(TurnThroughTest, ForwardThroughEveryPageAndRoundToTheTitlePage) {
  open(app);
  startToTitlePage();
  EXPECT_TRUE(logged("UNZIP COMPLETE")) << log();
  EXPECT_EQ(index(), 0);
  ASSERT_EQ(config().screenCount, 23u);

  // The start button turns to the first page; from there the next arrow.
  turn(kNextX, kNextY, 1, true);
  for (int page = 1; page < 23; ++page) {
    turn(kNextX, kNextY, (page + 1) % 23);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(view().state(), GameStates::MENU);
  std::vector<int> expected;
  for (int i = 0; i < 23; ++i) expected.push_back(i);
  expected.push_back(0);
  EXPECT_EQ(built, expected);
  EXPECT_FALSE(logged("ERROR: ")) << log();
  EXPECT_FALSE(logged("LOADER ERROR")) << log();
  // Nothing of the turns stays behind: the sounds played are not kept in a list that would grow
  // with every page turned.
  auto* sounds = dynamic_cast<rt::RecordingSoundService*>(&rt::soundService());
  ASSERT_TRUE(sounds);
  EXPECT_TRUE(sounds->calls().empty()) << sounds->calls().size() << " lines kept";
}

TEST_F(TurnThroughTest, BackwardFromPageFiveAndTheOtherArrowReturns) {
  open(app);
  startToTitlePage();
  turn(kNextX, kNextY, 1, true);
  for (int page = 1; page < 5; ++page) turn(kNextX, kNextY, page + 1);
  ASSERT_EQ(index(), 5);

  // Back into the cut-scene of page 4, then forward again: page 5 is built anew.
  built.clear();
  tap(kPrevX, kPrevY);
  ASSERT_TRUE(runUntil([this] { return cutsceneShown(); }));
  EXPECT_EQ(view().cutscene()->direction, Cutscene::PREV);
  tap(kNextX, kNextY);
  ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::SCREEN); }));
  EXPECT_EQ(index(), 5);

  for (int page = 5; page > 1; --page) turn(kPrevX, kPrevY, page - 1);
  EXPECT_EQ(built, (std::vector<int>{5, 4, 3, 2, 1}));
  // Nothing lies before the title page's first story page but the title page.
  turn(kPrevX, kPrevY, 0);
  EXPECT_EQ(view().state(), GameStates::MENU);
}

TEST_F(TurnThroughTest, ARestartKeepsAFoundStarAndDoesNotUnpackAgain) {
  open(app);
  startToTitlePage();
  // The first star spot of the title page, where the reader sees it.
  std::shared_ptr<rt::DisplayObject> spot;
  std::function<void(rt::DisplayObject&)> find = [&](rt::DisplayObject& object) {
    if (spot) return;
    if (object.name() == "s0" && object.visible()) {
      spot = object.self();
      return;
    }
    if (auto* container = object.asContainer()) {
      for (const auto& child : container->children()) find(*child);
    }
  };
  find(*view().screenContainer());
  ASSERT_TRUE(spot);
  const rt::Rectangle r = spot->getBounds(&book->stage());
  tap(r.x + r.width / 2, r.y + r.height / 2);
  ASSERT_TRUE(runUntil([] { return StarsParam::totalStarsFound == 1; }, 120));
  close();

  open(app);
  startToTitlePage();
  EXPECT_FALSE(logged("UNZIP")) << log();
  EXPECT_FALSE(logged("exp ")) << log();
  EXPECT_EQ(StarsParam::totalStarsFound, 1);
}

TEST_F(TurnThroughTest, AMissingCutscenePictureLeavesTheCurtainToCarryTheTurn) {
  // The built application folder without the title page's cut-scene pictures.
  const fs::path copy = copyOfTheApp();
  for (const auto& entry : fs::directory_iterator(copy / "assets/cutscenes")) {
    if (entry.path().filename().string().rfind("cs_00", 0) == 0) fs::remove(entry.path());
  }
  open(copy);
  startToTitlePage();
  turn(kNextX, kNextY, 1, true);
  EXPECT_TRUE(logged("LOADER ERROR:")) << log();
  EXPECT_EQ(view().state(), GameStates::SCREEN);
}

TEST_F(TurnThroughTest, TheIndexJumpsToAPageAndTheCreditsOpenAndClose) {
  open(app);
  startToTitlePage();
  // Credits from the title page, closed again with the next arrow; the page, undrawn under
  // them, comes back with its stars.
  EXPECT_EQ(starsShown(), 4);
  tap(kCreditsX, kCreditsY);
  ASSERT_TRUE(runUntil([this] {
    return view().state() == GameStates::EXTERNAL_SCREEN && !blocked &&
           !view().screenContainer()->visible();
  }));
  tap(kNextX, kNextY);
  ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::MENU); }));
  EXPECT_TRUE(view().screenContainer()->visible());
  EXPECT_EQ(starsShown(), 4);

  // The index over the title page; page 8 chosen from it.
  built.clear();
  tap(kIndexX, kIndexY);
  // Down over the page, which is then hidden under it.
  ASSERT_TRUE(runUntil([this] {
    return view().state() == GameStates::INDEX && !view().screenContainer()->visible();
  }));
  tap(kPage8X, kPage8Y);
  ASSERT_TRUE(
      runUntil([this] { return idleIn(GameStates::SCREEN) && !view().machine()->index(); }));
  EXPECT_EQ(index(), 8);
  EXPECT_EQ(built, (std::vector<int>{8}));
  EXPECT_TRUE(view().screenContainer()->visible());
  // And on from there.
  turn(kNextX, kNextY, 9);
  EXPECT_FALSE(logged("ERROR: ")) << log();
}

TEST_F(TurnThroughTest, APageThatCannotBeMadeIsLeftEmptyAndTheBookTurnsOn) {
  // A package whose first story page is a bare shape instead of a page.
  const fs::path copy = copyOfTheApp();
  rt::PackageDefinition package = rt::PackageLoader::loadFile((copy / "assets/all").string());
  bool spoiled = false;
  for (auto& symbol : package.symbols) {
    if (symbol.name == "GameScreen_04_i2") {
      symbol.base = "Shape";
      spoiled = true;
    }
  }
  ASSERT_TRUE(spoiled);
  assets::writeFileAtomically((copy / "assets/all").string(), assets::packageBytes(package));
  open(copy);
  startToTitlePage();
  turn(kNextX, kNextY, 1, true);
  EXPECT_TRUE(logged("ERROR: the page class \"GameScreen_04_i2\" cannot be made")) << log();
  turn(kNextX, kNextY, 2);
}

TEST_F(TurnThroughTest, AScreenThatCannotBeMadeLeavesTheTitlePageRunning) {
  open(app);
  startToTitlePage();
  GameModel::getInstance().credits = "NoSuchScreen";
  tap(kCreditsX, kCreditsY);
  ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::MENU); }));
  EXPECT_TRUE(logged("ERROR: the external screen \"NoSuchScreen\" cannot be made")) << log();
  EXPECT_TRUE(view().screenContainer()->parent());
  turn(kNextX, kNextY, 1, true);
}

}  // namespace
