/*
 * Drives the accelerometer controller frame by frame on a headless stage and checks the shift it
 * gives to registered updaters. Samples come from a fake sensor feed, the pointer or the arrow
 * keys; the controller smooths them, limits them to the updater's maximum shift and calls its
 * update, which moves a plane through PerspectiveObject. The fixture shares the stage, the frame
 * ticker and static flags with the controller, so these are set up before a controller is made.
 * The last test exercises PerspectiveObject without a controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "control/AccController.h"
#include "control/FrameTicker.h"
#include "model/GameModel.h"
#include "params/GameStates.h"
#include "params/UpdateParams.h"
#include "runtime/device/Accelerometer.h"
#include "runtime/device/AccelerometerFeed.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/headless/HeadlessDriver.h"
#include "tests/support/BookGlobals.h"
#include "utils/DeviceDetectUtils.h"
#include "utils/ScreenSize.h"
#include "view/PerspectiveObject.h"
#include "vobjects/AccelerometerVO.h"

namespace {

// A tilt-driven object with one plane of factor 1 at x 100, y 10.
struct Layered : IUpdatable {
  Layered() {
    // The plane is placed before init because init takes its current position as the start point
    // from which shifts are measured.
    plane->setX(100);
    plane->setY(10);
    layer.init(plane, 1);
  }
  void update(const std::string& type, const std::shared_ptr<IVO>&) override {
    EXPECT_EQ(type, UpdateParams::ACCELEROMETER);
    // The point is read from this object's own record, the one getUpdateVO gave the controller,
    // not from the argument. Keeping each point lets tests count how often something was handed
    // out, so an empty list means no update call at all.
    handed.push_back(vo->point);
    layer.update(vo->point);
  }
  std::shared_ptr<IVO> getUpdateVO(const std::string& type) override {
    return type == UpdateParams::ACCELEROMETER ? vo : nullptr;
  }
  std::shared_ptr<AccelerometerVO> vo = std::make_shared<AccelerometerVO>();
  std::shared_ptr<rt::Sprite> plane = std::make_shared<rt::Sprite>();
  PerspectiveObject layer;
  std::vector<rt::Point> handed;
};

class Tilt : public ::testing::Test {
 protected:
  void SetUp() override {
    setScreen(1024, 768);
    GameStates::currentState = GameStates::SCREEN;
    // The ticker takes its frames from this driver's stage, so it is set before any test makes a
    // controller.
    FrameTicker::getInstance().setStage(&driver.stage());
  }
  // The controller goes first, while the stage it was initialised with still exists.
  void TearDown() override { controller.reset(); }
  static void setScreen(int w, int h) {
    ScreenSize::reset();
    ScreenSize::setScreen(w, h);
    ScreenSize::update();
  }
  // A controller on a device with a sensor (a phone) or on a desktop without one.
  AccController& make(bool sensor) {
    // The sensor or the desktop flag is in place before the controller is constructed and
    // initialised.
    if (sensor) {
      feed = std::make_shared<rt::AccelerometerFeed>(true);
      rt::Accelerometer::setInstance(feed);
    } else {
      DeviceDetectUtils::isDesktop = true;
    }
    controller = std::make_unique<AccController>(GameModel::getInstance());
    controller->init(&driver.stage());
    return *controller;
  }

  rt::HeadlessDriver driver;
  std::shared_ptr<rt::AccelerometerFeed> feed;
  std::unique_ptr<AccController> controller;

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

// Held with the screen up and tilted 30 degrees forward: the level position.
constexpr double kLevelY = 0.5;
// About 0.866, the cosine of 30 degrees; with the sine, 0.5, the sample has length 1.
const double kLevelZ = std::sqrt(3.0) / 2;

TEST_F(Tilt, SensorSamplesAreSmoothedTowardsTheFullShift) {
  auto& acc = make(true);
  Layered page;
  page.vo->shiftMax = {219, 0};
  acc.addUpdater(&page);
  feed->push(0.3, kLevelY, kLevelZ);
  // 0.15, 0.2775, 0.386 of the way after 1, 2, 3 frames.
  const double expected[] = {0.15, 0.2775, 0.385875};
  // Each frame closes 15% of the remaining gap, so the share after n frames is 1 - 0.85^n: 0.15,
  // then 0.15 + 0.15 * 0.85 = 0.2775.
  for (double share : expected) {
    driver.frame();
    EXPECT_NEAR(page.vo->point.x, share * 219, 0.01);
    EXPECT_NEAR(page.vo->point.y, 0, 1e-9);
  }
  ASSERT_EQ(page.handed.size(), 3u);
  EXPECT_NEAR(page.plane->x(), 100 - 0.385875 * 219, 0.01) << "a positive tilt moves left";
  EXPECT_DOUBLE_EQ(page.plane->y(), 10);

  // The sample itself is smoothed and the limit applied afterwards. From about 0.116 it goes to
  // 0.233, 0.333 and 0.418, passing 0.3 on the second frame; smoothing an already limited value
  // would still fall short of 219 here.
  feed->push(0.9, kLevelY, kLevelZ);  // beyond 0.3 g: the same full shift
  driver.frames(3);
  EXPECT_DOUBLE_EQ(page.vo->point.x, 219);
  EXPECT_DOUBLE_EQ(page.plane->x(), 100 - 219);
}

TEST_F(Tilt, LevelDeviceGivesNoShiftAndTheDeadBandStopsSmallMoves) {
  auto& acc = make(true);
  Layered page;
  page.vo->shiftMax = {219, 50};
  acc.addUpdater(&page);
  feed->push(0, kLevelY, kLevelZ);
  driver.frames(5);
  EXPECT_TRUE(page.handed.empty()) << "level: the target is (0, 0) and nothing is handed out";

  // Only z differs from the level position, as y is still 0.5, so the forward shift here comes
  // from the change in z.
  feed->push(0.3, 0.5, 0);  // tilted right and forward
  driver.frames(40);
  // The dead band can leave the point up to one unit short of its target, hence the tolerance of
  // 1.01.
  EXPECT_NEAR(page.vo->point.x, 219, 1.01);
  EXPECT_GT(page.vo->point.y, 0);
  feed->push(0, kLevelY, kLevelZ);  // back to level
  driver.frames(60);
  const size_t handed = page.handed.size();
  EXPECT_LE(std::abs(page.vo->point.x), 1.0);
  EXPECT_LE(std::abs(page.vo->point.y), 1.0);
  driver.frames(30);
  EXPECT_EQ(page.handed.size(), handed) << "once back, nothing more is handed out";

  // A change below one design unit never reaches the layers.
  Layered still;
  still.vo->shiftMax = {219, 0};
  acc.removeUpdater(&page);
  acc.addUpdater(&still);
  // 0.001 / 0.3 * 219 is about 0.73, less than the one unit needed for an update.
  feed->push(0.001, kLevelY, kLevelZ);
  driver.frames(40);
  EXPECT_TRUE(still.handed.empty());
}

TEST_F(Tilt, PointerSimulatesTheTiltOverTheMiddleOfTheScreen) {
  auto& acc = make(false);
  EXPECT_TRUE(GameModel::getInstance().simulateAccelerometer);
  // A square as high as the screen, centred across it: (1024 - 768) / 2 = 128.
  EXPECT_EQ(acc.activeArea(), rt::Rectangle(128, 0, 768, 768));
  Layered page;
  acc.addUpdater(&page);

  driver.move(512, 384);  // the centre: no shift
  driver.frames(10);
  EXPECT_TRUE(page.handed.empty());

  struct Case {
    double pointerX, pointerY;
    int state;
    int screenWidth;
    double shiftX, shiftY;
  };
  const Case cases[] = {
      {896, 384, GameStates::SCREEN, 1024, 219, 0},     // right edge of the active area
      {1000, 384, GameStates::SCREEN, 1024, 219, 0},    // beyond it: the same
      {128, 384, GameStates::SCREEN, 1024, -219, 0},    // left edge
      {512, 0, GameStates::SCREEN, 1024, 0, 50},        // top edge: full forward shift
      {1300, 384, GameStates::SCREEN, 1366, 156, 0},    // wide desktop screen
      {1300, 384, GameStates::CUTSCENE, 1366, 219, 0},  // wide screen in the cut-scene
  };
  for (const Case& c : cases) {
    setScreen(c.screenWidth, 768);
    Layered fresh;
    acc.removeUpdater(&page);
    // Initialised again after the screen size has changed, with no updater registered at that
    // moment.
    acc.init(&driver.stage());
    acc.addUpdater(&fresh);
    GameStates::currentState = c.state;
    driver.move(c.pointerX, c.pointerY);
    driver.frames(80);
    EXPECT_NEAR(fresh.vo->point.x, c.shiftX, 1.01) << c.pointerX << " " << c.screenWidth;
    EXPECT_NEAR(fresh.vo->point.y, c.shiftY, 1.01) << c.pointerY;
    // Compared with the point actually reached, not the ideal shift, so the tolerance can be tiny:
    // x is subtracted and y is added.
    EXPECT_NEAR(fresh.plane->x(), 100 - fresh.vo->point.x, 1e-9);
    EXPECT_NEAR(fresh.plane->y(), 10 + fresh.vo->point.y, 1e-9);
    // This updater is destroyed at the end of the pass, so it must not stay registered.
    acc.removeUpdater(&fresh);
    // Back to the middle so that the next case starts from no tilt.
    driver.move(ScreenSize::center().x, 384);
    // Without an updater the controller is off and hears no frames, so the outer one is registered
    // to let the smoothed tilt run back to the middle.
    acc.addUpdater(&page);
    driver.frames(80);
  }
}

TEST_F(Tilt, ArrowKeysMoveTheSimulatedPosition) {
  AccController::useKeyboard = true;
  auto& acc = make(false);
  Layered page;
  acc.addUpdater(&page);
  EXPECT_DOUBLE_EQ(acc.simulatedX(), 512) << "starts at the centre less the margin";

  driver.keyDown(rt::KeyboardEvent::RIGHT);
  driver.frames(3);
  // 20 units a frame: 512 + 3 * 20 = 572.
  EXPECT_DOUBLE_EQ(acc.simulatedX(), 572);
  driver.keyDown(rt::KeyboardEvent::LEFT);  // ignored while the right arrow is held
  driver.frame();
  EXPECT_DOUBLE_EQ(acc.simulatedX(), 592);
  driver.keyUp(rt::KeyboardEvent::LEFT);  // releasing either arrow stops
  driver.frame();
  EXPECT_DOUBLE_EQ(acc.simulatedX(), 592);
  // Pressed again because the release above stopped the movement. 40 frames would reach 592 + 800
  // = 1392, so the limit of 1024 is met on the 22nd frame and the rest let the smoothing catch up.
  driver.keyDown(rt::KeyboardEvent::RIGHT);
  driver.frames(40);
  EXPECT_DOUBLE_EQ(acc.simulatedX(), 1024) << "kept within the screen";
  EXPECT_GT(page.vo->point.x, 200);
  driver.keyUp(rt::KeyboardEvent::RIGHT);
  driver.keyDown(rt::KeyboardEvent::LEFT);
  driver.frames(60);
  EXPECT_DOUBLE_EQ(acc.simulatedX(), 0);
  EXPECT_LT(page.vo->point.x, -200);

  // The left arrow is still held, so the position stays at 0; following the pointer would take it
  // to the right.
  driver.move(1000, 0);  // the pointer plays no part with the keys
  driver.frames(2);
  EXPECT_DOUBLE_EQ(acc.simulatedX(), 0);
}

TEST_F(Tilt, UpdatersSwitchTheControllerOnAndOff) {
  auto& acc = make(true);
  Layered a, b, never;
  EXPECT_FALSE(acc.useAccelerometer());
  acc.addUpdater(&a);
  // Adding the same updater twice registers it once.
  acc.addUpdater(&a);
  acc.addUpdater(&b);
  EXPECT_EQ(acc.updaters().size(), 2u);
  EXPECT_TRUE(acc.useAccelerometer());
  // One ticker subscription serves both updaters; it is dropped when the last of them is removed.
  EXPECT_EQ(FrameTicker::getInstance().count(), 1);
  acc.removeUpdater(&never);
  EXPECT_TRUE(acc.useAccelerometer());
  EXPECT_EQ(acc.updaters().size(), 2u);

  feed->push(0.3, kLevelY, kLevelZ);
  driver.frames(2);
  EXPECT_EQ(a.handed.size(), 2u);
  EXPECT_EQ(b.handed.size(), 2u) << "each updater is handed its own record";
  acc.removeUpdater(&a);
  acc.removeUpdater(&b);
  EXPECT_FALSE(acc.useAccelerometer());
  EXPECT_EQ(FrameTicker::getInstance().count(), 0);
  // After two frames this is about 0.2775 * 0.3 = 0.083, and it must survive both the ignored
  // sample and the switch back on.
  const double smoothed = acc.smoothedSample().x;
  feed->push(-0.3, kLevelY, kLevelZ);  // not heard while off
  driver.frames(2);
  EXPECT_DOUBLE_EQ(acc.smoothedSample().x, smoothed);
  acc.setUseAccelerometer(true);
  EXPECT_DOUBLE_EQ(acc.smoothedSample().x, smoothed) << "switching on keeps the smoothed sample";
  EXPECT_EQ(acc.toString(), "[ ACCELEROMETER CONTROLLER ]\n\tuse: true\n\tupdaters: ");
}

TEST(PerspectiveObject, MovesItsPlaneByItsFactorOnly) {
  auto plane = std::make_shared<rt::MovieClip>();
  plane->setName("plan1");
  plane->setX(30);
  plane->setY(40);
  PerspectiveObject layer;
  layer.update({10, 10});  // no plane
  layer.init(plane);
  EXPECT_EQ(layer.referenceName(), "plan1");
  EXPECT_DOUBLE_EQ(layer.mnoznik(), 0);
  layer.update({10, 10});  // factor 0
  EXPECT_DOUBLE_EQ(plane->x(), 30);
  layer.setMnoznik(0.5);
  // Measured from the start point (30, 40): x = 30 - 10 * 0.5 = 25 and y = 40 + 4 * 0.5 = 42.
  layer.update({10, 4});
  EXPECT_DOUBLE_EQ(plane->x(), 25);
  EXPECT_DOUBLE_EQ(plane->y(), 42);
  layer.init(plane);  // the default factor keeps 0.5; the start point is taken again
  EXPECT_DOUBLE_EQ(layer.mnoznik(), 0.5);
  // A zero shift returns the plane to its start point, now 25 rather than 30 because of the second
  // init.
  layer.update({0, 0});
  EXPECT_DOUBLE_EQ(plane->x(), 25);

  auto inner = std::make_shared<rt::MovieClip>();
  auto holder = std::make_shared<rt::Sprite>();
  auto deep = std::make_shared<rt::MovieClip>();
  holder->addChild(deep);
  plane->addChild(inner);
  plane->addChild(holder);
  // Stopping reaches clips at any depth tried here, including one inside a plain sprite that has
  // no timeline.
  layer.stop();
  EXPECT_TRUE(plane->isPlaying()) << "the plane's own timeline is left alone";
  EXPECT_FALSE(inner->isPlaying());
  EXPECT_FALSE(deep->isPlaying());

  layer.dispose();
  EXPECT_EQ(layer.reference(), nullptr);
  EXPECT_EQ(layer.referenceName(), "");
  EXPECT_DOUBLE_EQ(layer.mnoznik(), 0);
  // After dispose an update has no plane to move, so the plane, still owned by the test, stays
  // where it was.
  layer.update({100, 100});
  EXPECT_DOUBLE_EQ(plane->x(), 25);
}

}  // namespace
