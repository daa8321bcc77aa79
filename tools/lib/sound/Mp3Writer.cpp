/*
 * Turns PCM samples into a complete MP3 stream in memory and, on request, into a file. Float input
 * is converted to 16-bit and handed to the span overload, which checks its arguments, configures
 * LAME, encodes everything in one call, flushes, and then patches the first frame. An empty result
 * is the failure signal, and write relies on it to leave the target path alone.
 */
#include "tools/lib/sound/Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tools/lib/sound/AtomicFile.h"

namespace tools {

namespace {

struct LameCloser {
  void operator()(lame_global_flags* f) const { lame_close(f); }
};

// LAME prints to the console by default; the builder keeps its output to its own lines.
void quiet(const char*, va_list) {}

std::int16_t toInt16(float s) {
  const float c = std::clamp(s, -1.0f, 1.0f);
  // With the clamp before it, scaling by 32767 keeps both signs in range: 1.0 gives 32767 and -1.0
  // gives -32767.
  return static_cast<std::int16_t>(std::lrint(c * 32767.0f));
}

}  // namespace

std::vector<std::uint8_t> Mp3Writer::encode(const PcmBuffer& pcm, const Settings& settings,
                                            std::string* error) {
  std::vector<std::int16_t> ints(pcm.samples.size());
  std::transform(pcm.samples.begin(), pcm.samples.end(), ints.begin(), toInt16);
  return encode(ints, pcm.sampleRate, pcm.channels, settings, error);
}

std::vector<std::uint8_t> Mp3Writer::encode(std::span<const std::int16_t> interleaved,
                                            int sampleRate, int channels, const Settings& settings,
                                            std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return std::vector<std::uint8_t>{};
  };
  if (channels != 1 && channels != 2) return fail("MP3: only mono or stereo can be encoded");
  if (sampleRate <= 0) return fail("MP3: invalid sample rate");
  // The channel check has to come first, since it keeps this modulo from dividing by zero.
  if (interleaved.size() % channels != 0)
    return fail("MP3: sample count not a multiple of channels");

  // Owning the handle here lets each early return below close the encoder.
  std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
  if (!lame) return fail("MP3: cannot start the encoder");
  lame_set_errorf(lame.get(), quiet);
  lame_set_debugf(lame.get(), quiet);
  lame_set_msgf(lame.get(), quiet);
  lame_set_in_samplerate(lame.get(), sampleRate);
  // Left unset, LAME may pick a lower output rate to suit a low bit rate.
  lame_set_out_samplerate(lame.get(), sampleRate);
  lame_set_num_channels(lame.get(), channels);
  lame_set_mode(lame.get(), channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame.get(), settings.bitrateKbps);
  lame_set_quality(lame.get(), settings.quality);
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) return fail("MP3: the encoder rejected its settings");

  // LAME counts samples per channel: 88200 interleaved stereo samples are 44100 frames, for a
  // buffer of 55125 + 14400 = 69525 bytes. The second 7200 is room for the flush.
  const int frames = static_cast<int>(interleaved.size() / channels);
  // Worst case given by LAME's documentation: 1.25 * samples + 7200.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(1.25 * frames) + 7200 + 7200);
  int written = 0;
  if (frames > 0) {
    // LAME's interleaved entry point wants a non-const pointer but does not write through it.
    auto* data = const_cast<short*>(reinterpret_cast<const short*>(interleaved.data()));
    written = channels == 2 ? lame_encode_buffer_interleaved(lame.get(), data, frames, out.data(),
                                                             static_cast<int>(out.size()))
                            : lame_encode_buffer(lame.get(), data, data, frames, out.data(),
                                                 static_cast<int>(out.size()));
    if (written < 0) return fail("MP3: encoding failed (" + std::to_string(written) + ")");
  }
  // The encoder holds samples back until a frame is full, so the rest is appended after the bytes
  // already written.
  const int flushed =
      lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) return fail("MP3: flushing the encoder failed");
  out.resize(static_cast<std::size_t>(written + flushed));

  // LAME reserved the first frame for the Info tag; fill it in now that the totals are known.
  std::vector<std::uint8_t> tag(4096);
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  // LAME returns the size it needs when the buffer is too small, without filling it, so a larger
  // value must not be copied.
  if (tagSize > 0 && tagSize <= tag.size() && tagSize <= out.size()) {
    std::copy_n(tag.begin(), tagSize, out.begin());
  }
  return out;
}

bool Mp3Writer::write(const std::filesystem::path& path, const PcmBuffer& pcm,
                      const Settings& settings, std::string* error) {
  const std::vector<std::uint8_t> bytes = encode(pcm, settings, error);
  if (bytes.empty()) return false;
  return writeFileAtomically(path, bytes, error);
}

}  // namespace tools
