/*
 * Checks and decodes MP3 data held in memory, by two routes that share no state. The scan hops
 * from one frame header to the next by computed frame size, without decoding audio, and stops with
 * an error at the first break in the chain. The decode feeds the bytes to LAME piecemeal, collects
 * float samples per channel, then trims the encoder's delay and padding. Both report failure
 * through ok and error.
 */
#include "tools/lib/sound/Mp3Reader.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tools {

namespace {

struct FrameHeader {
  int version = 0;  // 1 for MPEG-1, 2 for MPEG-2, 25 for MPEG-2.5
  int sampleRate = 0;
  int bitrateKbps = 0;
  int channels = 0;
  int samples = 0;  // per frame
  int size = 0;     // bytes, header included
  int sideInfo = 0;
};

// Needs four readable bytes at p. Accepts only Layer III with a fixed bitrate: index 0 (free
// format) gives no size to step by, and 15 is invalid. On false, h may be partly filled.
bool parseHeader(const std::uint8_t* p, FrameHeader* h) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const int versionBits = (p[1] >> 3) & 3;
  const int layerBits = (p[1] >> 1) & 3;
  const int bitrateIndex = (p[2] >> 4) & 15;
  const int rateIndex = (p[2] >> 2) & 3;
  const int padding = (p[2] >> 1) & 1;
  const int mode = (p[3] >> 6) & 3;
  if (versionBits == 1 || layerBits != 1 || bitrateIndex == 0 || bitrateIndex == 15 ||
      rateIndex == 3) {
    return false;
  }
  static const int kRates[3] = {44100, 48000, 32000};
  static const int kBitratesV1[15] = {0,   32,  40,  48,  56,  64,  80, 96,
                                      112, 128, 160, 192, 224, 256, 320};
  static const int kBitratesV2[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  h->version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  // The table holds MPEG-1 rates; MPEG-2 halves them and MPEG-2.5 quarters them, so 44100 becomes
  // 22050 or 11025.
  h->sampleRate = kRates[rateIndex] / (h->version == 1 ? 1 : h->version == 2 ? 2 : 4);
  h->bitrateKbps = h->version == 1 ? kBitratesV1[bitrateIndex] : kBitratesV2[bitrateIndex];
  h->channels = mode == 3 ? 1 : 2;
  h->samples = h->version == 1 ? 1152 : 576;
  // Integer division drops the fraction, which the padding bit makes up for: at 128 kbps and 44100
  // Hz, 144 * 128000 / 44100 gives 417, or 418 with padding.
  h->size = (h->samples / 8) * h->bitrateKbps * 1000 / h->sampleRate + padding;
  h->sideInfo = h->version == 1 ? (h->channels == 1 ? 17 : 32) : (h->channels == 1 ? 9 : 17);
  return h->size > 4;
}

}  // namespace

Mp3Reader::Scan Mp3Reader::scan(std::span<const std::uint8_t> bytes) {
  Scan s;
  std::size_t pos = 0;
  // An ID3v2 tag may lead the stream; ours never has one but other files may.
  if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
    // The size has seven bits per byte and excludes the ten-byte tag header: bytes 0, 0, 2, 1 give
    // 257, so frames start at 267. A size past the end skips the loop and ends as "no MPEG
    // frames".
    const std::size_t tagSize = (std::size_t(bytes[6] & 0x7F) << 21) |
                                (std::size_t(bytes[7] & 0x7F) << 14) |
                                (std::size_t(bytes[8] & 0x7F) << 7) | std::size_t(bytes[9] & 0x7F);
    pos = 10 + tagSize;
  }
  int audioFrames = 0;
  int samplesPerFrame = 0;
  // One to three leftover bytes end the loop and are reported below as trailing; four or more must
  // parse as another header.
  while (pos + 4 <= bytes.size()) {
    FrameHeader h;
    if (!parseHeader(bytes.data() + pos, &h)) {
      s.error = "no MPEG frame header at byte " + std::to_string(pos);
      return s;
    }
    if (pos + std::size_t(h.size) > bytes.size()) {
      s.error = "the last frame is cut short";
      return s;
    }
    if (s.frames == 0) {
      s.sampleRate = h.sampleRate;
      s.channels = h.channels;
      samplesPerFrame = h.samples;
      const std::size_t tagAt = pos + 4 + std::size_t(h.sideInfo);
      if (tagAt + 4 <= bytes.size() && (std::memcmp(bytes.data() + tagAt, "Info", 4) == 0 ||
                                        std::memcmp(bytes.data() + tagAt, "Xing", 4) == 0)) {
        s.hasInfoTag = true;
      }
    } else if (h.sampleRate != s.sampleRate || h.channels != s.channels) {
      s.error = "the stream changes its format at byte " + std::to_string(pos);
      return s;
    }
    // The tag frame holds no audio, so it counts in frames but not towards bitrate or duration.
    if (!(s.frames == 0 && s.hasInfoTag)) {
      if (audioFrames == 0) s.bitrateKbps = h.bitrateKbps;
      ++audioFrames;
    }
    ++s.frames;
    pos += std::size_t(h.size);
  }
  if (s.frames == 0) {
    s.error = "no MPEG frames";
    return s;
  }
  if (pos != bytes.size()) {
    s.error = "trailing bytes after the last frame";
    return s;
  }
  // This includes encoder delay and padding, so it can exceed the decoded length. 100 audio frames
  // of 1152 at 44100 Hz give about 2.61 seconds.
  s.seconds = double(audioFrames) * samplesPerFrame / s.sampleRate;
  s.ok = true;
  return s;
}

