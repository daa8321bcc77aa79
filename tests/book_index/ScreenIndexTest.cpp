// The page index overlay with its own artwork (scenes/index.scene, compiled here) and the
// builder's placeholder pictures: what it shows, what it puts on the hub, its toggles, the pick
// of a page under a tap, the reset of the stars and its failure to load a picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control/FrameController.h"
#include "control/sound/SoundController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "events/StarEvent.h"
#include "interfaces/IDeviceTypeController.h"
#include "model/EmbeddedConfig.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/GameStates.h"
#include "params/InteractiveParams.h"
#include "params/StarsParam.h"
#include "runtime/display/Bitmap.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/headless/HeadlessDriver.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/storage/ApplicationFolder.h"
#include "runtime/tween/Tween.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/ScratchFolder.h"
#include "tools/lib/art/Pictures.h"
#include "tools/lib/scene/SceneCompiler.h"
#include "utils/ScreenSize.h"
#include "view/buttons/ButtonClasses.h"
#include "view/buttons/CoreTapButton.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/components/LanguageSelector.h"
#include "view/components/ScreenIndex.h"
#include "view/components/gwiazdka_png.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 23;

class RecordingDevice : public IDeviceTypeController {
 public:
  void execute(const std::string& name, Result result,
               const std::shared_ptr<IDeviceTypeVO>&) override {
    commands.push_back(name);
    if (result) this->result = result;
  }
  std::vector<std::string> commands;
  Result result;
};

std::shared_ptr<const rt::PackageDefinition> indexPackage() {
  static const auto package = std::make_shared<const rt::PackageDefinition>(assets::compileScenes(
      {assets::readSceneFile(std::string(BOOK_SOURCE_DIR) + "/scenes/index.scene")}));
  return package;
}

class ScreenIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = test_support::testScratch("index");
    fs::create_directories(app / "assets");
    rt::ApplicationFolder::setNativePath(app.string());

    registerButtonClasses(space);
    space.addPackage(indexPackage());
    ScreenIndex::symbolFactory = [this](const std::string& name) {
      auto object = space.create(name);
      if (object && name == ScreenIndex::REFERENCE_CLASS) {
        for (const std::string& gone : removedFromLayout) {
          auto* layout = object->asContainer();
          layout->removeChild(layout->getChildByName(gone));
        }
      }
      return object;
    };
  }

  void TearDown() override {
    overlay.reset();
    driver.reset();
    trace.clear();
    removedFromLayout.clear();
    wanted.clear();
    device = std::make_shared<RecordingDevice>();
  }

  // The builder's own pictures.
  void pictures(bool normal = true, bool allFound = true) {
    if (normal) assets::writeIndexPicture((app / "assets/index_1152.jpg").string(), false);
    if (allFound) assets::writeIndexPicture((app / "assets/index_1152_od.jpg").string(), true);
  }

  // Found stars per page (missing pages: none); every page has four stars. Before start() it
  // is what the store holds once the model has been made.
  void stars(std::vector<int> found) {
    wanted = found;
    found.resize(kPages, 0);
    StarsParam::allStars.assign(kPages, std::vector<int>(4, 0));
    StarsParam::starsFoundPerScreen = found;
    StarsParam::totalStarsFound = 0;
    for (size_t p = 0; p < found.size(); ++p) {
      for (int k = 0; k < found[p]; ++k) StarsParam::allStars[p][size_t(k)] = 1;
      StarsParam::totalStarsFound += found[p];
    }
    StarsParam::totalStarsToFind = 4 * kPages;
  }

  void start(int page = 0, int screenW = 1024) {
    ScreenSize::setScreen(screenW, 768);
    ScreenSize::update();
    driver = std::make_unique<rt::HeadlessDriver>(ScreenSize::scaledWidth, 768, 30);
    rt::XmlDocument doc = rt::XmlDocument::parse(std::string(EmbeddedConfig::xml()));
    ASSERT_TRUE(model().init(doc, &driver->stage()));
    model().setScreensList(std::vector<std::string>(kPages, "Page"));
    model().config()->setScreenIndex(page);
    model().setDeviceTypeController(device);
    // The book's own sound system, as the view makes it: the toggles switch through it.
    model().soundController = std::make_shared<SoundController>(hub(), model());
    stars(wanted);
    for (const char* type :
         {GameEvent::INDEX_VISIBLE, GameEvent::INDEX_HIDDEN, GameEvent::BLOCK_NAVIGATION,
          GameEvent::UNBLOCK_NAVIGATION, GameEvent::UPDATE_NAVIGATION_STATE, GameEvent::SHOW_INDEX,
          GameEvent::NEW_INDEX_SELECTED, StarEvent::RESET_STARS, GameSoundEvent::PLAY_SOUND,
          GameSoundEvent::MUTE_GROUP, GameSoundEvent::UNMUTE_GROUP, GameSoundEvent::STOP_GROUP}) {
      hub().addEventListener(type, [this](rt::Event& e) {
        std::string entry = e.type();
        if (auto* s = dynamic_cast<GameSoundEvent*>(&e)) entry += " " + s->name + "@" + s->group;
        trace.push_back(entry);
      });
    }
    overlay = std::make_shared<ScreenIndex>();
    driver->stage().addChild(overlay);
    overlay->init(model(), hub());
    overlay->show();
  }

  // Until the slide-down has ended.
  void open(int page = 0, int screenW = 1024) {
    start(page, screenW);
    driver->runFor(800);
    ASSERT_TRUE(overlay->listensForTaps()) << "the overlay never slid in";
    trace.clear();
  }

  // The stage point of a page's thumbnail centre, as the builder drew it.
  rt::Point thumbnail(int page) const {
    const assets::Tile t = assets::indexTile(page);
    return {overlay->picture()->x() + t.x + t.w / 2, overlay->picture()->y() + t.y + t.h / 2};
  }
  void tap(const rt::Point& p) { driver->tap(p.x, p.y); }
  void press(const std::shared_ptr<CoreTapButton>& b) { tap({b->x(), b->y()}); }

  // Slot k of a page: full, empty or untouched picture.
  enum class SlotShows { Full, Empty, Picture };
  SlotShows slot(int page, int k) const {
    static const gwiazdka_png sheet;
    const assets::Slot s = assets::indexStarSlot(page, k);
    const auto& pixels = *overlay->picture()->bitmapData();
    // The centre of the cell: the star's body.
    const uint32_t shown = pixels.getPixel32(int(s.x) + 20, int(s.y) + 20);
    if (shown == sheet.getPixel32(20, 20)) return SlotShows::Full;
    if (shown == sheet.getPixel32(60, 20)) return SlotShows::Empty;
    return SlotShows::Picture;
  }

  GameModel& model() { return GameModel::getInstance(); }
  GameDispatcher& hub() { return GameDispatcher::getInstance(); }

  fs::path app;
  rt::ClassSpace space;
  std::vector<std::string> removedFromLayout;
  std::vector<int> wanted;
  std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<ScreenIndex> overlay;
  std::vector<std::string> trace;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

using Trace = std::vector<std::string>;

TEST_F(ScreenIndexTest, SlidesDownWithTheFoundStarsAndThePawOnTheCurrentPage) {
  pictures();
  stars({2, 0, 0, 0, 0, 4});
  start(5);
  EXPECT_DOUBLE_EQ(overlay->y(), -768);
  driver->frames(2);
  ASSERT_TRUE(overlay->picture()) << "the picture is loaded within two frames";
  EXPECT_TRUE(trace.empty());
  // Centred on the screen: 512 - 576, 384 - 384; the layout lies at the same corner, behind.
  EXPECT_DOUBLE_EQ(overlay->picture()->x(), -64);
  EXPECT_DOUBLE_EQ(overlay->picture()->y(), 0);
  EXPECT_EQ(overlay->getChildAt(0), overlay->reference());
  EXPECT_EQ(overlay->getChildAt(1), overlay->picture());
  EXPECT_DOUBLE_EQ(overlay->reference()->x(), -64);
  EXPECT_FALSE(overlay->listensForTaps());

  driver->runFor(600);
  EXPECT_DOUBLE_EQ(overlay->y(), 0);
  EXPECT_EQ(trace, (Trace{"indexVisible", "unblockNavigation", "updateNavState"}));
  EXPECT_TRUE(overlay->listensForTaps());
  EXPECT_EQ(overlay->newIndexID(), 5);

  // Every page with stars has four slots; only its found count is full.
  for (int page : {0, 1, 5, 22}) {
    for (int k = 0; k < 4; ++k) {
      const int found = page == 0 ? 2 : page == 5 ? 4 : 0;
      EXPECT_EQ(slot(page, k), k < found ? SlotShows::Full : SlotShows::Empty)
          << "page " << page << " slot " << k;
    }
  }
  // The paw is centred on the current page's thumbnail, above the picture and the controls.
  ASSERT_TRUE(overlay->paw());
  const rt::Point centre = thumbnail(5);
  EXPECT_DOUBLE_EQ(overlay->paw()->x() + overlay->paw()->width() / 2, centre.x);
  EXPECT_DOUBLE_EQ(overlay->paw()->y() + overlay->paw()->height() / 2, centre.y);
  EXPECT_GT(overlay->getChildIndex(overlay->paw().get()),
            overlay->getChildIndex(overlay->closeButton().get()));
  EXPECT_EQ(overlay->getChildAt(overlay->numChildren() - 1), overlay->languageSelector());
  // The controls, at their places over the picture.
  ASSERT_TRUE(overlay->resetButton());
  EXPECT_EQ((rt::Point{overlay->musicButton()->x(), overlay->musicButton()->y()}),
            (rt::Point{-64 + 887, 680}));
  EXPECT_EQ((rt::Point{overlay->resetButton()->x(), overlay->resetButton()->y()}),
            (rt::Point{-64 + 102, 683}));
}

