#pragma once

// Pages as the book builds them: the built scenes package in the book's class space, the
// shipped page records (parallax planes, extra assets) and the page controller.

#include <string>
#include <vector>

#include "control/FrameTicker.h"
#include "model/EmbeddedConfig.h"
#include "params/GameStates.h"
#include "tests/book_pages/PageFixture.h"
#include "view/BookClassSpace.h"

namespace pages {

class BuiltBookPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    rt::ApplicationFolder::setNativePath(std::string(BOOK_BINARY_DIR) + "/app");
    BookClassSpace::registerBookClasses();
    BookClassSpace::packageReader()(std::string(BOOK_BINARY_DIR) + "/app/assets/all")();
    ScreenController::classFactory = [](const std::string& name) {
      return BookClassSpace::create(name);
    };
    GameModel& model = GameModel::getInstance();
    rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
    ASSERT_TRUE(doc.ok());
    {
      rt::ScopedLogCapture quiet;
      ASSERT_TRUE(model.init(doc, &driver.stage()));
    }
    // The package's page list, in book order.
    std::vector<std::string> list(23);
    for (int i = 0; i < 23; ++i) {
      const int scene = i >= 1 && i <= 4 ? (i == 1 ? 4 : i - 1) : i;
      list[i] = "GameScreen_" + std::string(scene < 10 ? "0" : "") + std::to_string(scene) + "_i2";
    }
    model.setScreensList(list);
    StarsParam::clear();
    for (int slot = 0; slot < 23; ++slot) StarsParam::addStarsVector(slot, 4);
    StarsParam::starsVectorsAdded();
    FrameTicker::getInstance().setStage(&driver.stage());
  }

  void TearDown() override {
    controller->dispose();
    PageTest::TearDown();
  }
};

}  // namespace pages
