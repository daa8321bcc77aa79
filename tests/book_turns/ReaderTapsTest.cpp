// The built book headless at 1024 x 768, tapped as a reader taps it: the cellar's act-out, pages
// under the index and the external screens, labels after a switch made in the index, the bar's
// buttons on their way out, and the slides and the curtain of the pictures between pages; on
// wider screens, the curtain and the sea floor's bubbles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZorpAndNibbetMobileAndroid.h"
#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "app/ProgramOptions.h"
#include "control/AppStateMachine.h"
#include "control/ScreenController.h"
#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "events/GameSoundEvent.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/GameStates.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenPoints.h"
#include "utils/ScreenSize.h"
#include "view/MultiFPSMovieClip.h"
#include "view/buttons/CreditsButton.h"
#include "view/buttons/ShowcaseButton.h"
#include "view/buttons/SimpleTouchButton.h"
#include "view/components/Cutscene.h"
#include "view/components/CutsceneKurtyna.h"
#include "view/components/LanguageSelector.h"
#include "view/components/NavigationContainer.h"
#include "view/components/ScreenIndex.h"
#include "view/components/Star.h"
#include "view/screens/screen_08/S08_Bubble.h"
#include "vobjects/ConfigVO.h"

namespace {

namespace fs = std::filesystem;

using namespace test_support::points;
constexpr double kShowcaseX = 80, kShowcaseY = 30;
constexpr double kCloseIndexX = 459, kCloseIndexY = 673;

using Found = std::shared_ptr<rt::DisplayObject>;

Found findDeep(const rt::DisplayObject& in,
               const std::function<bool(const rt::DisplayObject&)>& f) {
  const auto* container = in.asContainer();
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    if (f(*child)) return child;
    if (auto found = findDeep(*child, f)) return found;
  }
  return nullptr;
}

Found named(const rt::DisplayObject& in, const std::string& name) {
  return findDeep(in, [&](const rt::DisplayObject& o) { return o.name() == name; });
}

void walk(const rt::DisplayObject& object, const std::function<void(const rt::DisplayObject&)>& f) {
  f(object);
  if (const auto* container = object.asContainer()) {
    for (const auto& child : container->children()) walk(*child, f);
  }
}

class ReaderTapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_regular_file(test_support::builtApp() / "assets/all")) {
      GTEST_SKIP() << "assets not built";
    }
    const fs::path base = test_support::testScratch("reader");
    ASSERT_EQ(test_support::setUpBuiltBook(base, width, height), 0);
    book = std::make_unique<HeadlessBook>(width, height, [](std::string_view) {});
    book->start();
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameEvent::BLOCK_NAVIGATION, [this](rt::Event&) { blocked = true; });
    hub.addEventListener(GameEvent::UNBLOCK_NAVIGATION, [this](rt::Event&) { blocked = false; });
    hub.addEventListener(GameEvent::INDEX_VISIBLE, [this](rt::Event&) { indexShown = true; });
    hub.addEventListener(ExternalScreenEvent::SHOW_SCREEN, [this](rt::Event&) { ++screensAsked; });
    hub.addEventListener(GameSoundEvent::PLAY_SOUND,
                         [this](rt::Event& e) { ++sounds[static_cast<GameSoundEvent&>(e).name]; });
    ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::MENU); }, 3000));
  }

  void TearDown() override { book.reset(); }

  CoreView& view() { return *book->view(); }
  rt::Stage& stage() { return book->stage(); }
  const rt::DisplayObjectContainer& pages() { return *view().screenContainer(); }
  int index() { return GameModel::getInstance().config()->screenIndex(); }

  bool runUntil(const std::function<bool()>& done, int maxFrames = kStepFrames) {
    return book->runUntil(done, maxFrames, kSettleFrames);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) book->frame();
  }
  bool idleIn(int state) {
    return view().state() == state && view().machine() && !view().machine()->turning() && !blocked;
  }

  void tap(double x, double y) { book->tap(x, y); }
  rt::Point centreOf(const rt::DisplayObject& object) {
    const rt::Rectangle r = object.getBounds(&stage());
    return {(r.x + r.width / 2) * book->pixelsPerUnit(),
            (r.y + r.height / 2) * book->pixelsPerUnit()};
  }
  void tapAt(const rt::DisplayObject& object) {
    const rt::Point p = centreOf(object);
    tap(p.x, p.y);
  }

  std::shared_ptr<ScreenIndex> indexOverlay() {
    return std::dynamic_pointer_cast<ScreenIndex>(findDeep(stage(), [](const rt::DisplayObject& o) {
      return dynamic_cast<const ScreenIndex*>(&o) != nullptr;
    }));
  }

  void openIndex() {
    indexShown = false;
    tapAt(*view().navigation()->indexButton());
    ASSERT_TRUE(runUntil([this] { return indexShown && !blocked; })) << "the index opens";
  }
  void closeIndex(int state) {
    tap(kCloseIndexX, kCloseIndexY);
    ASSERT_TRUE(runUntil([this, state] {
      return !view().machine()->index() && view().state() == state;
    })) << "the index closes";
  }
  // From the index, the page's thumbnail.
  void choosePage(int page) {
    openIndex();
    auto overlay = indexOverlay();
    ASSERT_NE(overlay, nullptr);
    auto thumbnail = named(*overlay, "b" + std::to_string(page));
    ASSERT_NE(thumbnail, nullptr);
    tapAt(*thumbnail);
    ASSERT_TRUE(
        runUntil([this] { return idleIn(GameStates::SCREEN) && !view().machine()->index(); }));
    ASSERT_EQ(index(), page);
  }
  void openScreen(double x, double y) {
    tap(x, y);
    ASSERT_TRUE(runUntil([this] {
      return view().state() == GameStates::EXTERNAL_SCREEN && !blocked &&
             !view().screenContainer()->visible();
    })) << "the screen opens";
  }
  void closeScreen(int state) {
    tap(kNextX, kNextY);
    ASSERT_TRUE(runUntil([this, state] { return idleIn(state); })) << "the screen closes";
  }

  // Points of the screen where a press would be taken by something of the page.
  std::vector<std::string> pressesReachingThePage() {
    std::vector<std::string> reached;
    const auto& container = pages();
    for (double y = 8; y < ScreenSize::scaledHeight; y += 24) {
      for (double x = 8; x < ScreenSize::scaledWidth; x += 24) {
        const auto* target = stage().pick({x, y}).target;
        if (target && target != &container && container.contains(target)) {
          reached.push_back("(" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ") " +
                            target->name());
        }
      }
    }
    return reached;
  }

  int starsShown() {
    int n = 0;
    walk(pages(), [&](const rt::DisplayObject& object) {
      if (auto* spot = dynamic_cast<const Star*>(&object)) n += spot->visible() && spot->star();
    });
    return n;
  }

  int width = 1024;
  int height = 768;
  std::unique_ptr<HeadlessBook> book;
  bool blocked = false;
  bool indexShown = false;
  int screensAsked = 0;
  std::map<std::string, int> sounds;
};

// A press on the dog or the worm while the tap makes them act out is ignored; once they rest
// again a press plays the prop with its sound, as often as the reader likes.
TEST_F(ReaderTapsTest, TheCellarsDogAndWormSoundAgainAfterAPressDuringTheirActOut) {
  choosePage(11);
  if (HasFatalFailure()) return;
  auto tapClip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(named(pages(), "kran"));
  ASSERT_NE(tapClip, nullptr);
  auto closedTap = tapClip->getChildByName("btn_1");
  ASSERT_NE(closedTap, nullptr);
  struct Prop {
    const char* holder;
    const char* sound;
  };
  for (const Prop prop : {Prop{"pies", "m11_szczeka1"}, Prop{"glizda", "m11_napinia_sie"}}) {
    SCOPED_TRACE(prop.holder);
    auto holder =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(named(pages(), prop.holder));
    ASSERT_NE(holder, nullptr);
    auto clip = [&] {
      return std::dynamic_pointer_cast<MultiFPSMovieClip>(holder->getChildByName("clip"));
    };
    auto atRest = [&] {
      auto c = clip();
      auto t = std::dynamic_pointer_cast<MultiFPSMovieClip>(closedTap);
      return c && !c->playing && !c->isPlaying() && t && !t->playing;
    };
    tapAt(*closedTap);
    frames(10);
    ASSERT_TRUE(clip() && clip()->isPlaying()) << "the act-out runs";
    tapAt(*clip());
    ASSERT_TRUE(runUntil(atRest, 300)) << "the act-out ends";
    for (int press = 0; press < 2; ++press) {
      const int before = sounds[prop.sound];
      tapAt(*clip());
      frames(5);
      EXPECT_EQ(sounds[prop.sound], before + 1) << "press " << press << " after the act-out";
      ASSERT_TRUE(runUntil(atRest, 300));
    }
  }
}

