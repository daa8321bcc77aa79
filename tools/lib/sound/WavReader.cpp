/*
 * Walks the chunks of an in-memory RIFF file in order, remembers the format fields, and converts
 * the first data chunk to interleaved floats. The helpers build little-endian integers byte by
 * byte, so host byte order and alignment don't matter. The output is written only after the format
 * is accepted, so a failed read leaves it untouched.
 */
#include "tools/lib/sound/WavReader.h"

#include <algorithm>
#include <cstring>

namespace tools {

namespace {

std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool WavReader::read(std::span<const std::uint8_t> bytes, PcmBuffer* out, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string("WAV: ") + what;
    return false;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return fail("not a RIFF WAVE file");
  }
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::size_t size = u32(chunk + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) return fail("short format chunk");
      format = u16(chunk + 8);
      channels = u16(chunk + 10);
      rate = int(u32(chunk + 12));
      bits = u16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Format is still 0 if data comes before "fmt ", so that order is refused too.
      if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate <= 0) {
        return fail("only 16-bit PCM, mono or stereo, is read");
      }
      // Whole frames only: 10 available stereo bytes give 10 / 4 = 2 frames, and the last 2 bytes
      // are dropped.
      const std::size_t usable = std::min(size, available) / (2 * std::size_t(channels));
      out->sampleRate = rate;
      out->channels = channels;
      out->samples.resize(usable * std::size_t(channels));
      for (std::size_t i = 0; i < out->samples.size(); ++i) {
        out->samples[i] = std::int16_t(u16(bytes.data() + body + 2 * i)) / 32768.0f;
      }
      return true;
    }
    if (size > available) break;
    // Chunks are padded to even length: size 5 advances 6.
    pos = body + size + (size & 1);
  }
  return fail("no data chunk");
}

}  // namespace tools
