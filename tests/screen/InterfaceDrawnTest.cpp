// The interface and page 12's keyboard as the built book shows them:
//
//   where                                  | what must hold
//   ---------------------------------------+--------------------------------------------------
//   the index, with a star found, at three | every control (the toggles, close, reset and the
//     screen sizes                         |   language selector) lies on the screen
//   the parental gate before the credits'  | the sum lies in the gate's body, clear of its
//     rate link                            |   header; the close mark lies in the header
//   page 12, a white and a black key       | while its note plays the key is drawn pressed
//     pressed                              |   (its pixels differ from its rest), and drawn at
//                                          |   rest again once the press has played

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ZorpAndNibbetMobileAndroid.h"
#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "app/ProgramOptions.h"
#include "control/AppStateMachine.h"
#include "control/ScreenController.h"
#include "events/GameDispatcher.h"
#include "events/GameEvent.h"
#include "model/GameModel.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "tests/support/BookGlobals.h"
#include "tests/support/BookOptions.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDisplay.h"
#include "utils/ScreenSize.h"
#include "view/buttons/CoreTapButton.h"
#include "view/buttons/CreditsButton.h"
#include "view/buttons/SimpleTouchButton.h"
#include "view/buttons/TwoFrameButton.h"
#include "view/components/NavigationContainer.h"
#include "view/components/ParentalPopupCore.h"
#include "view/components/ScreenIndex.h"
#include "view/components/Star.h"
#include "vobjects/ConfigVO.h"

