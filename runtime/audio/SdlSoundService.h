#pragma once

#include <memory>
#include <string>

#include "runtime/audio/SoundService.h"

namespace rt {

// Sound playback through SDL_mixer: every sound is a decoded chunk on its own mixer channel
// (never the single music stream, whose start waits for an old music's fade-out). The mixer
// reports ends on its audio thread; they are queued and delivered between frames.
// One instance at a time (the mixer is process-wide).
class SdlSoundService : public SoundService {
 public:
  struct Options {
    int channels = 32;
    int frequency = 44100;
    int chunkSize = 1024;  // sample frames per mix; smaller starts sounds sooner
  };

  // Opens the audio device. Gives null, with the reason in `error`, when SDL's audio or the
  // mixer cannot start or another instance is open.
  static std::unique_ptr<SdlSoundService> open(std::string* error = nullptr);
  static std::unique_ptr<SdlSoundService> open(const Options& options,
                                               std::string* error = nullptr);
  ~SdlSoundService() override;
  SdlSoundService(const SdlSoundService&) = delete;
  SdlSoundService& operator=(const SdlSoundService&) = delete;

  SoundHandle load(const std::string& address, std::string* error = nullptr) override;
  void unload(SoundHandle sound) override;
  double lengthMs(SoundHandle sound) const override;
  ChannelHandle play(SoundHandle sound, double startMs, int loops, double volume) override;
  void setVolume(ChannelHandle channel, double volume) override;
  double volume(ChannelHandle channel) const override;
  void stop(ChannelHandle channel) override;
  bool isPlaying(ChannelHandle channel) const override;
  void onComplete(ChannelHandle channel, std::function<void()> callback) override;
  void setMasterVolume(double volume) override;
  double masterVolume() const override;

  // The output format the device was opened with.
  int frequency() const;
  int channelCount() const;

 private:
  struct Impl;
  explicit SdlSoundService(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

// A "file:" URL or a plain path as a path on disk; "" for any other kind of address.
std::string soundAddressToPath(const std::string& address);

}  // namespace rt
