// The overlay screens as the scene file draws them, opened through the controller from the
// book's class space: their named parts, the credits scrolling once in place, and the showcase's
// link, which opens only through the parental gate.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "CreditsFixture.h"
#include "control/DeviceController_iOS.h"
#include "control/ExternalScreenController.h"
#include "events/ExternalScreenEvent.h"
#include "params/DeploymentSettings.h"
#include "params/ExternalScreen.h"
#include "runtime/device/UrlOpener.h"
#include "runtime/display/TextField.h"
#include "tools/lib/build/AssetBuild.h"
#include "view/BookClassSpace.h"
#include "view/buttons/CreditsButton.h"
#include "view/buttons/ShowcaseButton.h"
#include "view/components/ParentalPopupCore.h"
#include "view/screens/external/ShowcaseCore.h"

namespace credits_test {
namespace {

// A 400 x 300 gate: six 50 x 50 answers in a row, a close button, the texts.
std::shared_ptr<const rt::Timeline> gateTimeline() {
  auto t = std::make_shared<rt::Timeline>();
  int depth = 0;
  // The cast gives the lambda the base pointer as its return type, which is what a display list
  // factory hands back.
  auto text = [] {
    auto f = std::make_shared<rt::TextField>();
    f->setWidth(40);
    f->setHeight(30);
    return std::static_pointer_cast<rt::DisplayObject>(f);
  };
  t->children.push_back(place(
      "bg", 0, 0, [] { return square(300); }, depth++));
  t->children.push_back(place("task_txt", 100, 40, text, depth++));
  for (int i = 1; i <= 6; ++i) {
    // The answers start at 20, 80 and so on up to 320, so the last one ends at 370, inside the 400
    // wide gate. Its text gets the next depth and therefore lies above the button.
    const double x = 20 + 60 * (i - 1);
    auto button = [] { return std::make_shared<CoreTapButton>(buttonTimeline(50)); };
    t->children.push_back(place("a" + std::to_string(i) + "_btn", x, 200, button, depth++));
    t->children.push_back(place("a" + std::to_string(i) + "_txt", x + 5, 210, text, depth++));
  }
  t->children.push_back(place(
      "close_btn", 360, 10, [] { return std::make_shared<CoreTapButton>(buttonTimeline(30)); },
      depth++));
  return t;
}

class ExternalScenesTest : public CreditsFixture {
 protected:
  // The scene is built once for the whole suite, since the tests only read the package. The
  // process id in the name keeps test runs going on at the same time apart.
  static void SetUpTestSuite() {
    package = fs::temp_directory_path() / ("external-scene-" + std::to_string(::getpid()));
    assets::buildScenesPackage({std::string(BOOK_SOURCE_DIR) + "/scenes/external.scene"}, "",
                               package.string());
  }
  static void TearDownTestSuite() { fs::remove(package); }

  void SetUp() override {
    // The base set-up comes first because it makes the driver, whose stage takes the layer below.
    CreditsFixture::SetUp();
    BookClassSpace::registerBookClasses();
    // These are three calls: the first gives a reader, the second binds it to the path, and the
    // last pair of parentheses runs the result.
    BookClassSpace::packageReader()(package.string())();
    driver->stage().addChild(layer);
    auto& hub = GameDispatcher::getInstance();
    hub.addEventListener(ExternalScreenEvent::VISIBLE, [this](rt::Event&) { ++visible; });
    controller = std::make_unique<ExternalScreenController>(hub);
    controller->setScreenContainer(layer);
  }
  void TearDown() override {
    // The controller goes while the stage still exists, because the base TearDown destroys the
    // driver.
    controller->dispose();
    controller.reset();
    // The model is a singleton, and the showcase test gives it a controller made with this test's
    // stage and a reference to a local vector. It must let go of that before either is used again.
    GameModel::getInstance().setDeviceTypeController(nullptr);
    CreditsFixture::TearDown();
  }
  // Bounds are taken in stage coordinates, the ones a tap uses, so this works for an object at any
  // nesting depth or in the middle of a moved parent.
  void tapCentreOf(const rt::DisplayObject& o) {
    const rt::Rectangle b = o.getBounds(&driver->stage());
    driver->tap(b.x + b.width / 2, b.y + b.height / 2);
  }

