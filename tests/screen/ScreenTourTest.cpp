// One tour through the whole book as the reader sees it, on the assets the build made, at
// three screen sizes: 4:3 and a wide window through the whole book, and the first two turns on
// a 4:3 screen of twice the pixels. It looks at the drawn frames and at the display tree:
//
//   where                                   | what must hold
//   ----------------------------------------+-------------------------------------------------
//   the intro, once its animation is shown  | no pixel column or row of the window's clear
//   every frame of every turn (every 3rd)   |   colour inside the visible area
//   the title page, every page, every       | the above; every text shown lies inside the
//     cut-scene picture once shown          |   visible area, the narration text inside its
//                                           |   bubble and under no interface button; every
//                                           |   interface button shown lies on the screen and
//                                           |   takes a press at its centre; no shown text is
//                                           |   a symbol or file name
//   every cut-scene picture at the largest   | no clear column or row
//     tilt each way                         |
//   every grip of the hands                 | 100 units of the hands lie in the visible area
//   the first cut-scene, its text slid away | the expand button lies on the screen
//   a star tapped on the title page         | it has left the page within its animation
//   the title page's first turn             | a press on the leaving Credits button opens
//                                           |   nothing
//   the title page, switched to Polish      | the labels shown are Polish
//   every page at rest                      | no star lies under an arrow, the index button,
//                                           |   the stars bar or the narration panel shown;
//                                           |   no two pages share two star spots (24 units)
//   every page at full tilt each way (the   | every prop on the screen with the pointer at
//     pointer at the screen's edges)        |   the centre keeps half its width on the screen
//   every page, the pointer moved onto each | the prop still takes a press somewhere: the
//     prop that takes a press (the tilt     |   tilt does not slide it under another
//     follows it)                           |
//   the gallery, opened (the wide window)   | a pressed picture rests zoomed, larger than at
//                                           |   rest and in front of the others, until the
//                                           |   next press zooms it out

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TheStarButton.h"
#include "ZorpAndNibbetMobileAndroid.h"
#include "app/BookProgram.h"
#include "app/DisplayTreeDump.h"
#include "app/HeadlessBook.h"
#include "app/ProgramOptions.h"
#include "control/AppStateMachine.h"
#include "control/ScreenController.h"
#include "events/ExternalScreenEvent.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "model/GameModel.h"
#include "model/LanguageModel.h"
#include "params/GameStates.h"
#include "params/StarsParam.h"
#include "params/UpdateParams.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"
#include "utils/ScreenSize.h"
#include "view/buttons/CoreButton.h"
#include "view/buttons/CreditsButton.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/buttons/ShowcaseButton.h"
#include "view/buttons/SimpleTouchButton.h"
#include "view/buttons/StarButton.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/components/Cutscene.h"
#include "view/components/KestrumIntro.h"
#include "view/components/LanguageSelector.h"
#include "view/components/LectorClipCore.h"
#include "view/components/NavigationContainer.h"
#include "view/components/NavigationStarsBar.h"
#include "view/components/Star.h"
#include "view/screens/screen_08/S08_Bubble.h"
#include "vobjects/AccelerometerVO.h"
#include "vobjects/ConfigVO.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kClearColour = 0xFFFF00FF;
constexpr int kStepFrames = 600;
// Half a pixel of rounding at the edges.
constexpr double kSlack = 0.5;

struct Size {
  int width;
  int height;
  // The turns taken; 0: all of them, round to the title page.
  int turns = 0;
  // Every star of the book is counted found before the last page, which opens its gallery.
  bool openGallery = false;
  // The reader reaches for every prop of every page (once per layout: design units are the
  // same on two 4:3 screens).
  bool reachFor = true;
};

