// Plays real sounds through SDL's disk audio driver, which writes what the mixer plays to a
// file of 16-bit samples, and reads that file back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/audio/SdlSoundService.h"
#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"
#include "tests/support/TestFiles.h"
#include "tools/lib/sound/Mp3Writer.h"

namespace fs = std::filesystem;

namespace {

// A mono 44.1 kHz sine tone as MP3, through the asset builder's encoder.
void writeMp3Tone(const fs::path& path, double ms, int amplitude) {
  const int rate = 44100;
  std::vector<int16_t> samples(size_t(ms * rate / 1000));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = int16_t(amplitude * std::sin(2 * M_PI * 440.0 * double(i) / rate));
  }
  std::string error;
  const auto bytes = tools::Mp3Writer::encode(samples, rate, 1, {}, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Heard {
  double spanMs = 0;  // from the first to the last sample that is not silent
  int peak = 0;
  double longestGapMs = 0;  // the longest silence inside the span
};

class SdlSound : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("book-sound-" + std::to_string(getpid()));
    fs::create_directories(dir);
    output = dir / "out.raw";
    // Before SDL starts its audio: each test runs in its own process.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    std::string error;
    rt::ScopedLogCapture log;
    sound = rt::SdlSoundService::open(&error);
    openLog = log.text();
    ASSERT_TRUE(sound) << error;
  }
  void TearDown() override {
    sound.reset();
    fs::remove_all(dir);
  }

  // Waits on the real clock until `done` or the timeout, running between-frames work meanwhile
  // unless `deliver` is false (then ends stay undelivered).
  template <class Pred>
  void pumpUntil(Pred done, double timeoutMs = 4000, bool deliver = true) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (deliver) rt::runBetweenFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (std::chrono::steady_clock::now() - start >
          std::chrono::duration<double, std::milli>(timeoutMs)) {
        return;
      }
    }
  }

  // The audio the device has written so far, in ms. The disk driver mixes at its own pace,
  // which falls behind the wall clock on a loaded machine, so waits for a length of sound are
  // counted in what it wrote, not in time.
  double writtenMs() const {
    std::error_code ec;
    const auto bytes = fs::file_size(output, ec);
    if (ec) return 0;
    return double(bytes) / (2.0 * sound->channelCount()) * 1000.0 / sound->frequency();
  }

  // Waits until the device has written `ms` more audio (10 s at most).
  void waitForAudio(double ms, bool deliver = true) {
    const double until = writtenMs() + ms;
    pumpUntil([&] { return writtenMs() >= until; }, 10000, deliver);
  }

  // Closes the device (which finishes the file) and measures what came out.
  Heard closeAndListen() {
    const int rate = sound->frequency();
    const int channels = sound->channelCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sound.reset();
    std::ifstream in(output, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    Heard heard;
    long first = -1, last = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
      const int a = std::abs(int(samples[i]));
      if (a > 200) {
        if (first < 0) first = long(i);
        last = long(i);
      }
      heard.peak = std::max(heard.peak, a);
    }
    if (first >= 0) heard.spanMs = double(last - first) / channels * 1000.0 / rate;
    // Silence inside the span: runs of frames below the threshold (a sine crosses zero for a
    // few samples only).
    long run = 0, longest = 0;
    for (long i = first; first >= 0 && i <= last; i += channels) {
      run = std::abs(int(samples[size_t(i)])) > 200 ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    heard.longestGapMs = double(longest) * 1000.0 / rate;
    return heard;
  }

  fs::path dir, output;
  std::string openLog;
  std::unique_ptr<rt::SdlSoundService> sound;
};

TEST_F(SdlSound, OpensWithTheMp3AndOggDecodersAndOnlyOnce) {
  EXPECT_EQ(openLog.find("decoders are missing"), std::string::npos) << openLog;
  std::string error;
  EXPECT_FALSE(rt::SdlSoundService::open(&error));
  EXPECT_FALSE(error.empty());
}

TEST_F(SdlSound, ToneComesOutForItsLengthAndThenCompletes) {
  test_support::writeTone(dir / "tone.wav", 300, 16000);
  const rt::SoundHandle s = sound->load((dir / "tone.wav").string());
  ASSERT_NE(s, 0);
  EXPECT_NEAR(sound->lengthMs(s), 300, 1);
  const rt::ChannelHandle ch = sound->play(s, 0, 0, 1);
  ASSERT_NE(ch, 0);
  int completions = 0;
  sound->onComplete(ch, [&] { ++completions; });
  pumpUntil([&] { return completions > 0; });
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(sound->isPlaying(ch));
  const Heard heard = closeAndListen();
  EXPECT_NEAR(heard.spanMs, 300, 30);
  EXPECT_NEAR(heard.peak, 16000, 800);
}