namespace {

namespace fs = std::filesystem;

struct Size {
  int width;
  int height;
};

std::string str(const rt::Rectangle& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
  return out.str();
}

bool inside(const rt::Rectangle& inner, const rt::Rectangle& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

bool overlaps(const rt::Rectangle& a, const rt::Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool shown(const rt::DisplayObject& object) {
  for (const rt::DisplayObject* o = &object; o; o = o->parent()) {
    if (!o->visible() || o->alpha() <= 0) return false;
  }
  return object.stage() != nullptr;
}

// The first object under `root` (itself included) for which `match` holds.
std::shared_ptr<rt::DisplayObject> find(
    const rt::DisplayObject& root, const std::function<bool(const rt::DisplayObject&)>& match) {
  if (match(root)) return std::const_pointer_cast<rt::DisplayObject>(root.self());
  if (const auto* container = root.asContainer()) {
    for (const auto& child : container->children()) {
      if (auto hit = find(*child, match)) return hit;
    }
  }
  return nullptr;
}

class InterfaceDrawn : public ::testing::Test {
 protected:
  void startBook(Size size) {
    if (!fs::is_regular_file(test_support::builtApp() / "assets/all")) {
      GTEST_SKIP() << "assets not built";
    }
    const fs::path base = test_support::testScratch("interface");
    ASSERT_EQ(test_support::setUpBuiltBook(base, size.width, size.height), 0);
    book = std::make_unique<HeadlessBook>(size.width, size.height, [](std::string_view) {});
    book->start();
    GameDispatcher::getInstance().addEventListener(GameEvent::INDEX_VISIBLE,
                                                   [this](rt::Event&) { indexShown = true; });
    ASSERT_TRUE(book->runUntil([this] { return book->onPage(); }, 3000, 12));
  }

  void TearDown() override { book.reset(); }

  rt::Stage& stage() { return book->stage(); }
  ZorpAndNibbetMobileAndroid& view() { return *book->view(); }
  rt::Rectangle screen() const { return {0, 0, ScreenSize::scaledWidth, ScreenSize::scaledHeight}; }

  void tapAt(const rt::Rectangle& r) {
    const double ppu = book->pixelsPerUnit();
    book->tap((r.x + r.width / 2) * ppu, (r.y + r.height / 2) * ppu);
  }
  void tapAt(const rt::DisplayObject& object) { tapAt(object.getBounds(&stage())); }

  // Finds a star on the page shown and taps it, so that the index gets its reset button.
  void findAStar() {
    auto star = find(*view().screenController()->screenContainer(), [](const rt::DisplayObject& o) {
      const auto* s = dynamic_cast<const Star*>(&o);
      return s && s->star() && shown(*s);
    });
    ASSERT_NE(star, nullptr);
    tapAt(*std::static_pointer_cast<Star>(star)->star());
    book->runUntil([] { return false; }, 60);
  }

  std::shared_ptr<ScreenIndex> openIndex() {
    indexShown = false;
    tapAt(*view().navigation()->indexButton());
    book->runUntil([this] { return indexShown; }, 300, 2);
    return std::dynamic_pointer_cast<ScreenIndex>(find(
        stage(), [](const rt::DisplayObject& o) { return dynamic_cast<const ScreenIndex*>(&o); }));
  }

  // The pixels of the drawn frame within `r` (stage units), row by row.
  std::vector<std::uint32_t> pixelsIn(const rt::Rectangle& r) {
    book->renderer().render(stage());
    const double ppu = book->pixelsPerUnit();
    const rt::Renderer& drawn = book->renderer();
    std::vector<std::uint32_t> out;
    for (int y = int(r.y * ppu); y < int((r.y + r.height) * ppu); ++y) {
      for (int x = int(r.x * ppu); x < int((r.x + r.width) * ppu); ++x) {
        out.push_back(
            x >= 0 && y >= 0 && x < drawn.width() && y < drawn.height() ? drawn.pixel(x, y) : 0);
      }
    }
    return out;
  }

  std::unique_ptr<HeadlessBook> book;
  bool indexShown = false;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

class IndexControls : public InterfaceDrawn, public ::testing::WithParamInterface<Size> {};

TEST_P(IndexControls, LieOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(startBook(GetParam()));
  if (IsSkipped()) return;
  ASSERT_NO_FATAL_FAILURE(findAStar());
  auto index = openIndex();
  ASSERT_NE(index, nullptr);
  ASSERT_TRUE(indexShown);
  ASSERT_NE(index->resetButton(), nullptr) << "a star was found: the reset button is shown";
  const std::vector<std::pair<const char*, std::shared_ptr<rt::DisplayObject>>> controls = {
      {"music", index->musicButton()},
      {"narration", index->lectorButton()},
      {"close", index->closeButton()},
      {"reset", index->resetButton()},
      {"language",
       find(*index, [](const rt::DisplayObject& o) { return o.name() == "lang_btn"; })}};
  for (const auto& [name, control] : controls) {
    ASSERT_NE(control, nullptr) << name;
    const rt::Rectangle r = control->getBounds(&stage());
    EXPECT_TRUE(inside(r, screen())) << name << " lies off the screen " << str(r);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IndexControls,
                         ::testing::Values(Size{1024, 768}, Size{1280, 800}, Size{2048, 1536}),
                         [](const auto& size) {
                           return std::to_string(size.param.width) + "x" +
                                  std::to_string(size.param.height);
                         });

TEST_F(InterfaceDrawn, TheGatesSumLiesInItsBodyAndItsCloseMarkInItsHeader) {
  ASSERT_NO_FATAL_FAILURE(startBook({1024, 768}));
  if (IsSkipped()) return;
  tapAt(*view().navigation()->creditsButton());
  std::shared_ptr<rt::DisplayObject> rate;
  ASSERT_TRUE(book->runUntil(
      [&] {
        rate = find(stage(),
                    [](const rt::DisplayObject& o) { return o.name() == "rate_btn" && shown(o); });
        return rate && !view().machine()->turning();
      },
      600, 60));
  tapAt(*rate);
  book->runUntil([] { return false; }, 40);
  auto gate =
      std::dynamic_pointer_cast<ParentalPopupCore>(find(stage(), [](const rt::DisplayObject& o) {
        return dynamic_cast<const ParentalPopupCore*>(&o);
      }));
  ASSERT_NE(gate, nullptr);
  auto part = [&](const char* name) {
    auto child = gate->getChildByName(name);
    EXPECT_NE(child, nullptr) << name;
    return child ? child->getBounds(&stage()) : rt::Rectangle{};
  };
  const rt::Rectangle header = part("header"), body = part("body"), sum = part("task_txt"),
                      close = part("close_btn");
  EXPECT_TRUE(inside(gate->getBounds(&stage()), screen())) << str(gate->getBounds(&stage()));
  EXPECT_TRUE(inside(sum, body)) << "the sum " << str(sum) << " outside the body " << str(body);
  EXPECT_FALSE(overlaps(sum, header)) << "the sum " << str(sum) << " on the header " << str(header);
  EXPECT_TRUE(inside(close, header))
      << "the close mark " << str(close) << " outside the header " << str(header);
}

TEST_F(InterfaceDrawn, APianoKeyIsDrawnPressedWhileItsNotePlays) {
  ASSERT_NO_FATAL_FAILURE(startBook({1024, 768}));
  if (IsSkipped()) return;
  // Page 12 from the index.
  auto index = openIndex();
  ASSERT_NE(index, nullptr);
  auto area = index->reference()->getChildByName("b12");
  ASSERT_NE(area, nullptr);
  tapAt(*area);
  auto keyNamed = [&](const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(
        find(*view().screenController()->screenContainer(),
             [&](const rt::DisplayObject& o) { return o.name() == name; }));
  };
  // The page is up, the index gone and the navigation free again.
  ASSERT_TRUE(book->runUntil(
      [&] {
        return book->onPage() && keyNamed("s12_16") && !find(stage(), [](const auto& o) {
                 return dynamic_cast<const ScreenIndex*>(&o) != nullptr;
               });
      },
      900, 60));
  auto* sound = dynamic_cast<rt::RecordingSoundService*>(&rt::soundService());
  ASSERT_NE(sound, nullptr);
  auto notePlays = [&](const std::string& note) {
    for (auto channel : sound->playing()) {
      if (sound->addressOf(channel).ends_with("/" + note + ".mp3")) return true;
    }
    return false;
  };
  for (const auto& [name, note] : {std::pair{"s12_16", "k16"}, {"s12_11b", "b11"}}) {
    SCOPED_TRACE(name);
    auto key = keyNamed(name);
    ASSERT_NE(key, nullptr);
    const rt::Rectangle r = key->getBounds(&stage());
    // The tilt follows the pointer: it rests over the key first, so that only the key moves.
    const double ppu = book->pixelsPerUnit();
    book->move((r.x + r.width / 2) * ppu, (r.y + r.height / 2) * ppu);
    book->runUntil([] { return false; }, 90);
    const std::vector<std::uint32_t> rest = pixelsIn(r);
    tapAt(r);
    // The press frame has gone by; the key stays down until its clip returns to rest.
    int pressedFrames = 0;
    while (key->currentFrame() > 1 && key->currentFrame() < 6) {
      ASSERT_TRUE(notePlays(note)) << "frame " << key->currentFrame();
      const std::vector<std::uint32_t> now = pixelsIn(r);
      long changed = 0;
      for (size_t i = 0; i < now.size(); ++i)
        changed += test_support::visiblyApart(now[i], rest[i]);
      EXPECT_GT(changed, long(rest.size() / 5))
          << "frame " << key->currentFrame() << ": " << changed << " of " << rest.size()
          << " pixels differ visibly from the key at rest";
      ++pressedFrames;
      book->frame();
    }
    EXPECT_GE(pressedFrames, 3);
    book->runUntil([&] { return key->currentFrame() == 1; }, 30, 2);
    EXPECT_EQ(pixelsIn(r), rest) << "the key is not drawn at rest again";
  }
}

}  // namespace
