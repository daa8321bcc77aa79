// The timeline clip base: default frames and play segments chosen by labels, the frame-rate
// rule, repeat, and the hub listeners that only a clip on the display tree has.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "events/GameEvent.h"
#include "view/MultiFPSMovieClip.h"

namespace buttons_test {
namespace {

// Every label a clip of these tests may carry, each on its own frame.
const std::vector<rt::FrameLabel> kAllLabels = {
    {"fps45", 2},     {"en_fps45", 4}, {"fps45_2", 6},     {"en_fps45_2", 8},
    {"es_fps45", 10}, {"fps45_1", 12}, {"es_fps45_1", 14}, {"fps60", 16},
};

std::shared_ptr<const rt::Timeline> labelled(const std::vector<std::string>& names) {
  TimelineBuilder b(20);
  for (const auto& l : kAllLabels) {
    for (const auto& n : names) {
      if (n == l.name) b.label(l.name, l.frame);
    }
  }
  return b.build();
}

std::shared_ptr<MultiFPSMovieClip> clip(std::shared_ptr<const rt::Timeline> t,
                                        bool autoplay = false) {
  auto c = std::make_shared<MultiFPSMovieClip>(std::move(t));
  c->autoplay = autoplay;
  return c;
}

using MultiFPSMovieClipTest = ButtonFixture;

struct LabelCase {
  const char* locale;
  int variant;
  std::vector<std::string> labels;
  int restFrame;
  int segmentFrame;
};

TEST_F(MultiFPSMovieClipTest, DefaultFrameAndSegmentFollowLocaleVariantAndFallbacks) {
  const std::vector<LabelCase> cases = {
      // Polish, variant 0: no label is tried for the segment, it starts at the rest frame.
      {"pl", 0, {"fps45", "en_fps45", "fps45_2"}, 2, 2},
      {"pl", 0, {}, 1, 1},
      // Polish, variant 2: fps45_2, then the English art.
      {"pl", 2, {"fps45", "fps45_2", "en_fps45_2"}, 2, 6},
      {"pl", 2, {"fps45", "en_fps45_2"}, 2, 8},
      {"pl", 2, {"fps45"}, 2, 2},
      // Spanish, variant 0: es_fps45, then the Polish art; the rest frame needs its own label.
      {"es", 0, {"fps45", "es_fps45"}, 10, 10},
      {"es", 0, {"fps45"}, 1, 2},
      // Spanish, variant 1.
      {"es", 1, {"fps45", "es_fps45", "fps45_1", "es_fps45_1"}, 10, 14},
      {"es", 1, {"es_fps45", "fps45_1"}, 10, 12},
      {"es", 1, {"es_fps45"}, 10, 10},
      // English with both Polish and English labels rests and plays at its own.
      {"en", 0, {"fps45", "en_fps45"}, 4, 4},
      // Without any label everything starts at frame 1.
      {"es", 1, {}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + "/" + std::to_string(c.variant) + " with " +
                 std::to_string(c.labels.size()) + " labels");
    setLocale(c.locale);
    auto m = clip(labelled(c.labels));
    stage().addChild(m);
    EXPECT_EQ(m->currentFrame(), c.restFrame);
    EXPECT_FALSE(m->isPlaying());
    m->frameID = c.variant;
    EXPECT_TRUE(m->playFrame());
    EXPECT_EQ(m->currentFrame(), c.segmentFrame);
    EXPECT_TRUE(m->isPlaying());
    EXPECT_TRUE(m->playing);
    stage().removeChild(m);
  }
}

TEST_F(MultiFPSMovieClipTest, FirstOfTwoLabelsWithTheSameNameCounts) {
  auto m = clip(TimelineBuilder(10).label("fps45", 7).label("fps45", 3).build());
  stage().addChild(m);
  EXPECT_EQ(m->currentFrame(), 3);
  EXPECT_EQ(m->labelsCount, 2);
  EXPECT_EQ(m->labelsNames, (std::vector<std::string>{"fps45", "fps45"}));
}

TEST_F(MultiFPSMovieClipTest, UnknownUpperRateTakesTheDisplayRateWhen30Or60Else30) {
  struct Case {
    double displayRate;
    int upperRate;
    int restFrame;
  };
  for (const Case& c : {Case{60, 60, 16}, Case{30, 30, 1}, Case{24, 30, 1}}) {
    SCOPED_TRACE(c.displayRate);
    FPSParams::max = -1;
    stage().setFrameRate(c.displayRate);
    auto m = clip(labelled({"fps45", "fps60"}));
    EXPECT_TRUE(m->fpsNotSetByDefault);
    EXPECT_FALSE(m->defaultFrame.has_value());
    stage().addChild(m);
    EXPECT_EQ(FPSParams::max, c.upperRate);
    EXPECT_EQ(m->currentFrame(), c.restFrame);
    stage().removeChild(m);
  }
}

TEST_F(MultiFPSMovieClipTest, VariantMinusOneRefusesTheSegment) {
  auto m = clip(labelled({"fps45", "fps45_1"}));
  stage().addChild(m);
  m->frameID = -1;
  EXPECT_FALSE(m->playFrame());
  EXPECT_EQ(m->currentFrame(), 2);
  EXPECT_FALSE(m->playing);
  EXPECT_FALSE(m->isPlaying());
  // A running segment refuses a second start too.
  m->frameID = 1;
  EXPECT_TRUE(m->playFrame());
  EXPECT_FALSE(m->playFrame());
}

TEST_F(MultiFPSMovieClipTest, RepeatLoopsWithAutoplayAndOtherwiseRewinds) {
  struct Case {
    bool autoplay;
    bool backAlwaysToDefault;
    int frameAfterRepeat;
    bool playsOn;
  };
  // Rest at fps45 (frame 2), segment at fps45_1 (frame 12), repeat on frame 15.
  for (const Case& c :
       {Case{true, false, 12, true}, Case{false, false, 12, false}, Case{false, true, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.autoplay) + std::to_string(c.backAlwaysToDefault));
    TimelineBuilder b(20);
    b.label("fps45", 2).label("fps45_1", 12).repeatAt(15);
    auto m = clip(b.build(), c.autoplay);
    m->backAlwaysToDefault = c.backAlwaysToDefault;
    stage().addChild(m);
    EXPECT_EQ(m->currentFrame(), 2);
    EXPECT_EQ(m->isPlaying(), c.autoplay);
    m->playing = false;  // an autoplaying clip also takes a segment
    m->frameID = 1;
    ASSERT_TRUE(m->playFrame());
    frames(3);  // 12 -> 13, 14, 15: the script repeats
    EXPECT_EQ(m->currentFrame(), c.frameAfterRepeat);
    EXPECT_EQ(m->isPlaying(), c.playsOn);
    EXPECT_EQ(m->playing, c.autoplay);
    stage().removeChild(m);
  }
}

TEST_F(MultiFPSMovieClipTest, LanguageChangeDuringASegmentMovesTheRestFrameForTheNextRepeat) {
  TimelineBuilder b(20);
  b.label("fps45", 2).label("en_fps45", 4).repeatAt(7);
  auto m = clip(b.build());
  m->backAlwaysToDefault = true;
  stage().addChild(m);
  ASSERT_TRUE(m->playFrame());
  frames(2);
  EXPECT_EQ(m->currentFrame(), 4);
  setLocale("en");
  hub().dispatchEvent(GameEvent(GameEvent::LANGUAGE_CHANGED));
  EXPECT_EQ(m->currentFrame(), 4);  // the playhead does not move
  EXPECT_TRUE(m->isPlaying());
  frames(3);
  EXPECT_EQ(m->currentFrame(), 4);  // repeat() at frame 7 stopped at the English rest frame
  EXPECT_FALSE(m->isPlaying());
}

TEST_F(MultiFPSMovieClipTest, FollowsTheHubOnlyWhileOnTheDisplayTree) {
  auto m = clip(labelled({"fps45", "en_fps45"}));
  EXPECT_FALSE(hub().hasEventListener(GameEvent::LANGUAGE_CHANGED));
  stage().addChild(m);
  EXPECT_TRUE(hub().hasEventListener(GameEvent::LANGUAGE_CHANGED));
  EXPECT_TRUE(hub().hasEventListener(GameEvent::FPS_CHANGED));
  stage().removeChild(m);
  EXPECT_FALSE(hub().hasEventListener(GameEvent::LANGUAGE_CHANGED));
  EXPECT_FALSE(hub().hasEventListener(GameEvent::FPS_CHANGED));

  // Off the tree a change is not followed ...
  setLocale("en");
  hub().dispatchEvent(GameEvent(GameEvent::LANGUAGE_CHANGED));
  EXPECT_EQ(m->defaultFrame->frame, 2);
  // ... on the tree it is.
  stage().addChild(m);
  FPSParams::max = 60;
  hub().dispatchEvent(GameEvent(GameEvent::FPS_CHANGED));
  EXPECT_EQ(m->defaultFrame->frame, 1);
}

TEST_F(MultiFPSMovieClipTest, ReAddedDuringASegmentRestsAtTheDefaultFrame) {
  auto m = clip(labelled({"fps45", "fps45_1"}));
  stage().addChild(m);
  m->frameID = 1;
  ASSERT_TRUE(m->playFrame());
  frames(2);
  stage().removeChild(m);
  EXPECT_TRUE(m->playing);
  stage().addChild(m);
  EXPECT_EQ(m->currentFrame(), 2);
  EXPECT_FALSE(m->playing);
  EXPECT_FALSE(m->isPlaying());
}

TEST_F(MultiFPSMovieClipTest, StopPlayingReturnsToTheStartOfTheSegment) {
  auto m = clip(labelled({"fps45", "fps45_1"}));
  stage().addChild(m);
  m->frameID = 1;
  ASSERT_TRUE(m->playFrame());
  frames(3);
  m->stopPlaying();
  EXPECT_EQ(m->currentFrame(), 12);
  EXPECT_FALSE(m->playing);
  EXPECT_FALSE(m->isPlaying());
}

TEST_F(MultiFPSMovieClipTest, DestroyedClipIsInert) {
  auto m = clip(labelled({"fps45", "fps45_1"}));
  m->destroy();
  EXPECT_TRUE(m->labels.empty());
  EXPECT_FALSE(m->defaultFrame.has_value());
  stage().addChild(m);
  EXPECT_EQ(m->currentFrame(), 1);
  EXPECT_FALSE(hub().hasEventListener(GameEvent::LANGUAGE_CHANGED));
  EXPECT_FALSE(m->playFrame());
  m->gotoAndStop(5);
  m->repeat();
  m->stopPlaying();
  EXPECT_EQ(m->currentFrame(), 5);
}

TEST_F(MultiFPSMovieClipTest, HubListenersDoNotKeepAShownClipAlive) {
  std::weak_ptr<MultiFPSMovieClip> weak;
  {
    // A second stage dropped whole, with the clip still on it: no removal ever runs.
    auto other = std::make_shared<rt::Stage>();
    auto m = clip(labelled({"fps45"}));
    weak = m;
    other->addChild(m);
    EXPECT_TRUE(hub().hasEventListener(GameEvent::LANGUAGE_CHANGED));
  }
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(hub().hasEventListener(GameEvent::LANGUAGE_CHANGED));
  hub().dispatchEvent(GameEvent(GameEvent::LANGUAGE_CHANGED));
}

}  // namespace
}  // namespace buttons_test
