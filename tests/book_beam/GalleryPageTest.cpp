// The bonus gallery: locked until every star of the book is found, then its pictures zoom and
// come to the front.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BeamPageFixture.h"
#include "params/ExternalLinks.h"
#include "params/StarsParam.h"
#include "runtime/storage/MemoryLocalStores.h"
#include "view/buttons/MultiFrameButton.h"
#include "view/screens/screen_22/S22.h"

namespace beam_test {
namespace {

// Runs the gallery page against a book of just three stars, so that a test can open or lock it
// with a few calls. The stars are counted before a page is shown, and each test shows its page
// only after finding the stars it needs.
class GalleryPageTest : public BeamPageFixture {
 protected:
  void SetUp() override {
    BeamPageFixture::SetUp();
    ExternalLinks::SO_URI = "test.beam";
    // Keeps the found stars in memory, so that no test reads or leaves a saved state on disk.
    rt::LocalStores::setInstance(std::make_shared<rt::MemoryLocalStores>());
    StarsParam::init(2);
    // Page 0 has two stars and page 1 has one, which are exactly the three that findAll finds.
    StarsParam::addStarsVector(0, 2);
    StarsParam::addStarsVector(1, 1);
    StarsParam::starsVectorsAdded();
    loadScene("page_22.scene");
  }
  void TearDown() override { BeamPageFixture::TearDown(); }

  // starFound takes only the star's number; the page it belongs to is passed through currentID,
  // which therefore has to be set first.
  void find(int page, int star) {
    StarsParam::currentID = page;
    StarsParam::starFound(star);
  }
  void findAll() {
    find(0, 0);
    find(0, 1);
    find(1, 0);
  }

  std::shared_ptr<MultiFrameButton> picture(const S22& page, int n) {
    return page.gallery()->getChild<MultiFrameButton>("s22_obrazek" + std::to_string(n));
  }
  static int indexOf(const S22& page, const MultiFrameButton& p) {
    return page.gallery()->getChildIndex(&p);
  }
  int top(const S22& page) const { return page.gallery()->numChildren() - 1; }
};

TEST_F(GalleryPageTest, WithAStarMissingTheCoverStaysAndNoPictureAnswers) {
  find(0, 0);
  // Two of the three stars are now found; star 1 of page 0 is the one left out.
  find(1, 0);
  auto page = showPage<S22>("GameScreen_22_i2");
  ASSERT_TRUE(page && page->gallery());
  EXPECT_FALSE(page->galleryOpen());
  EXPECT_TRUE(page->getChildByName("plan_mis")->visible());
  EXPECT_EQ(page->gallery()->numChildren(), 8);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    auto p = picture(*page, n);
    ASSERT_TRUE(p);
    const int index = indexOf(*page, *p);
    // Drops what showing the page or an earlier round recorded, so that the comparison below sees
    // this tap alone.
    trace.clear();
    tap(*p);
    driver->frames(2);
    EXPECT_EQ(trace, Trace{});
    EXPECT_EQ(p->step(), 1);
    EXPECT_EQ(p->currentFrame(), 1);
    EXPECT_EQ(indexOf(*page, *p), index);
  }
}

TEST_F(GalleryPageTest, OpenGalleryZoomsAPictureAtRestAndBringsItToTheFront) {
  findAll();
  auto page = showPage<S22>("GameScreen_22_i2");
  ASSERT_TRUE(page && page->gallery());
  EXPECT_TRUE(page->galleryOpen());
  EXPECT_FALSE(page->getChildByName("plan_mis")->visible());
  auto third = picture(*page, 3);
  auto fifth = picture(*page, 5);
  ASSERT_TRUE(third && fifth);

  trace.clear();
  tap(*third);
  driver->frames(1);
  EXPECT_EQ(trace, (Trace{"play m22_zoom_obraz@m22"}));
  EXPECT_EQ(third->step(), 2);
  EXPECT_EQ(indexOf(*page, *third), top(*page));

  // While it zooms, another press changes neither its step nor its place.
  tap(*fifth);
  // Taken after the fifth picture has come to the front. If the press on the still zooming third
  // one raised it, the fifth would slip from index 7 to 6 and the check below would fail.
  const int fifthIndex = indexOf(*page, *fifth);
  EXPECT_EQ(fifthIndex, top(*page));
  tap(*third);
  EXPECT_EQ(third->step(), 2);
  EXPECT_EQ(indexOf(*page, *fifth), fifthIndex);

  // Enough frames for the zoom to reach frame 30 and stop there; only at rest does the picture
  // take the next press.
  driver->frames(40);
  EXPECT_EQ(third->currentFrame(), 30) << "zoomed in, at rest";
  trace.clear();
  tap(*third);
  driver->frames(1);
  EXPECT_EQ(trace, (Trace{"play m22_zoom_obraz_out@m22"}));
  EXPECT_EQ(indexOf(*page, *third), top(*page));
  driver->frames(60);
  EXPECT_EQ(third->currentFrame(), 1) << "zoomed out again";
  EXPECT_EQ(indexOf(*page, *third), top(*page)) << "and it stays in front";
}

TEST_F(GalleryPageTest, AStarsResetLocksTheGalleryFromTheNextVisitOn) {
  findAll();
  auto open = showPage<S22>("GameScreen_22_i2");
  ASSERT_TRUE(open);
  StarsParam::reset();
  EXPECT_TRUE(open->galleryOpen()) << "the visit under way keeps its gallery";
  // The first page is disposed of and taken off the stage before the second is made, so that the
  // new visit reads the stars afresh and stands alone on the stage.
  open->dispose();
  driver->stage().removeChild(open.get());
  auto locked = showPage<S22>("GameScreen_22_i2");
  ASSERT_TRUE(locked);
  EXPECT_FALSE(locked->galleryOpen());
  EXPECT_TRUE(locked->getChildByName("plan_mis")->visible());
}

}  // namespace
}  // namespace beam_test