TEST_F(SdlSound, Mp3PlaysForItsLengthAndLoopsWithoutGaps) {
  writeMp3Tone(dir / "tone.mp3", 250, 16000);
  std::string error;
  const rt::SoundHandle s = sound->load((dir / "tone.mp3").string(), &error);
  ASSERT_NE(s, 0) << error;
  EXPECT_NEAR(sound->lengthMs(s), 250, 30);
  const rt::ChannelHandle ch = sound->play(s, 0, 3, 1);
  bool done = false;
  sound->onComplete(ch, [&] { done = true; });
  pumpUntil([&] { return done; });
  EXPECT_TRUE(done);
  const Heard heard = closeAndListen();
  EXPECT_NEAR(heard.spanMs, 750, 60);
  EXPECT_NEAR(heard.peak, 16000, 1600);
  EXPECT_LT(heard.longestGapMs, 2) << "a gap between the repeats";
}

TEST_F(SdlSound, StartOffsetLoopsAndVolumeShapeTheOutput) {
  test_support::writeTone(dir / "tone.wav", 200, 16000);
  const rt::SoundHandle s = sound->load((dir / "tone.wav").string());
  // 100 ms from the offset on, three times, at half volume.
  const rt::ChannelHandle ch = sound->play(s, 100, 3, 0.5);
  ASSERT_NE(ch, 0);
  bool done = false;
  sound->onComplete(ch, [&] { done = true; });
  pumpUntil([&] { return done; });
  EXPECT_TRUE(done);
  const Heard heard = closeAndListen();
  EXPECT_NEAR(heard.spanMs, 300, 30);
  EXPECT_NEAR(heard.peak, 8000, 600);
}

TEST_F(SdlSound, MasterVolumeScalesEveryChannel) {
  test_support::writeTone(dir / "tone.wav", 200, 16000);
  const rt::SoundHandle s = sound->load((dir / "tone.wav").string());
  sound->setMasterVolume(0.25);
  EXPECT_DOUBLE_EQ(sound->masterVolume(), 0.25);
  bool done = false;
  sound->onComplete(sound->play(s, 0, 0, 1), [&] { done = true; });
  pumpUntil([&] { return done; });
  EXPECT_NEAR(closeAndListen().peak, 4000, 500);
  // A service opened afterwards starts at full volume again.
  sound = rt::SdlSoundService::open();
  ASSERT_TRUE(sound);
  EXPECT_DOUBLE_EQ(sound->masterVolume(), 1.0);
  const rt::SoundHandle again = sound->load((dir / "tone.wav").string());
  done = false;
  sound->onComplete(sound->play(again, 0, 0, 1), [&] { done = true; });
  pumpUntil([&] { return done; });
  EXPECT_NEAR(closeAndListen().peak, 16000, 800);
}

TEST_F(SdlSound, StoppedEndlessLoopIsSilentAfterwardsAndNeverCompletes) {
  test_support::writeTone(dir / "tone.wav", 50, 16000);
  const rt::SoundHandle s = sound->load((dir / "tone.wav").string());
  const rt::ChannelHandle ch = sound->play(s, 0, rt::kLoopForever, 1);
  bool done = false;
  sound->onComplete(ch, [&] { done = true; });
  waitForAudio(300);
  EXPECT_TRUE(sound->isPlaying(ch));
  sound->stop(ch);
  waitForAudio(100);
  EXPECT_FALSE(done);
  EXPECT_FALSE(sound->isPlaying(ch));
  const Heard heard = closeAndListen();
  EXPECT_NEAR(heard.spanMs, 300, 60);
}

TEST_F(SdlSound, LateCallsOnAnEndedPlaybackLeaveTheNextSoundOnItsChannelAlone) {
  test_support::writeTone(dir / "short.wav", 20, 16000);
  test_support::writeTone(dir / "loop.wav", 50, 16000);
  const rt::SoundHandle shortTone = sound->load((dir / "short.wav").string());
  const rt::SoundHandle loop = sound->load((dir / "loop.wav").string());
  const rt::ChannelHandle ended = sound->play(shortTone, 0, 0, 1);
  // Ended in the mixer, not yet delivered: its channel is free for the next sound.
  waitForAudio(150, false);
  const rt::ChannelHandle next = sound->play(loop, 0, rt::kLoopForever, 1);
  sound->setVolume(ended, 0);
  sound->stop(ended);
  waitForAudio(300);
  EXPECT_TRUE(sound->isPlaying(next));
  sound->stop(next);
  const Heard heard = closeAndListen();
  EXPECT_GT(heard.spanMs, 280);
  EXPECT_NEAR(heard.peak, 16000, 800);
}