TEST_F(ScreenIndexTest, ThePictureFollowsTheStarsAndAMissingOneLeavesTheIndexClosed) {
  struct Case {
    const char* what;
    int found;
    bool normal, allFound;
    bool opens;
  };
  const Case cases[] = {
      {"some stars, the usual picture", 3, true, false, true},
      {"every star, the other picture", 4 * kPages, false, true, true},
      {"some stars, only the other picture", 3, false, true, false},
      {"every star, only the usual picture", 4 * kPages, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    test_support::BookGlobals::reset();
    SetUp();
    pictures(c.normal, c.allFound);
    std::vector<int> found(kPages, 4);
    if (c.found < 4 * kPages) found = {c.found};
    stars(found);
    start();
    driver->runFor(800);
    EXPECT_EQ(overlay->listensForTaps(), c.opens);
    if (c.opens) {
      EXPECT_DOUBLE_EQ(overlay->y(), 0);
      EXPECT_EQ(trace, (Trace{"indexVisible", "unblockNavigation", "updateNavState"}));
    } else {
      EXPECT_DOUBLE_EQ(overlay->y(), -768);
      EXPECT_FALSE(overlay->picture());
      EXPECT_TRUE(driver->logContains("LOADER ERROR:ioError"));
      // Asked to be closed again, so that the book is not left blocked.
      EXPECT_EQ(trace, (Trace{"showIndex"}));
    }
  }
}

TEST_F(ScreenIndexTest, NoResetButtonWithoutAFoundStar) {
  pictures();
  stars({});
  open();
  EXPECT_FALSE(overlay->resetButton());
  EXPECT_TRUE(overlay->closeButton());
  EXPECT_EQ(slot(0, 0), SlotShows::Empty);
}

TEST_F(ScreenIndexTest, PickingAnotherPageChoosesItOnTheNextFrameAndBlocksTheOverlay) {
  pictures();
  stars({1});
  open(3);
  tap(thumbnail(12));
  EXPECT_EQ(trace, (Trace{"GSE.playSound wybor_ekranu@default"}));
  EXPECT_EQ(overlay->newIndexID(), 12);
  EXPECT_DOUBLE_EQ(overlay->paw()->x() + overlay->paw()->width() / 2, thumbnail(12).x);
  EXPECT_FALSE(overlay->listensForTaps());
  EXPECT_FALSE(overlay->blocked());
  driver->frame();
  EXPECT_EQ(trace,
            (Trace{"GSE.playSound wybor_ekranu@default", "blockNavigation", "newIndexSelected"}));
  EXPECT_TRUE(overlay->blocked());

  // From now on taps, the close and the reset buttons do nothing; a toggle flips its picture
  // but keeps the setting and sends nothing.
  trace.clear();
  tap(thumbnail(7));
  press(overlay->closeButton());
  press(overlay->resetButton());
  press(overlay->musicButton());
  driver->frames(2);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(device->commands.empty());
  EXPECT_EQ(overlay->musicButton()->state(), 2u);
  EXPECT_TRUE(model().config()->useMusic);
  EXPECT_EQ(overlay->newIndexID(), 12);
}

TEST_F(ScreenIndexTest, TheCurrentPageClosesAndAGapOrAControlPicksNothing) {
  pictures();
  open(4);
  // Between two thumbnails of the first row, and below the rows.
  const assets::Tile a = assets::indexTile(0), b = assets::indexTile(1);
  tap({overlay->picture()->x() + (a.x + a.w + b.x) / 2, thumbnail(0).y});
  tap({thumbnail(0).x, 630});
  // A control over the picture takes its own press; no page is picked under it.
  press(overlay->musicButton());
  trace.clear();
  driver->frames(2);
  EXPECT_TRUE(overlay->listensForTaps()) << "the taps go on being taken";
  EXPECT_EQ(overlay->newIndexID(), 4);

  tap(thumbnail(4));
  EXPECT_EQ(trace, (Trace{"showIndex"}));
  EXPECT_FALSE(overlay->listensForTaps());
  trace.clear();
  press(overlay->closeButton());
  EXPECT_EQ(trace, (Trace{"showIndex"}));
}

TEST_F(ScreenIndexTest, TheTogglesSwitchMusicAndNarration) {
  pictures();
  struct Case {
    const char* what;
    bool music;  // which toggle
    bool on;     // the setting before
    Trace first, second;
  };
  const Case cases[] = {
      {"music on",
       true,
       true,
       {"GSE.playSound przycisk@default", "GSE.muteGroup @music"},
       {"GSE.playSound przycisk@default", "GSE.unmuteGroup @music"}},
      {"music off",
       true,
       false,
       {"GSE.playSound przycisk@default", "GSE.unmuteGroup @music"},
       {"GSE.playSound przycisk@default", "GSE.muteGroup @music"}},
      {"narration on",
       false,
       true,
       {"GSE.playSound przycisk@default", "GSE.stopGroup @lector"},
       {"GSE.playSound przycisk@default"}},
      {"narration off",
       false,
       false,
       {"GSE.playSound przycisk@default"},
       {"GSE.playSound przycisk@default", "GSE.stopGroup @lector"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    test_support::BookGlobals::reset();
    SetUp();
    pictures();
    start();
    (c.music ? model().config()->useMusic : model().config()->useLector) = c.on;
    // The setting is read when the controls are made, after the picture has loaded.
    driver->runFor(800);
    trace.clear();
    const auto& toggle = c.music ? overlay->musicButton() : overlay->lectorButton();
    EXPECT_EQ(toggle->state(), c.on ? 1u : 2u);
    bool& setting = c.music ? model().config()->useMusic : model().config()->useLector;
    press(toggle);
    EXPECT_EQ(trace, c.first);
    EXPECT_EQ(setting, !c.on);
    trace.clear();
    press(toggle);
    EXPECT_EQ(trace, c.second);
    EXPECT_EQ(setting, c.on);
  }
}

TEST_F(ScreenIndexTest, ConfirmedResetRedrawsEverySlotEmptyAndSlidesTheButtonAway) {
  pictures();
  stars({4, 2, 0, 1});
  // The application's answer to "resetStars": the store is empty when the overlay redraws.
  hub().addEventListener(StarEvent::RESET_STARS, [this](rt::Event&) { stars({}); });
  open();
  auto reset = overlay->resetButton();
  ASSERT_TRUE(reset);
  // It acts on the release: a press alone asks nothing.
  driver->press(reset->x(), reset->y());
  EXPECT_TRUE(device->commands.empty());
  driver->release(reset->x(), reset->y());
  ASSERT_EQ(device->commands, (std::vector<std::string>{"resetStars"}));
  ASSERT_TRUE(device->result);
  EXPECT_EQ(slot(0, 3), SlotShows::Full);

  device->result();
  EXPECT_EQ(trace, (Trace{"resetStars"}));
  for (int page : {0, 1, 3}) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(slot(page, k), SlotShows::Empty) << page << "/" << k;
  }
  const double y = reset->y();
  driver->frames(3);
  EXPECT_GT(reset->y(), y) << "sliding down";
  press(reset);
  EXPECT_EQ(device->commands.size(), 1u) << "it does not act again while it slides";
  driver->runFor(600);
  EXPECT_DOUBLE_EQ(reset->y(), y + reset->height());
  EXPECT_FALSE(overlay->resetButton());
  EXPECT_EQ(reset->parent(), nullptr);
}

TEST_F(ScreenIndexTest, HidingSlidesUpFreesThePictureAndTakesNoMoreTaps) {
  pictures();
  stars({1});
  open(2);
  auto paw = overlay->paw();
  auto music = overlay->musicButton();
  overlay->hide();
  EXPECT_EQ(trace, (Trace{"blockNavigation"}));
  // While it leaves, the current page's thumbnail and the close button ask for nothing.
  driver->frames(3);
  tap(thumbnail(2));
  press(overlay->closeButton());
  EXPECT_EQ(trace, (Trace{"blockNavigation"}));
  EXPECT_LT(overlay->y(), 0);

  driver->runFor(600);
  EXPECT_DOUBLE_EQ(overlay->y(), -768);
  EXPECT_EQ(trace, (Trace{"blockNavigation", "unblockNavigation", "indexHidden"}));
  EXPECT_FALSE(overlay->paw());
  EXPECT_EQ(paw->parent(), nullptr);
  EXPECT_TRUE(paw->bitmapData()->disposed());
  EXPECT_TRUE(overlay->picture()->bitmapData()->disposed());
  EXPECT_FALSE(overlay->musicButton());
  EXPECT_FALSE(overlay->resetButton());
  EXPECT_EQ(music->parent(), nullptr);
  // The close button and the selector stay until the overlay is disposed.
  EXPECT_EQ(overlay->closeButton()->parent(), overlay.get());
  EXPECT_EQ(overlay->languageSelector()->parent(), overlay.get());
  overlay->dispose();
  EXPECT_FALSE(overlay->languageSelector());
}

TEST_F(ScreenIndexTest, ClosedWhileItsPictureLoadsItNeverSlidesIn) {
  pictures();
  start();
  overlay->hide();
  driver->runFor(800);
  EXPECT_DOUBLE_EQ(overlay->y(), -768);
  EXPECT_FALSE(overlay->picture());
  EXPECT_FALSE(overlay->listensForTaps());
  EXPECT_EQ(trace, (Trace{"blockNavigation", "unblockNavigation", "indexHidden"}));
}

TEST_F(ScreenIndexTest, ThePawAndTheSlotsFollowTheLayout) {
  pictures();
  stars({4, 4});
  removedFromLayout = {"s2", "b1"};
  open(1);
  // The drawn thumbnails and slots are where the layout says.
  const auto& layout = *overlay->reference();
  for (int page = 0; page < kPages; ++page) {
    auto area = layout.getChildByName("b" + std::to_string(page));
    if (page == 1) {
      EXPECT_FALSE(area);
      continue;
    }
    ASSERT_TRUE(area) << page;
    const assets::Tile t = assets::indexTile(page);
    EXPECT_EQ((rt::Point{area->x(), area->y()}), (rt::Point{t.x + t.w / 2, t.y + t.h / 2}));
    for (int k = 0; k < 4; ++k) {
      auto place = layout.getChildByName("s" + std::to_string(4 * page + k + 1));
      if (page == 0 && k == 1) {
        EXPECT_FALSE(place);
        continue;
      }
      ASSERT_TRUE(place) << page << "/" << k;
      const assets::Slot s = assets::indexStarSlot(page, k);
      EXPECT_EQ((rt::Point{place->x(), place->y()}), (rt::Point{s.x, s.y}));
    }
  }
  // A missing slot is left undrawn; a missing page centre leaves the paw unplaced.
  EXPECT_EQ(slot(0, 0), SlotShows::Full);
  EXPECT_EQ(slot(0, 1), SlotShows::Picture);
  EXPECT_EQ(slot(1, 3), SlotShows::Full);
  EXPECT_EQ(overlay->paw()->parent(), nullptr);
  // The page without its touch area cannot be picked; the others can.
  tap(thumbnail(1));
  EXPECT_TRUE(trace.empty());
  tap(thumbnail(0));
  EXPECT_EQ(trace, (Trace{"GSE.playSound wybor_ekranu@default"}));
}

TEST_F(ScreenIndexTest, OnAWideScreenThePictureIsCentredAndTouchTapsPick) {
  pictures();
  InteractiveParams::setTouchEnabled(true);
  open(0, 1366);
  driver->setInputMode(rt::InputMode::Touch);
  EXPECT_DOUBLE_EQ(overlay->picture()->x(), 683 - 576);
  tap(thumbnail(22));
  EXPECT_EQ(overlay->newIndexID(), 22);
  InteractiveParams::setTouchEnabled(false);
}

}  // namespace