// Whatever order the index and the external screens come in over the title page or a story
// page, no press reaches the page under them, and the title page keeps its stars.
TEST_F(ReaderTapsTest, NoPressReachesAPageUnderTheIndexOrAScreen) {
  ASSERT_EQ(starsShown(), 4);
  auto covered = [this](const std::string& where) {
    const auto reached = pressesReachingThePage();
    EXPECT_TRUE(reached.empty()) << where << ": " << reached.size() << " points, the first "
                                 << reached.front();
  };
  struct Order {
    const char* name;
    double x, y;  // the screen's button; 0: the index alone
  };
  for (const Order order : {Order{"More apps", kShowcaseX, kShowcaseY},
                            Order{"Credits", kCreditsX, kCreditsY}, Order{"index", 0, 0}}) {
    SCOPED_TRACE(order.name);
    if (order.x > 0) {
      openScreen(order.x, order.y);
      if (HasFatalFailure()) return;
      covered("under the screen");
    }
    if (order.x > 0) {
      openIndex();
    } else {
      // The index, and Credits pressed on its way out: the index alone opens.
      indexShown = false;
      tap(kIndexX, kIndexY);
      tapAt(*view().navigation()->creditsButton());
      ASSERT_TRUE(runUntil([this] { return indexShown && !blocked; }));
      EXPECT_FALSE(view().machine()->external());
    }
    if (HasFatalFailure()) return;
    covered("under the index");
    const int under = order.x > 0 ? GameStates::EXTERNAL_SCREEN : GameStates::MENU;
    closeIndex(under);
    if (HasFatalFailure()) return;
    if (order.x > 0) {
      frames(kSettleFrames);
      covered("under the screen, the index closed");
      EXPECT_FALSE(view().screenContainer()->visible());
      closeScreen(GameStates::MENU);
      if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(pressesReachingThePage().size() > 0) << "the title page takes presses again";
    EXPECT_EQ(starsShown(), 4);
    EXPECT_EQ(index(), 0);
  }
  // A story page under the index, then the index closed.
  choosePage(3);
  if (HasFatalFailure()) return;
  openIndex();
  if (HasFatalFailure()) return;
  covered("story page under the index");
  closeIndex(GameStates::SCREEN);
  EXPECT_TRUE(view().screenContainer()->visible());
  EXPECT_TRUE(pressesReachingThePage().size() > 0) << "the story page takes presses again";
}

// Every text the package gives in several languages follows a switch made in the index: the
// bar's buttons hidden under it among them.
TEST_F(ReaderTapsTest, ASwitchInTheIndexRelabelsTheBarTheTitlePageAndTheIndex) {
  ASSERT_EQ(LanguageModel::getInstance().language->locale(), "en");
  openIndex();
  if (HasFatalFailure()) return;
  auto overlay = indexOverlay();
  ASSERT_NE(overlay, nullptr);
  auto selector = std::dynamic_pointer_cast<LanguageSelector>(findDeep(
      *overlay,
      [](const rt::DisplayObject& o) { return dynamic_cast<const LanguageSelector*>(&o); }));
  ASSERT_NE(selector, nullptr);
  tapAt(*selector->getChildByName("lang_btn"));
  frames(30);
  ASSERT_FALSE(selector->flags().empty());
  tapAt(*selector->flags().front());
  frames(30);
  ASSERT_EQ(LanguageModel::getInstance().language->locale(), "pl");
  closeIndex(GameStates::MENU);
  if (HasFatalFailure()) return;

  auto label = [](const rt::DisplayObject& owner) {
    const auto* container = owner.asContainer();
    auto text = container ? container->getChild<rt::TextField>("label") : nullptr;
    return text ? text->text() : std::string("(no label)");
  };
  const auto& nav = *view().navigation();
  EXPECT_EQ(label(*nav.creditsButton()), "Autorzy");
  EXPECT_EQ(label(*nav.showcaseButton()), "Więcej");
  EXPECT_EQ(label(*named(pages(), "title_btn")), "Zorp i Nibbet");
  // Every text of the package shows its Polish text: on the bar, the title page and the index.
  openIndex();
  if (HasFatalFailure()) return;
  using Table = std::map<std::string, std::string>;
  int texts = 0;
  auto polish = [&](const rt::DisplayObject& o) {
    const auto* field = dynamic_cast<const rt::TextField*>(&o);
    const auto* table = field ? field->slotAs<Table>("localeTexts") : nullptr;
    if (!table || !table->count("pl")) return;
    ++texts;
    EXPECT_EQ(field->text(), table->at("pl")) << o.name();
  };
  walk(nav, polish);
  walk(*nav.creditsButton(), polish);
  walk(*nav.showcaseButton(), polish);
  walk(pages(), polish);
  walk(*indexOverlay(), polish);
  EXPECT_GE(texts, 3);
}

// The credits button and the language selector take presses while they slide out with the title
// page; the book plays the click and opens no screen during the turn.
TEST_F(ReaderTapsTest, APressOnTheLeavingCreditsButtonClicksAndOpensNoScreen) {
  const auto& nav = *view().navigation();
  tap(kStartX, kStartY);
  // Until the bar starts to slide the title page's buttons out.
  ASSERT_TRUE(book->runUntil([&] { return !nav.creditsButton()->show(); }, 120));
  ASSERT_EQ(nav.creditsButton()->parent(), &nav) << "still on its way out";
  const int clicks = sounds["przycisk"];
  tapAt(*nav.creditsButton());
  EXPECT_EQ(screensAsked, 1) << "the leaving button takes the press";
  EXPECT_EQ(sounds["przycisk"], clicks + 1) << "with its click";
  // The language selector, leaving too, still unfolds its flags.
  const auto selector = nav.languageSelector();
  ASSERT_NE(selector, nullptr);
  ASSERT_FALSE(selector->show());
  ASSERT_EQ(selector->parent(), &nav) << "still on its way out";
  tapAt(*selector->getChildByName("lang_btn"));
  EXPECT_TRUE(selector->isOpen());
  ASSERT_TRUE(runUntil([this] { return view().state() == GameStates::CUTSCENE && !blocked; }));
  EXPECT_FALSE(view().machine()->external()) << "no screen opened";
}

// The picture slides one way from its first frame on the screen to its last, in and out, going
// forward and going back.
TEST_F(ReaderTapsTest, EveryTurnsSlideMovesThePictureOneWayFromItsFirstFrame) {
  auto pictureX = [this]() -> double {
    const auto& cutscene = view().cutscene();
    const auto& image = cutscene ? cutscene->image() : nullptr;
    if (!image || !image->stage()) return NAN;
    return image->localToGlobal({0, 0}).x;
  };
  // Every drawn frame's x while the picture is on the stage, from a tap at (x, y) until done.
  auto slide = [&](double x, double y, const std::function<bool()>& done) {
    std::vector<double> xs;
    book->press(x, y);
    for (int i = 0; i < kStepFrames && !done(); ++i) {
      book->frame();
      if (i == 0) book->release(x, y);
      if (!std::isnan(pictureX())) xs.push_back(pictureX());
    }
    return xs;
  };
  auto oneWay = [](const std::vector<double>& xs, int sign) {
    for (size_t i = 1; i < xs.size(); ++i) {
      if ((xs[i] - xs[i - 1]) * sign < -0.01) {
        return false;
      }
    }
    return xs.size() > 10;
  };
  auto shown = [this] { return book->cutsceneShown(); };
  auto onPage = [this] { return book->onPage(); };
  auto str = [](const std::vector<double>& xs) {
    std::string s;
    for (size_t i = 0; i < xs.size() && i < 8; ++i)
      s += std::to_string(int(std::lround(xs[i]))) + " ";
    return s;
  };

  auto in = slide(kStartX, kStartY, shown);
  EXPECT_TRUE(oneWay(in, -1)) << "forward, in: " << str(in);
  frames(kSettleFrames);
  auto out = slide(kNextX, kNextY, onPage);
  EXPECT_TRUE(oneWay(out, -1)) << "forward, out: " << str(out);
  frames(kSettleFrames);
  in = slide(kPrevX, kPrevY, shown);
  EXPECT_TRUE(oneWay(in, 1)) << "back, in: " << str(in);
  frames(kSettleFrames);
  out = slide(kPrevX, kPrevY, onPage);
  EXPECT_TRUE(oneWay(out, 1)) << "back, out: " << str(out);
  EXPECT_EQ(index(), 0);
}

// The same reader on a screen of another size.
template <int Width, int Height>
class SizedReaderTapsTest : public ReaderTapsTest {
 protected:
  void SetUp() override {
    width = Width;
    height = Height;
    ReaderTapsTest::SetUp();
  }
};

using WideReaderTapsTest = SizedReaderTapsTest<1280, 800>;

// The curtain, shown before the picture has loaded and where it has none, is centred on the
// screen as the picture is, also on a wide screen.
TEST_F(WideReaderTapsTest, TheCurtainIsCentredAsThePictureIs) {
  tap(kStartX * 1280 / 1024, kStartY * 800 / 768);
  ASSERT_TRUE(runUntil([this] { return book->cutsceneShown(); }));
  const auto& cutscene = *view().cutscene();
  const auto& curtain = cutscene.curtain();
  ASSERT_NE(curtain, nullptr);
  ASSERT_GT(ScreenSize::position()->x, 0) << "a screen wider than the design frame";
  EXPECT_NEAR(curtain->localToGlobal({0, 0}).x,
              ScreenSize::center().x - std::floor(curtain->width() / 2), 0.5);
}

using WidestReaderTapsTest = SizedReaderTapsTest<2560, 1080>;

// On a screen much wider than the design frame, every bubble of the sea floor (and the star one
// may carry) rises where the reader sees it: none goes up wholly beyond the screen's edge or
// under the side covers outside the visible area.
TEST_F(WidestReaderTapsTest, TheSeaFloorsBubblesRiseWhereTheReaderSeesThem) {
  choosePage(8);
  if (HasFatalFailure()) return;
  auto layer = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(named(pages(), "plan_banki"));
  ASSERT_NE(layer, nullptr);
  const rt::Rectangle& visible = ScreenSize::visible;
  const double left = std::max(visible.x, 0.0);
  const double right = std::min(visible.x + visible.width, ScreenSize::scaledWidth);
  ASSERT_LT(right - left, ScreenSize::scaledWidth - 300) << "side covers wide enough to hide";
  struct Rise {
    double lastY = 1e9;
    double lastX = 0;
    bool seen = false;
  };
  std::map<const rt::DisplayObject*, Rise> rises;
  int risen = 0;
  std::vector<std::string> unseen;
  auto finish = [&](const rt::DisplayObject*, Rise& rise) {
    ++risen;
    if (!rise.seen) unseen.push_back("x " + std::to_string(int(rise.lastX)));
  };
  for (int i = 0; i < 2400; ++i) {
    book->frame();
    std::map<const rt::DisplayObject*, bool> present;
    for (const auto& child : layer->children()) {
      if (!dynamic_cast<const S08_Bubble*>(child.get())) continue;
      present[child.get()] = true;
      const rt::Rectangle r = child->getBounds(&stage());
      Rise& rise = rises[child.get()];
      // Back below the bottom edge: a new rise.
      if (child->y() > rise.lastY + 1) {
        finish(child.get(), rise);
        rise.seen = false;
      }
      rise.lastY = child->y();
      rise.lastX = r.x;
      rise.seen = rise.seen || (r.x + r.width > left && r.x < right);
    }
    for (auto it = rises.begin(); it != rises.end();) {
      if (present.count(it->first)) {
        ++it;
        continue;
      }
      finish(it->first, it->second);
      it = rises.erase(it);
    }
  }
  EXPECT_GE(risen, 20);
  EXPECT_TRUE(unseen.empty()) << unseen.size() << " of " << risen
                              << " bubbles rose out of sight, the first at " << unseen.front();
}

}  // namespace