TEST_F(SdlSound, HandlesOfOneFileShareItsDataAndOutliveEachOther) {
  test_support::writeTone(dir / "tone.wav", 200, 16000);
  const std::string path = (dir / "tone.wav").string();
  const rt::SoundHandle a = sound->load(path);
  const rt::SoundHandle b = sound->load(path);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, a);
  const rt::ChannelHandle fromA = sound->play(a, 0, rt::kLoopForever, 1);
  const rt::ChannelHandle fromB = sound->play(b, 0, 0, 1);
  bool done = false;
  sound->onComplete(fromB, [&] { done = true; });
  sound->unload(a);  // ends a's playback; b's data stays
  EXPECT_FALSE(sound->isPlaying(fromA));
  EXPECT_NEAR(sound->lengthMs(b), 200, 1);
  pumpUntil([&] { return done; });
  EXPECT_TRUE(done);
  sound->unload(b);
  EXPECT_EQ(sound->play(b, 0, 0, 1), 0);
  EXPECT_NE(sound->load(path), 0);
  EXPECT_NEAR(closeAndListen().peak, 16000, 800);
}

TEST_F(SdlSound, ChannelsRunOutWithADebugLineAndComeBackWhenFreed) {
  test_support::writeTone(dir / "tone.wav", 50, 1000);
  const rt::SoundHandle s = sound->load((dir / "tone.wav").string());
  std::vector<rt::ChannelHandle> playing;
  for (int i = 0; i < 32; ++i) {
    playing.push_back(sound->play(s, 0, rt::kLoopForever, 0.1));
    ASSERT_NE(playing.back(), 0) << i;
  }
  rt::ScopedLogCapture log;
  EXPECT_EQ(sound->play(s, 0, 0, 1), 0);
  EXPECT_TRUE(log.contains("no free channel"));
  sound->stop(playing[7]);
  EXPECT_NE(sound->play(s, 0, 0, 1), 0);
}

TEST_F(SdlSound, PlayPastTheEndCompletesWithoutSound) {
  test_support::writeTone(dir / "tone.wav", 100, 16000);
  const rt::SoundHandle s = sound->load((dir / "tone.wav").string());
  const rt::ChannelHandle ch = sound->play(s, 500, 0, 1);
  ASSERT_NE(ch, 0);
  bool done = false;
  sound->onComplete(ch, [&] { done = true; });
  rt::runBetweenFrames();
  EXPECT_TRUE(done);
  EXPECT_EQ(closeAndListen().peak, 0);
}

TEST_F(SdlSound, LoadsFileUrlsAndReportsUnreadableFiles) {
  fs::create_directories(dir / "with space");
  test_support::writeTone(dir / "with space" / "tone.wav", 20, 1000);
  EXPECT_NE(sound->load("file://" + (dir / "with%20space" / "tone.wav").string()), 0);
  std::ofstream(dir / "junk.mp3") << "this is not a sound file at all";
  struct Case {
    std::string address;
  };
  for (const Case& c : {Case{(dir / "missing.mp3").string()}, Case{(dir / "junk.mp3").string()},
                        Case{"http://example.org/a.mp3"}, Case{"file://otherhost/a.mp3"}}) {
    std::string error;
    EXPECT_EQ(sound->load(c.address, &error), 0) << c.address;
    EXPECT_FALSE(error.empty()) << c.address;
  }
}

TEST(SoundAddress, FileUrlsAndPathsBecomePaths) {
  struct Case {
    const char* address;
    const char* path;
  } cases[] = {
      {"/a/b.mp3", "/a/b.mp3"},
      {"rel/b.mp3", "rel/b.mp3"},
      {"file:///a/b%20c.mp3", "/a/b c.mp3"},
      {"file://localhost/a.mp3", "/a.mp3"},
      {"file:/a.mp3", "/a.mp3"},
      {"file:///a%2", ""},
      {"file:///a%00b", ""},
      {"https://x/a.mp3", ""},
      {"C:x", "C:x"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::soundAddressToPath(c.address), c.path) << c.address;
}

}  // namespace
