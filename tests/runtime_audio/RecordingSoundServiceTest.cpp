/*
 * Exercises the sound service that lists calls instead of making sound. Tests load a sound, play
 * it to get a channel handle, then end it by finish(), stop(), unload() or the manual clock.
 * Completions wait for rt::runBetweenFrames(), so each test decides when they arrive and can act
 * in between. The last test covers the shared service instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/audio/RecordingSoundService.h"
#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"

namespace {

class RecordingSound : public ::testing::Test {
 protected:
  // Time moves only when a test calls advance(), which makes automatic endings exact to the
  // millisecond.
  void SetUp() override { rt::setClock(clock); }
  std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
  rt::RecordingSoundService sound;
};

TEST_F(RecordingSound, RecordsPlaybackCallsWithTheirArguments) {
  const rt::SoundHandle s = sound.load("a/tone.mp3");
  ASSERT_NE(s, 0);
  const rt::ChannelHandle once = sound.play(s, 0, 0, 0.5);
  const rt::ChannelHandle loop = sound.play(s, 250, rt::kLoopForever, 1);
  sound.setVolume(loop, 0.25);
  sound.stop(once);
  sound.setMasterVolume(0.8);
  // Sounds and channels are numbered separately, each from 1, so the first load and the first play
  // both show "-> 1". The large loop count is kLoopForever written out.
  EXPECT_EQ(sound.callsText(),
            "load a/tone.mp3 -> 1\n"
            "play a/tone.mp3 start=0 loops=0 volume=0.5 -> 1\n"
            "play a/tone.mp3 start=250 loops=2147483647 volume=1 -> 2\n"
            "setVolume 2 0.25\n"
            "stop 1\n"
            "setMasterVolume 0.8\n");
  EXPECT_FALSE(sound.isPlaying(once));
  EXPECT_TRUE(sound.isPlaying(loop));
  EXPECT_DOUBLE_EQ(sound.volume(loop), 0.25);
  // A stopped handle reports 0, not the 0.5 it was played with.
  EXPECT_EQ(sound.volume(once), 0.0);
}

TEST_F(RecordingSound, WithRecordingOffNothingIsListedAndPlaybackStillRuns) {
  sound.setRecording(false);
  const rt::SoundHandle s = sound.load("a/tone.mp3");
  const rt::ChannelHandle once = sound.play(s, 0, 0, 1);
  EXPECT_TRUE(sound.isPlaying(once));
  sound.stop(once);
  EXPECT_TRUE(sound.calls().empty());
}

TEST_F(RecordingSound, CompletionArrivesOnceBetweenFramesAndNeverAfterStop) {
  const rt::SoundHandle s = sound.load("x.wav");
  const rt::ChannelHandle a = sound.play(s, 0, 0, 1);
  const rt::ChannelHandle b = sound.play(s, 0, 0, 1);
  int aDone = 0, bDone = 0;
  sound.onComplete(a, [&] { ++aDone; });
  sound.onComplete(b, [&] { ++bDone; });
  // finish() only marks the end; the callback waits for the next between-frames pass. Stopping b
  // in that interval withdraws its callback, while a is delivered in the first pass and not again
  // in the second.
  sound.finish(a);
  sound.finish(b);
  sound.stop(b);  // ended but not yet delivered: a stop still cancels the completion
  EXPECT_EQ(aDone, 0) << "delivered only between frames";
  rt::runBetweenFrames();
  rt::runBetweenFrames();
  sound.finish(a);  // a handle whose playback ended is inert
  rt::runBetweenFrames();
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(bDone, 0);
  EXPECT_FALSE(sound.isPlaying(a));
  // A call on an ended handle is ignored and not even listed.
  sound.setVolume(a, 0.1);
  EXPECT_EQ(sound.callsText().find("setVolume"), std::string::npos);
}

TEST_F(RecordingSound, CompletionCallbackMayStartTheNextSound) {
  const rt::SoundHandle s = sound.load("x.wav");
  const rt::ChannelHandle a = sound.play(s, 0, 0, 1);
  rt::ChannelHandle next = 0;
  // The callback plays a sound while completions are being delivered, so the service must cope
  // with a new playback during that pass. The new handle differs from a, so late calls on a cannot
  // reach it.
  sound.onComplete(a, [&] { next = sound.play(s, 0, 0, 1); });
  sound.finish(a);
  rt::runBetweenFrames();
  ASSERT_NE(next, 0);
  EXPECT_NE(next, a);
  EXPECT_TRUE(sound.isPlaying(next));
}

TEST_F(RecordingSound, RunningOutOfChannelsFailsThePlayWithADebugLine) {
  rt::ScopedLogCapture log;
  sound.setChannelCount(2);
  const rt::SoundHandle s = sound.load("m00/bird.mp3");
  const rt::ChannelHandle a = sound.play(s, 0, 0, 1);
  // Takes the second and last channel, so the next play returns 0.
  EXPECT_NE(sound.play(s, 0, 0, 1), 0);
  EXPECT_EQ(sound.play(s, 0, 0, 1), 0);
  EXPECT_TRUE(log.contains("no free channel for m00/bird.mp3"));
  sound.stop(a);
  EXPECT_NE(sound.play(s, 0, 0, 1), 0) << "a stopped playback frees its channel";
}

TEST_F(RecordingSound, FailedLoadGivesNoHandleAndAReason) {
  sound.failLoad("missing.mp3");
  std::string error;
  EXPECT_EQ(sound.load("missing.mp3", &error), 0);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(sound.load("", &error), 0);
  rt::ScopedLogCapture log;
  // No load gave out handle 99, so play fails with 0.
  EXPECT_EQ(sound.play(99, 0, 0, 1), 0);
}

TEST_F(RecordingSound, AutoFinishEndsPlaybacksAfterLengthTimesLoops) {
  sound.setAutoFinish(true);
  sound.setLength("jingle.mp3", 400);
  const rt::SoundHandle s = sound.load("jingle.mp3");
  EXPECT_DOUBLE_EQ(sound.lengthMs(s), 400);
  // The offset applies to each repeat: (400 - 100) x 2 = 600 ms, so it still plays at 599 and ends
  // at 600.
  const rt::ChannelHandle twice = sound.play(s, 100, 2, 1);  // 2 x 300 ms
  const rt::ChannelHandle endless = sound.play(s, 0, rt::kLoopForever, 1);
  clock->advance(599);
  rt::runBetweenFrames();
  EXPECT_TRUE(sound.isPlaying(twice));
  clock->advance(1);
  rt::runBetweenFrames();
  EXPECT_FALSE(sound.isPlaying(twice));
  // Ten million ms would be 25000 repeats of 400 ms, yet an endless loop goes on.
  clock->advance(1e7);
  rt::runBetweenFrames();
  EXPECT_TRUE(sound.isPlaying(endless));
}

TEST_F(RecordingSound, UnloadEndsItsPlaybacksWithoutCompletion) {
  const rt::SoundHandle s = sound.load("x.wav");
  const rt::SoundHandle t = sound.load("y.wav");
  const rt::ChannelHandle a = sound.play(s, 0, 0, 1);
  const rt::ChannelHandle b = sound.play(t, 0, 0, 1);
  bool done = false;
  sound.onComplete(a, [&] { done = true; });
  // a has ended but its completion is still waiting, so unload() must discard that too, leaving
  // y.wav's playback alone.
  sound.finish(a);
  sound.unload(s);
  rt::runBetweenFrames();
  EXPECT_FALSE(done);
  EXPECT_FALSE(sound.isPlaying(a));
  EXPECT_TRUE(sound.isPlaying(b));
  EXPECT_EQ(sound.play(s, 0, 0, 1), 0);
}

TEST(SoundServiceInstance, StartsAsRecordingAndNullPutsAFreshOneBack) {
  auto mine = std::make_shared<rt::RecordingSoundService>();
  rt::SoundService::setInstance(mine);
  EXPECT_EQ(&rt::SoundService::instance(), mine.get());
  rt::SoundService::setInstance(nullptr);
  auto* fresh = dynamic_cast<rt::RecordingSoundService*>(&rt::SoundService::instance());
  ASSERT_NE(fresh, nullptr);
  // The test still owns the first service, so its address cannot be reused and the comparison is
  // reliable.
  EXPECT_NE(fresh, mine.get());
  EXPECT_TRUE(fresh->calls().empty());
}

}  // namespace
