// A one-shot prop against the real sound system: the variant it is given chooses its segment,
// and a press while its sound still plays on leaves it at rest.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ButtonFixture.h"
#include "control/sound/SoundController.h"
#include "model/GameModel.h"
#include "params/ExternalLinks.h"
#include "runtime/audio/RecordingSoundService.h"
#include "runtime/formats/XmlDocument.h"
#include "runtime/tween/Tween.h"
#include "view/buttons/PlayStopButton.h"

namespace buttons_test {
namespace {

constexpr const char* kSounds = R"(<data><sounds>
  <group name="m02" url="m02/"><sound name="boom" url="boom_a.mp3, boom_b.mp3"/></group>
</sounds></data>)";

class PropSoundTest : public ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    hub().removeAllEventListeners();  // the real sound system answers here
    audio->setDefaultLength(500);
    audio->setAutoFinish(true);
    rt::setSoundService(audio);
    ExternalLinks::SOUNDS_URL_PREFIX = "/book/";
    rt::XmlDocument doc = rt::XmlDocument::parse(kSounds);
    ASSERT_TRUE(doc.ok()) << doc.error();
    GameModel::getInstance().init(doc, nullptr);
    controller = std::make_unique<SoundController>(hub(), GameModel::getInstance());
  }
  void TearDown() override {
    controller.reset();
    ButtonFixture::TearDown();
  }

  std::shared_ptr<rt::RecordingSoundService> audio = std::make_shared<rt::RecordingSoundService>();
  std::unique_ptr<SoundController> controller;
};

TEST_F(PropSoundTest, VariantChoosesTheSegmentAndASoundThatCarriesOnKeepsThePropAtRest) {
  TimelineBuilder b(12);
  b.rect("art", 1, 12, 0, 0, 100, 100)
      .label("fps45_1", 10)
      .script(1, [](rt::MovieClip& c) { dynamic_cast<CoreButton&>(c).setSounds({"boom"}, "m02"); })
      .repeatAt(6)
      .repeatAt(12);
  auto p = std::make_shared<PlayStopButton>(b.build());
  stage().addChild(p);
  frames(1);

  driver->press(50, 50);
  EXPECT_EQ(p->frameID, 0);
  EXPECT_TRUE(p->isPlaying());
  frames(6);  // the animation ends after 200 ms; the 500 ms sound plays on
  ASSERT_EQ(p->currentFrame(), 1);
  ASSERT_FALSE(p->playing);

  driver->press(50, 50);
  EXPECT_EQ(p->frameID, -1);
  EXPECT_FALSE(p->isPlaying());

  driver->runFor(500);  // the sound has ended
  driver->press(50, 50);
  EXPECT_EQ(p->frameID, 1);  // the second file of the rotation
  EXPECT_EQ(p->currentFrame(), 10);
  EXPECT_TRUE(p->isPlaying());
}

}  // namespace
}  // namespace buttons_test