Mp3Reader::Decoded Mp3Reader::decode(std::span<const std::uint8_t> bytes) {
  Decoded d;
  hip_t hip = hip_decode_init();
  if (!hip) {
    d.error = "cannot start the decoder";
    return d;
  }
  std::vector<short> left(8192), right(8192);
  // LAME takes a non-const input pointer, hence the copy.
  std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
  mp3data_struct info{};
  bool headerSeen = false;
  std::vector<float> l, r;
  std::size_t pos = 0;
  const std::size_t chunk = 1024;
  bool failed = false;
  while (!failed) {
    // After the last byte, one more pass with length zero lets the decoder drain before the loop
    // ends.
    const std::size_t len = pos < input.size() ? std::min(chunk, input.size() - pos) : 0;
    int n = hip_decode1_headersB(hip, input.data() + pos, len, left.data(), right.data(), &info,
                                 &d.encoderDelay, &d.encoderPadding);
    pos += len;
    // Drain every frame the decoder can make from what it has been given.
    while (n != 0) {
      if (n < 0) {
        failed = true;
        break;
      }
      if (info.header_parsed) headerSeen = true;
      for (int i = 0; i < n; ++i) {
        l.push_back(left[i] / 32768.0f);
        r.push_back(right[i] / 32768.0f);
      }
      n = hip_decode1_headersB(hip, input.data(), 0, left.data(), right.data(), &info,
                               &d.encoderDelay, &d.encoderPadding);
    }
    // A header can be parsed before any samples come out, so this is checked even when n is 0.
    if (info.header_parsed) headerSeen = true;
    if (len == 0) break;
  }
  hip_decode_exit(hip);
  if (failed || !headerSeen) {
    d.error = failed ? "decoding error" : "no MPEG audio found";
    return d;
  }
  d.pcm.sampleRate = info.samplerate;
  d.pcm.channels = info.stereo == 2 ? 2 : 1;
  // The decoder itself lags by 529 samples on top of the encoder's delay.
  std::size_t skip = d.encoderDelay >= 0 ? std::size_t(d.encoderDelay) + 529 : 0;
  std::size_t total = l.size();
  std::size_t keep = total > skip ? total - skip : 0;
  if (d.encoderPadding >= 0 && d.encoderDelay >= 0) {
    // The decoder's 529-sample lag pushes that much padding off the end. With delay 576, padding
    // 1000 and 11520 decoded samples, skip is 1105 and pad 471, leaving 9944.
    const std::size_t pad = std::size_t(std::max(0, d.encoderPadding - 529));
    keep = keep > pad ? keep - pad : 0;
  }
  d.pcm.samples.reserve(keep * d.pcm.channels);
  for (std::size_t i = skip; i < skip + keep; ++i) {
    d.pcm.samples.push_back(l[i]);
    if (d.pcm.channels == 2) d.pcm.samples.push_back(r[i]);
  }
  d.ok = true;
  return d;
}

}  // namespace tools