bool inside(const rt::Rectangle& inner, const rt::Rectangle& outer, double slack = kSlack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

bool overlaps(const rt::Rectangle& a, const rt::Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The part of a's width that lies within b's.
double widthInside(const rt::Rectangle& a, const rt::Rectangle& b) {
  const double seen = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  return a.width > 0 ? std::max(0.0, seen) / a.width : 0;
}

std::string str(const rt::Rectangle& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
  return out.str();
}

// Shown: on the tree, visible and not transparent all the way up.
bool shown(const rt::DisplayObject& object) {
  for (const rt::DisplayObject* o = &object; o; o = o->parent()) {
    if (!o->visible() || o->alpha() <= 0) return false;
  }
  return object.stage() != nullptr;
}

void walk(const rt::DisplayObject& object, const std::function<void(const rt::DisplayObject&)>& f) {
  f(object);
  if (const auto* container = object.asContainer()) {
    for (const auto& child : container->children()) walk(*child, f);
  }
}

class ScreenTour : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    if (!fs::is_regular_file(test_support::builtApp() / "assets/all")) {
      GTEST_SKIP() << "assets not built";
    }
    const Size size = GetParam();
    const fs::path base = test_support::testScratch("screen");
    ASSERT_EQ(test_support::setUpBuiltBook(base, size.width, size.height), 0);
    book = std::make_unique<HeadlessBook>(size.width, size.height, [](std::string_view) {});
    // A clear colour that no artwork uses, so that a band where nothing is drawn shows.
    book->renderer().setBackground(kClearColour);
    book->start();
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(GameEvent::BLOCK_NAVIGATION, [this](rt::Event&) { blocked = true; });
    hub.addEventListener(GameEvent::UNBLOCK_NAVIGATION, [this](rt::Event&) { blocked = false; });
    hub.addEventListener(ExternalScreenEvent::SHOW_SCREEN, [this](rt::Event&) { ++screensShown; });
  }

  void TearDown() override { book.reset(); }

  CoreView& view() { return *book->view(); }
  rt::Stage& stage() { return book->stage(); }
  double ppu() const { return book->pixelsPerUnit(); }
  rt::Rectangle screen() const { return {0, 0, ScreenSize::scaledWidth, ScreenSize::scaledHeight}; }

  bool idleIn(int state) {
    return view().state() == state && view().machine() && !view().machine()->turning() && !blocked;
  }
  bool cutsceneShown() { return view().state() == GameStates::CUTSCENE && !blocked; }

  // Runs frames until done, checking the drawn frame every `every` frames when asked; then
  // lets the navigation bar's slides end.
  bool runUntil(const std::function<bool()>& done, const std::string& where, int every = 0,
                int maxFrames = kStepFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) {
        book->runUntil([] { return false; }, 12);
        return true;
      }
      book->frame();
      if (every > 0 && i % every == 0) checkBands(where + " frame " + std::to_string(i));
    }
    return false;
  }

  void tapAt(const rt::DisplayObject& object) {
    const rt::Rectangle r = object.getBounds(&stage());
    book->tap((r.x + r.width / 2) * ppu(), (r.y + r.height / 2) * ppu());
  }

  void fail(const std::string& where, const std::string& what) {
    if (failures.size() < 400) failures.push_back(where + ": " + what);
  }

  // A pixel column or row entirely of the clear colour inside the visible area: a band where
  // nothing is drawn.
  void checkBands(const std::string& where) {
    const rt::Renderer& r = book->renderer();
    const int h = r.height();
    const int x0 = std::max(0, static_cast<int>(std::ceil(ScreenSize::visible.x * ppu())));
    const int x1 = std::min(
        r.width(),
        static_cast<int>(std::floor((ScreenSize::visible.x + ScreenSize::visible.width) * ppu())));
    auto clearColumn = [&](int x) {
      for (int y = 0; y < h; ++y) {
        if (r.pixel(x, y) != kClearColour) return false;
      }
      return true;
    };
    auto clearRow = [&](int y) {
      for (int x = x0; x < x1; ++x) {
        if (r.pixel(x, y) != kClearColour) return false;
      }
      return true;
    };
    for (int x = x0; x < x1; ++x) {
      if (clearColumn(x)) return fail(where, "a clear column at x " + std::to_string(x) + " px");
    }
    for (int y = 0; y < h; ++y) {
      if (clearRow(y)) return fail(where, "a clear row at y " + std::to_string(y) + " px");
    }
  }

  // The picture at the largest tilt each way, drawn as the frame would be.
  void checkTilts(const std::string& where) {
    auto& cutscene = *view().cutscene();
    const auto record = cutscene.accelerometerVO;
    const rt::Point level = record->point;
    for (double shift :
         {-cutscene.accelerometerVO->shiftMax.x, cutscene.accelerometerVO->shiftMax.x}) {
      record->point = {shift, 0};
      cutscene.update(UpdateParams::ACCELEROMETER, record);
      book->renderer().render(stage());
      checkBands(where + " tilted " + std::to_string(static_cast<int>(shift)));
    }
    record->point = level;
    cutscene.update(UpdateParams::ACCELEROMETER, record);
  }

  // The interface buttons shown: the navigation bar's (once their slides have ended) and the
  // narration panels' expand buttons.
  std::vector<std::shared_ptr<rt::DisplayObject>> interfaceButtons() {
    std::vector<std::shared_ptr<rt::DisplayObject>> out;
    auto& nav = *view().navigation();
    auto add = [&](const std::shared_ptr<rt::DisplayObject>& b, bool show) {
      if (b && show && shown(*b)) out.push_back(b);
    };
    add(nav.nextButton(), nav.nextButton()->show());
    add(nav.prevButton(), nav.prevButton()->show());
    add(nav.indexButton(), nav.indexButton()->show());
    add(nav.creditsButton(), nav.creditsButton()->show());
    add(nav.showcaseButton(), nav.showcaseButton()->show());
    if (const auto& selector = nav.languageSelector(); selector && selector->show()) {
      add(selector->getChildByName("lang_btn"), true);
    }
    for (const auto& panel : panels()) add(panel->expandButton(), true);
    return out;
  }

  std::vector<std::shared_ptr<LectorClipCore>> panels() {
    std::vector<std::shared_ptr<LectorClipCore>> out;
    if (auto p = view().screenController()->lectorClip(); p && shown(*p)) out.push_back(p);
    if (auto p = view().cutscene() ? view().cutscene()->lector() : nullptr; p && shown(*p)) {
      out.push_back(p);
    }
    return out;
  }

  // The tree-level checks of a page or a cut-scene picture at rest, and its drawn frame.
  void checkScreen(const std::string& where) {
    checkBands(where);
    const rt::Rectangle visible = ScreenSize::visible;
    const auto buttons = interfaceButtons();
    for (const auto& b : buttons) {
      const rt::Rectangle r = b->getBounds(&stage());
      const std::string name = b->name().empty() ? DisplayTreeDump::classOf(*b) : b->name();
      // The bar's buttons stand at the screen's edges; their drawing may reach a little past.
      if (!inside(r, screen(), 0.15 * std::max(r.width, r.height))) {
        fail(where, "button " + name + " off the screen " + str(r));
      }
      const rt::Point centre{r.x + r.width / 2, r.y + r.height / 2};
      const auto* target = stage().pick(centre).target;
      const auto* container = b->asContainer();
      if (!target || (target != b.get() && !(container && container->contains(target)))) {
        fail(where, "button " + name + " does not take a press at its centre but " +
                        (target ? target->name() + " " + DisplayTreeDump::classOf(*target)
                                : std::string("nothing")));
      }
    }
    // Names of symbols and files: "cs_05", "00_en", "s00_zorpek", "GameScreen_05_i2".
    static const std::regex scaffolding(R"(^\s*([A-Za-z]+_\w*\d\w*|\d+_[a-z]{2})\s*$)");
    auto eachText = [&](const rt::DisplayObject& o) {
      const auto* text = dynamic_cast<const rt::TextField*>(&o);
      if (!text || text->text().empty() || !shown(*text)) return;
      if (std::regex_match(text->text(), scaffolding)) {
        fail(where, "a name is drawn: \"" + text->text() + "\"");
      }
      const rt::Rectangle r = text->getBounds(&stage());
      if (overlaps(r, screen()) && !inside(r, visible)) {
        fail(where,
             "text \"" + text->text().substr(0, 24) + "\" outside the visible area " + str(r));
      }
    };
    walk(*view().screenController()->screenContainer(), eachText);
    if (view().cutscene()) walk(*view().cutscene(), eachText);
    for (const auto& panel : panels()) {
      if (panel->position != 0) continue;
      const auto bg = panel->numChildren() > 2 ? panel->getChildAt(0) : nullptr;
      const auto* text = panel->numChildren() > 2
                             ? dynamic_cast<const rt::TextField*>(panel->getChildAt(1).get())
                             : nullptr;
      if (!bg || !text) continue;
      const rt::Rectangle r = text->getBounds(&stage());
      const std::string says = "narration \"" + text->text().substr(0, 24) + "\"";
      if (!inside(r, visible)) fail(where, says + " outside the visible area " + str(r));
      if (!inside(r, bg->getBounds(&stage()), 1)) {
        fail(where, says + " outside its bubble " + str(bg->getBounds(&stage())));
      }
      for (const auto& b : buttons) {
        if (b != panel->expandButton() && overlaps(r, b->getBounds(&stage()))) {
          fail(where, says + " under the button " + DisplayTreeDump::classOf(*b));
        }
      }
    }
  }

  template <class T>
  std::vector<std::shared_ptr<T>> onPage() {
    std::vector<std::shared_ptr<T>> out;
    walk(*view().screenController()->screenContainer(), [&](const rt::DisplayObject& o) {
      if (dynamic_cast<const T*>(&o) && shown(o)) {
        out.push_back(
            std::dynamic_pointer_cast<T>(std::const_pointer_cast<rt::DisplayObject>(o.self())));
      }
    });
    return out;
  }

  // A bubble of the sea floor, or something it carries: they rise across the page.
  static bool carried(const rt::DisplayObject& object) {
    for (const rt::DisplayObject* o = &object; o; o = o->parent()) {
      if (dynamic_cast<const S08_Bubble*>(o)) return true;
    }
    return false;
  }

  // A star shown lies under no part of the interface shown with it; every page's spots are
  // kept for comparing the pages' hiding places.
  void checkStars(const std::string& where, int page) {
    std::vector<std::pair<std::string, rt::Rectangle>> covers;
    const auto& nav = *view().navigation();
    for (const auto& [name, b] :
         {std::pair{"next arrow", nav.nextButton()}, std::pair{"back arrow", nav.prevButton()},
          std::pair{"index button", nav.indexButton()}}) {
      if (b && b->show() && shown(*b)) covers.emplace_back(name, b->getBounds(&stage()));
    }
    if (const auto& bar = view().screenController()->starsBar(); bar && shown(*bar)) {
      covers.emplace_back("stars bar", bar->getBounds(&stage()));
    }
    for (const auto& panel : panels()) {
      if (panel->numChildren() > 2) {
        covers.emplace_back("narration panel", panel->getChildAt(0)->getBounds(&stage()));
      }
      covers.emplace_back("narration button", panel->expandButton()->getBounds(&stage()));
    }
    std::vector<rt::Point> spots;
    for (const auto& spot : onPage<Star>()) {
      // A star a bubble carries passes under the interface on its way up.
      if (carried(*spot)) continue;
      spots.push_back(spot->localToGlobal({0, 0}));
      if (!spot->star() || !shown(*spot->star())) continue;
      const rt::Rectangle r = spot->star()->getBounds(&stage());
      const auto* target = stage().pick({r.x + r.width / 2, r.y + r.height / 2}).target;
      if (!target || (target != spot->star().get() && !spot->star()->contains(target))) {
        fail(where, "star " + spot->name() + " " + str(r) +
                        " does not take a press at its centre but " +
                        (target ? target->name() + " " + DisplayTreeDump::classOf(*target)
                                : std::string("nothing")));
      }
      for (const auto& [name, cover] : covers) {
        if (overlaps(r, cover)) {
          fail(where,
               "star " + spot->name() + " " + str(r) + " under the " + name + " " + str(cover));
        }
      }
    }
    if (!starSpots.count(page)) starSpots[page] = spots;
  }

  // Two pages that hide two of their stars in the same spots.
  void checkSharedSpots() {
    for (auto a = starSpots.begin(); a != starSpots.end(); ++a) {
      for (auto b = std::next(a); b != starSpots.end(); ++b) {
        int shared = 0;
        for (const auto& p : a->second) {
          shared += std::any_of(b->second.begin(), b->second.end(), [&](const rt::Point& q) {
            return std::hypot(p.x - q.x, p.y - q.y) <= 24;
          });
        }
        if (shared >= 2) {
          fail("pages " + std::to_string(a->first) + " and " + std::to_string(b->first),
               std::to_string(shared) + " star spots in the same places");
        }
      }
    }
  }

  // The tilt follows the pointer: with it at the middle and at either edge, every prop on the
  // screen at the middle keeps at least half its width on the screen.
  void pointAt(double xPx) {
    book->move(xPx, book->heightPx() / 2.0);
    book->runUntil([] { return false; }, 70);
  }
  void checkPropsAtTilt(const std::string& where) {
    pointAt(book->widthPx() / 2.0);
    std::vector<std::shared_ptr<CoreButton>> props;
    for (const auto& b : onPage<CoreButton>()) {
      if (dynamic_cast<const StarButton*>(b.get())) continue;
      const rt::Rectangle r = b->getBounds(&stage());
      if (r.width > 0 && r.height > 0 && overlaps(r, screen())) props.push_back(b);
    }
    for (double x : {0.0, book->widthPx() / 2.0, static_cast<double>(book->widthPx())}) {
      pointAt(x);
      for (const auto& b : props) {
        const rt::Rectangle r = b->getBounds(&stage());
        if (widthInside(r, screen()) < 0.5) {
          fail(where + " pointer at " + std::to_string(static_cast<int>(x)) + " px",
               "prop " + b->name() + " " + str(r) + " has less than half its width on the screen");
        }
      }
    }
    pointAt(book->widthPx() / 2.0);
  }

  // A point on the screen where a press reaches the object, nearest the middle of its part on
  // the screen; none when nothing of it takes a press there.
  std::optional<rt::Point> pressPoint(const rt::DisplayObject& object) {
    const rt::Rectangle r = object.getBounds(&stage());
    const double x0 = std::max(r.x, 0.0), x1 = std::min(r.x + r.width, screen().width);
    const double y0 = std::max(r.y, 0.0), y1 = std::min(r.y + r.height, screen().height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    const auto* container = object.asContainer();
    std::optional<rt::Point> best;
    double nearest = 0;
    constexpr int kGrid = 12;
    for (int i = 0; i < kGrid; ++i) {
      for (int j = 0; j < kGrid; ++j) {
        const rt::Point p{x0 + (x1 - x0) * (i + 0.5) / kGrid, y0 + (y1 - y0) * (j + 0.5) / kGrid};
        const auto* target = stage().pick(p).target;
        if (!target || (target != &object && !(container && container->contains(target)))) {
          continue;
        }
        const double d = std::hypot(p.x - (x0 + x1) / 2, p.y - (y0 + y1) / 2);
        if (!best || d < nearest) best = p, nearest = d;
      }
    }
    return best;
  }

  // The reader, looking at the page at rest, reaches for each prop that takes a press: the
  // pointer goes where a press would take it and the tilt follows; the prop must still take a
  // press, not have slid under another one.
  void checkPropsReachedFor(const std::string& where) {
    // The smoothed tilt comes within a few units of the pointer's in 30 frames.
    auto settle = [this](double xPx, double yPx) {
      book->move(xPx, yPx);
      book->runUntil([] { return false; }, 30);
    };
    for (const auto& b : onPage<CoreButton>()) {
      if (dynamic_cast<const StarButton*>(b.get()) || carried(*b)) continue;
      settle(book->widthPx() / 2.0, book->heightPx() / 2.0);
      const auto p = pressPoint(*b);
      if (!p) continue;
      settle(p->x * ppu(), p->y * ppu());
      if (!pressPoint(*b)) {
        const auto* target = stage().pick(*p).target;
        fail(where, "prop " + b->name() + " " + str(b->getBounds(&stage())) +
                        " takes no press once the pointer reaches for it at " +
                        str({p->x, p->y, 0, 0}) + "; there lies " +
                        (target ? target->name() + " " + DisplayTreeDump::classOf(*target)
                                : std::string("nothing")));
      }
    }
    pointAt(book->widthPx() / 2.0);
  }

  // The opened gallery: a press at rest zooms a picture in; it rests zoomed, larger than at
  // rest and in front of the others, until the next press zooms it out.
  void checkGallery() {
    std::vector<std::shared_ptr<MultiFrameButton>> pictures;
    for (const auto& b : onPage<MultiFrameButton>()) {
      if (b->name().rfind("s22_obrazek", 0) == 0) pictures.push_back(b);
    }
    ASSERT_EQ(pictures.size(), 8u);
    for (const auto& picture : {pictures.front(), pictures.back()}) {
      const std::string name = picture->name();
      const rt::Rectangle rest = picture->getBounds(&stage());
      tapAt(*picture);
      book->runUntil([] { return false; }, 45);
      const rt::Rectangle zoomed = picture->getBounds(&stage());
      EXPECT_GT(zoomed.width * zoomed.height, 2 * rest.width * rest.height)
          << name << " zoomed " << str(zoomed) << " at rest " << str(rest);
      const rt::Point middle{zoomed.x + zoomed.width / 2, zoomed.y + zoomed.height / 2};
      const auto* target = stage().pick(middle).target;
      EXPECT_TRUE(target && (target == picture.get() || picture->contains(target)))
          << name << " zoomed is not in front at its middle";
      book->runUntil([] { return false; }, 90);
      const rt::Rectangle still = picture->getBounds(&stage());
      EXPECT_NEAR(still.width, zoomed.width, 1) << name << " does not stay zoomed";
      tapAt(*picture);
      book->runUntil([] { return false; }, 60);
      const rt::Rectangle back = picture->getBounds(&stage());
      EXPECT_NEAR(back.width, rest.width, 1) << name << " does not zoom out on the next press";
    }
  }

  std::map<int, std::vector<rt::Point>> starSpots;
  std::unique_ptr<HeadlessBook> book;
  bool blocked = false;
  int screensShown = 0;
  std::vector<std::string> failures;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_P(ScreenTour, TheWholeBookIsDrawnWithoutBandsAndWithEverythingInView) {
  // The intro, from the first frame that shows its animation.
  ASSERT_TRUE(
      runUntil([this] { return view().intro() && view().intro()->animation(); }, "start", 0, 3000));
  ASSERT_TRUE(runUntil([this] { return idleIn(GameStates::MENU); }, "intro", 4, 3000));
  checkScreen("title page");
  checkStars("title page", 0);

  // A star found on the title page leaves it within its disappearing animation.
  std::shared_ptr<Star> spot;
  walk(*view().screenController()->screenContainer(), [&](const rt::DisplayObject& o) {
    if (auto* s = dynamic_cast<const Star*>(&o); s && !spot && s->star() && shown(*s)) {
      spot = std::static_pointer_cast<Star>(std::const_pointer_cast<rt::DisplayObject>(o.self()));
    }
  });
  ASSERT_NE(spot, nullptr);
  tapAt(*spot->star());
  book->runUntil([] { return false; }, TheStarButton::REMOVED_FRAME - 31 + 1);
  EXPECT_EQ(spot->star(), nullptr) << "the found star is still on the page";

  const auto& nav = *view().navigation();
  const int pages = static_cast<int>(GameModel::getInstance().config()->screens.size());
  const int turns = GetParam().turns > 0 ? GetParam().turns : pages;
  for (int page = 0; page < turns; ++page) {
    const std::string at = "page " + std::to_string(page);
    if (page == 0) {
      auto start = view().screenController()->screenContainer()->getChildByName("start_btn");
      ASSERT_NE(start, nullptr);
      tapAt(*start);
      // The credits button leaves with the title page: it takes a press, which opens nothing.
      book->frame();
      tapAt(*nav.creditsButton());
      EXPECT_EQ(screensShown, 1) << "the leaving Credits button took no press";
    } else {
      if (page + 1 == pages - 1 && GetParam().openGallery) {
        // Every star of the book is found before the gallery is built.
        for (int id = 0; id < pages; ++id) {
          StarsParam::currentID = id;
          for (int star = 0; star < 4; ++star) StarsParam::starFound(star);
        }
        StarsParam::currentID = page;
      }
      tapAt(*nav.nextButton());
    }
    ASSERT_TRUE(runUntil([this] { return cutsceneShown(); }, at + " turn in", 3)) << at;
    EXPECT_FALSE(view().machine()->external()) << at << ": a screen opened during the turn";
    checkScreen("cut-scene after " + at);
    checkTilts("cut-scene after " + at);
    if (page == 0) {
      // The narration, read and slid away, leaves the expand button on the screen.
      const auto panel = view().cutscene()->lector();
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(runUntil([&] { return panel->position == 1; }, at + " narration", 0, 300));
      const rt::Rectangle r = panel->expandButton()->getBounds(&stage());
      EXPECT_TRUE(inside(r, screen())) << "the expand button lies off the screen " << str(r);
    }
    tapAt(*nav.nextButton());
    // The hands grip the picture where the reader sees them.
    ASSERT_TRUE(runUntil(
        [this] {
          const auto& hands = view().cutscene()->hands();
          return hands && hands->currentFrame() == 2;
        },
        at + " hands", 3));
    const rt::Rectangle hands = view().cutscene()->hands()->getBounds(&stage());
    const rt::Rectangle& visible = ScreenSize::visible;
    const double seen =
        std::min(hands.x + hands.width, visible.x + visible.width) - std::max(hands.x, visible.x);
    EXPECT_GE(seen, 100) << at << ": the hands " << str(hands) << " are out of view";
    const int state = page + 1 == pages ? GameStates::MENU : GameStates::SCREEN;
    ASSERT_TRUE(runUntil([&] { return idleIn(state); }, at + " turn out", 3)) << at;
    const int reached = page + 1 == pages ? 0 : page + 1;
    checkScreen("page " + std::to_string(reached));
    checkStars("page " + std::to_string(reached), reached);
    checkPropsAtTilt("page " + std::to_string(reached));
    if (GetParam().reachFor) checkPropsReachedFor("page " + std::to_string(reached));
    if (reached == pages - 1 && GetParam().openGallery) checkGallery();
  }
  checkSharedSpots();
  std::string all;
  for (const auto& f : failures) all += f + "\n";
  EXPECT_TRUE(failures.empty()) << all;
  if (turns < pages) return;

  // Back on the title page, the reader switches to Polish: the labels shown follow at once.
  auto selector = nav.languageSelector();
  ASSERT_NE(selector, nullptr);
  tapAt(*selector->getChildByName("lang_btn"));
  book->runUntil([] { return false; }, 30);
  ASSERT_FALSE(selector->flags().empty());
  tapAt(*selector->flags().front());
  book->runUntil([] { return false; }, 30);
  EXPECT_EQ(LanguageModel::getInstance().language->locale(), "pl");
  auto label = [](const rt::DisplayObject& owner) {
    const auto* container = owner.asContainer();
    auto text = container ? container->getChild<rt::TextField>("label") : nullptr;
    return text ? text->text() : std::string("(no label)");
  };
  EXPECT_EQ(label(*nav.creditsButton()), "Autorzy");
  EXPECT_EQ(label(*nav.showcaseButton()), "Więcej");
  EXPECT_EQ(label(*view().screenController()->screenContainer()->getChildByName("title_btn")),
            "Zorp i Nibbet");
  failures.clear();
  checkScreen("title page in Polish");
  for (const auto& f : failures) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenTour,
    // The 4:3 screen and the wide window walk the whole book; the screen of twice the pixels,
    // laid out as the 4:3 one, takes the first two turns, where a seam of the scale would show.
    ::testing::Values(Size{1024, 768}, Size{1280, 800, 0, true}, Size{2048, 1536, 0, false, false}),
    [](const auto& size) {
      return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
    });

}  // namespace
