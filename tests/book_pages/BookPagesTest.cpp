/*
 * Takes each page record of the book's configuration through a page's whole life: build, start,
 * freeze, snapshot and dispose. The artwork is made up from the record itself, so the test checks
 * that records and controller fit together without needing the real scenes. One controller serves
 * all the pages in turn, so whatever a page leaves behind shows up at the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "params/ScreenState.h"
#include "utils/kestrum/SnapShot.h"
#include "vobjects/ConfigVO.h"

namespace pages {
namespace {

// Artwork for a page record of the book's own configuration: its parallax planes, everything
// its exclusions name (containers where they nest) and a prop that stays.
std::shared_ptr<rt::DisplayObjectContainer> artworkFor(const ScreenVO& vo) {
  auto page = std::make_shared<ScreenCore>();
  for (const auto& layer : vo.layers) page->addChild(clip(layer->clipName));
  std::function<void(rt::DisplayObjectContainer&, const std::vector<ExcludeElementVO>&)> add =
      [&](rt::DisplayObjectContainer& into, const std::vector<ExcludeElementVO>& elements) {
        for (const auto& e : elements) {
          // A name that is already there keeps its first clip, and the elements nested under the
          // repeated entry are skipped with it.
          if (into.getChildByName(e.name)) continue;
          auto child = clip(e.name);
          into.addChild(child);
          add(*child, e.elements);
        }
      };
  add(*page, vo.exclude);
  // No exclusion put this clip here, so it must still be found after the build.
  page->addChild(clip("prop"));
  return page;
}

TEST_F(PageTest, EveryPageOfTheBookBuildsStartsFreezesSnapshotsAndDisposes) {
  std::ifstream file(std::string(BOOK_SOURCE_DIR) + "/content/config.xml");
  std::stringstream text;
  text << file.rdbuf();
  rt::XmlDocument doc = rt::XmlDocument::parse(text.str());
  ASSERT_TRUE(doc.ok());
  // The same model, as the controller keeps it, now with the book's configuration.
  GameModel& model = GameModel::getInstance();
  {
    rt::ScopedLogCapture quiet;
    ASSERT_TRUE(model.init(doc, &driver.stage()));
  }
  const auto& screens = model.config()->screens;
  ASSERT_EQ(screens.size(), 23u);
  std::vector<std::string> classes;
  // The number in the class name is the index of the record: "Book7" makes the factory below build
  // artwork for screens[7].
  for (size_t i = 0; i < screens.size(); ++i) classes.push_back("Book" + std::to_string(i));
  model.setScreensList(classes);
  ScreenController::classFactory =
      [&](const std::string& name) -> std::shared_ptr<rt::DisplayObject> {
    // Names that do not begin with "Book" go on to the fixture's own classes.
    if (name.rfind("Book", 0) != 0) return makeClass(name);
    return artworkFor(*screens[std::stoul(name.substr(4))]);
  };

  for (size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    // Holds for the first page, and later shows that the dispose before it emptied the container.
    EXPECT_EQ(controller->screenContainer()->numChildren(), 0);
    build(static_cast<int>(i), 200);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(controller->screenContainer()->getChildByName("prop"));
    for (const auto& e : screens[i]->exclude) {
      // An entry that does not remove the whole element is not checked here.
      if (e.removesWhole()) {
        EXPECT_FALSE(controller->screenContainer()->getChildByName(e.name));
      }
    }
    EXPECT_EQ(controller->vo()->layersCount, static_cast<int>(controller->layers().size()));
    controller->start();
    controller->startAccelerometer();
    driver.frames(2);
    controller->freeze();
    // The snapshot takes the place of the live page, so screen() is empty from here on.
    controller->setSnapshot();
    ASSERT_TRUE(controller->snapshot());
    EXPECT_FALSE(controller->screen());
    controller->dispose();
    EXPECT_EQ(pageLayer->numChildren(), 0);
    EXPECT_EQ(screens[i]->state(), ScreenState::NULL_STATE);
  }
}

}  // namespace
}  // namespace pages
