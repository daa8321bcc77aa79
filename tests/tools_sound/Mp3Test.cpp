/*
 * Checks MP3 encoding and reading against each other: a generated sine goes through
 * Mp3Writer::encode, and Mp3Reader::scan and decode must then give back the same format, length
 * and loudness. Other cases feed a channel count that the encoder refuses, a target path that
 * cannot be replaced, and damaged bytes. Encoded data stays in memory except in the write test,
 * which works inside a TempFolder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundFixture.h"
#include "tools/lib/sound/AtomicFile.h"
#include "tools/lib/sound/Mp3Reader.h"
#include "tools/lib/sound/Mp3Writer.h"

namespace {

using tools::Mp3Reader;
using tools::Mp3Writer;
using tools::PcmBuffer;

// Channel c carries hz * (c + 1), so a stereo buffer made with 440 holds 440 Hz in the first
// channel and 880 Hz in the second. Samples are interleaved: 1.5 seconds at 44100 Hz give 66150
// frames, or 132300 samples in stereo.
PcmBuffer sine(int rate, int channels, double seconds, double hz) {
  PcmBuffer pcm;
  pcm.sampleRate = rate;
  pcm.channels = channels;
  const std::size_t frames = std::size_t(seconds * rate);
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      pcm.samples.push_back(float(0.5 * std::sin(2 * M_PI * hz * (c + 1) * double(i) / rate)));
    }
  }
  return pcm;
}

TEST(Mp3Writer, EncodesMonoAndStereoAtBothRatesAndDecodesBack) {
  struct Case {
    int rate, channels, kbps;
  };
  for (const Case c : {Case{44100, 1, 96}, Case{44100, 2, 128}, Case{22050, 1, 64}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    const PcmBuffer in = sine(c.rate, c.channels, 1.5, 440);
    std::string error;
    const auto bytes = Mp3Writer::encode(in, {c.kbps, 5}, &error);
    ASSERT_FALSE(bytes.empty()) << error;

    const Mp3Reader::Scan scan = Mp3Reader::scan(bytes);
    ASSERT_TRUE(scan.ok) << scan.error;
    EXPECT_EQ(scan.sampleRate, c.rate);
    EXPECT_EQ(scan.channels, c.channels);
    EXPECT_EQ(scan.bitrateKbps, c.kbps);
    EXPECT_TRUE(scan.hasInfoTag);
    // MP3 audio comes in whole frames of about 26 ms at these rates, so the scanned length can
    // differ from 1.5 s by a few frames.
    EXPECT_NEAR(scan.seconds, 1.5, 0.12);
    // Constant bit rate: the size follows from the duration.
    EXPECT_NEAR(double(bytes.size()), 1.5 * c.kbps * 1000 / 8, 0.1 * 1.5 * c.kbps * 1000 / 8);

    const Mp3Reader::Decoded out = Mp3Reader::decode(bytes);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.pcm.sampleRate, c.rate);
    EXPECT_EQ(out.pcm.channels, c.channels);
    EXPECT_GE(out.encoderDelay, 0);
    // With the Info tag's delay and padding removed the length comes back to the sample.
    EXPECT_NEAR(double(out.pcm.frames()), double(in.frames()), 2.0);
    EXPECT_NEAR(out.pcm.rms(), in.rms(), 0.1 * in.rms());
  }
}

TEST(Mp3Writer, RejectsWhatItCannotEncode) {
  std::string error;
  PcmBuffer pcm = sine(44100, 1, 0.1, 440);
  // The 4410 mono samples also divide evenly by 3, so only the channel count is left to cause the
  // refusal.
  pcm.channels = 3;
  EXPECT_TRUE(Mp3Writer::encode(pcm, {}, &error).empty());
  EXPECT_NE(error.find("mono or stereo"), std::string::npos);
}

TEST(Mp3Writer, WritesAtomicallyAndKeepsTheOldFileOnFailure) {
  TempFolder dir("mp3");
  // Nothing here creates "deep/er", so write has to make the parent folders itself.
  const auto target = dir.path() / "deep" / "er" / "a.mp3";
  std::string error;
  ASSERT_TRUE(Mp3Writer::write(target, sine(44100, 1, 0.3, 300), {}, &error)) << error;
  EXPECT_TRUE(Mp3Reader::scan(readBytes(target)).ok);
  std::size_t entries = 0;
  for (auto& e : std::filesystem::directory_iterator(target.parent_path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";

  // A folder standing where the file should go: the write fails and the folder stays.
  const auto blocked = dir.path() / "blocked.mp3";
  std::filesystem::create_directories(blocked / "inside");
  EXPECT_FALSE(Mp3Writer::write(blocked, sine(44100, 1, 0.3, 300), {}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
}

TEST(Mp3Reader, RejectsBrokenStreams) {
  const auto good = Mp3Writer::encode(sine(44100, 1, 0.5, 440), {}, nullptr);
  auto cut = good;
  cut.resize(cut.size() - 10);
  // A frame header starts with a 0xFF byte, so a run of 0x55 offers no place where a frame could
  // begin.
  std::vector<std::uint8_t> noise(2000, 0x55);
  EXPECT_FALSE(Mp3Reader::scan(cut).ok);
  EXPECT_FALSE(Mp3Reader::scan(noise).ok);
  EXPECT_FALSE(Mp3Reader::scan({}).ok);
  EXPECT_FALSE(Mp3Reader::decode(noise).ok);
}

}  // namespace
