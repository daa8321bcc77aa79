/*
 * Checks how GameModel takes in a parsed configuration and a stage. init builds the config from
 * the document, passes the stage on to the FrameController singleton and provides the
 * accelerometer controller. The other tests cover the list of screens, which sets the page count
 * of the config, and the state of a model on which init has not been called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "control/AccController.h"
#include "control/FrameController.h"
#include "model/EmbeddedConfig.h"
#include "model/GameModel.h"
#include "params/FPSParams.h"
#include "runtime/display/Stage.h"
#include "runtime/formats/XmlDocument.h"
#include "tests/support/BookGlobals.h"
#include "utils/SingletonError.h"

namespace {

class Model : public ::testing::Test {
 protected:
  void TearDown() override {}
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();

  // Last, so that it resets once every other member is made and before any of them goes.
  test_support::BookGlobals globals;
};

TEST_F(Model, InitParsesTheEmbeddedConfigurationAndFreesTheDocument) {
  GameModel& model = GameModel::getInstance();
  rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
  ASSERT_TRUE(model.init(doc, stage.get()));
  EXPECT_TRUE(doc.released());
  ASSERT_NE(model.config(), nullptr);
  EXPECT_EQ(model.config()->screens.size(), 23u);
  EXPECT_EQ(model.stage(), stage.get());
  EXPECT_EQ(model.frameController, &FrameController::getInstance());
  EXPECT_EQ(FrameController::getInstance().stage(), stage.get());
  ASSERT_NE(model.accController, nullptr);
  // Without a sensor on this machine the tilt is simulated.
  EXPECT_TRUE(model.simulateAccelerometer);

  // The last argument decides who keeps the document: by default init releases it, with false it
  // stays usable for the caller.
  rt::XmlDocument kept = rt::XmlDocument::parse(EmbeddedConfig::xml());
  model.init(kept, stage.get(), false);
  EXPECT_FALSE(kept.released());
}

// With 23 pages the valid indexes are 0 to 22: 22 is kept, while 23 gives 0.
TEST_F(Model, ScreensListSetsThePageCountBeforeAndAfterInit) {
  GameModel& model = GameModel::getInstance();
  std::vector<std::string> pages(23, "GameScreen");
  model.setScreensList(pages);
  rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
  model.init(doc, stage.get());
  EXPECT_EQ(model.config()->screenCount, 23u);
  model.config()->setScreenIndex(22);
  EXPECT_EQ(model.config()->screenIndex(), 22);
  model.config()->setScreenIndex(23);
  EXPECT_EQ(model.config()->screenIndex(), 0);

  // With a config in place the new list takes effect at once, with no second init.
  model.setScreensList(std::vector<std::string>(5, "x"));
  EXPECT_EQ(model.config()->screenCount, 5u);
}

// The defaults are read after the failed construction, from the first instance. config() is null
// until init, so callers must check it, while the loader context and the registered classes are
// there from the start. The tilt simulation is off here and is switched on by init when no sensor
// is found.
TEST_F(Model, SecondModelThrowsAndDefaults) {
  GameModel& model = GameModel::getInstance();
  try {
    GameModel second;
    FAIL();
  } catch (const SingletonError& e) {
    EXPECT_STREQ(e.what(), "Singleton \"GameModel\" może mieć tylko jedną instancję!");
  }
  EXPECT_FALSE(model.simulateAccelerometer);
  EXPECT_FALSE(model.neverRateAgain);
  EXPECT_EQ(model.config(), nullptr);
  EXPECT_EQ(model.deviceTypeController(), nullptr);
  EXPECT_NE(model.loaderContext, nullptr);
  EXPECT_EQ(model.registeredClasses.size(), 11u);
  EXPECT_EQ(model.credits, "Credits");
  EXPECT_EQ(model.showcase, "Showcase");
}

}  // namespace