  static inline fs::path package;
  std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
  std::unique_ptr<ExternalScreenController> controller;
  int visible = 0;
};

TEST_F(ExternalScenesTest, TheSymbolsMakeTheScreensAndButtonsWithTheirNamedParts) {
  // create() hands back a general pointer, so the cast is what proves that the symbol made the
  // right class. The local name hides the fixture's credits member, which stays null in this test.
  auto credits = std::dynamic_pointer_cast<CreditsCore>(BookClassSpace::create("Credits"));
  ASSERT_TRUE(credits);
  EXPECT_EQ(credits->getChildIndex(credits->getChildByName("bg_mc").get()), 0)
      << "the credits picture goes right above the background";
  EXPECT_TRUE(credits->getChild<rt::DisplayObjectContainer>("top_mc"));
  for (const char* name : {"rate_btn", "twitter_btn", "fb_btn"}) {
    EXPECT_TRUE(credits->getChild<CoreTapButton>(name)) << name;
  }
  auto showcase = std::dynamic_pointer_cast<ShowcaseCore>(BookClassSpace::create("Showcase"));
  ASSERT_TRUE(showcase);
  EXPECT_TRUE(showcase->getChild<CoreTapButton>("goto_btn"));
  auto logo = showcase->getChild<rt::MovieClip>("logo_36");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->totalFrames(), 5);
  driver->stage().addChild(showcase);
  driver->frames(3);
  // Three frames would have carried a playing five-frame clip onwards, so frame 1 shows that the
  // screen holds the logo still.
  EXPECT_EQ(logo->currentFrame(), 1);
  EXPECT_FALSE(logo->mouseEnabled());
  EXPECT_FALSE(logo->mouseChildren());
  showcase->dispose();

  EXPECT_TRUE(std::dynamic_pointer_cast<CreditsButton>(BookClassSpace::create("CreditsButton")));
  EXPECT_TRUE(std::dynamic_pointer_cast<ShowcaseButton>(BookClassSpace::create("ShowcaseButton")));
}

TEST_F(ExternalScenesTest, TheCreditsSlideInOnceLoadedAndThenScroll) {
  controller->show(ExternalScreen::CREDITS);
  // This screen belongs to the controller, and TearDown disposes it through that. The fixture's
  // own credits member stays null.
  auto credits = std::dynamic_pointer_cast<CreditsCore>(controller->screen());
  ASSERT_TRUE(credits);
  ASSERT_TRUE(runUntil([&] { return credits->parent() != nullptr; }));
  // The picture does not exist during the slide; it appears only after the screen has been started
  // in place.
  EXPECT_EQ(credits->picture(), nullptr);
  driver->runFor(550);
  EXPECT_EQ(visible, 1);
  ASSERT_TRUE(runUntil([&] { return credits->picture() != nullptr; }));
  // The scroll is measured as a difference over one frame, so the test does not depend on how far
  // the picture had already moved.
  const double y = credits->picture()->y();
  driver->frame();
  EXPECT_DOUBLE_EQ(credits->picture()->y(), y - 1);
}

TEST_F(ExternalScenesTest, TheShowcaseLinkOpensOnlyThroughTheParentalGate) {
  auto settings = DeploymentSettings::parse(
      "STORE_URL_PREFIX = https://store.example/app/\nSHOWCASE_APP_ID = other.id\n");
  ASSERT_TRUE(settings);
  settings->apply();
  auto opener = std::make_shared<rt::RecordingUrlOpener>();
  rt::UrlOpener::setInstance(opener);
  std::vector<std::shared_ptr<ParentalPopupCore>> gates;
  // The factory stores each gate it makes, which gives the test a way to reach the answer buttons.
  // A new gate is made for each opening.
  auto device = std::make_shared<DeviceController_iOS>(driver->stagePtr(), [&gates] {
    gates.push_back(std::make_shared<ParentalPopupCore>(gateTimeline()));
    return gates.back();
  });
  GameModel::getInstance().setDeviceTypeController(device);
  // The fixture had pointed this at its TestModel, whose controller merely records command names.
  // The link needs the real device controller set one line above.
  GameParams::model = &GameModel::getInstance();

  controller->show(ExternalScreen::SHOWCASE);
  driver->runFor(550);
  ASSERT_EQ(visible, 1);
  auto button = controller->screen()->getChild<CoreTapButton>("goto_btn");
  ASSERT_TRUE(button);

  // A wrong answer opens nothing; the right one opens the other app's store page.
  tapCentreOf(*button);
  ASSERT_EQ(gates.size(), 1u);
  // The wait lets the gate come into place before an answer is tapped, and shows that the tap on
  // the link alone opens nothing.
  driver->runFor(550);
  EXPECT_TRUE(opener->opened().empty());
  // Any slot but the right one will do: for a right answer in slot 4 this picks 1, and for slot 1
  // it picks 2.
  const int wrong = gates[0]->answerSlot() == 1 ? 2 : 1;
  tapCentreOf(*gates[0]->getChildByName("a" + std::to_string(wrong) + "_btn"));
  driver->runFor(550);
  EXPECT_TRUE(opener->opened().empty());

  tapCentreOf(*button);
  ASSERT_EQ(gates.size(), 2u);
  driver->runFor(550);
  // The right slot is read from the second gate, since the first gate's slot says nothing about
  // this one.
  tapCentreOf(*gates[1]->getChildByName("a" + std::to_string(gates[1]->answerSlot()) + "_btn"));
  // The address is the prefix followed directly by the app id, and the list comparison also proves
  // that it was opened just once.
  EXPECT_EQ(opener->opened(), (std::vector<std::string>{"https://store.example/app/other.id"}));
}

}  // namespace
}  // namespace credits_test
