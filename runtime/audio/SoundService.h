#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace rt {

// A decoded sound, as given by SoundService::load. 0 is never a valid handle.
using SoundHandle = int;
// One playback of a sound. Every play gives a fresh handle, so a handle kept after its
// playback ended never reaches the sound that plays next on the same mixer channel.
// 0 is never a valid handle.
using ChannelHandle = int;

// The loop count that means "until stopped".
inline constexpr int kLoopForever = 2147483647;

// Sound playback: every sound is decoded whole when it loads and plays on its own mixer
// channel, so any number of sounds (up to the channel count) overlap.
//
// All calls and all callbacks happen on the main thread; completions are delivered between
// frames (rt::runBetweenFrames).
class SoundService {
 public:
  virtual ~SoundService() = default;

  // Reads and decodes the file at `address` (a path or a "file:" URL; MP3, OGG or WAV).
  // Gives 0 when it cannot, with the reason in `error` when given.
  virtual SoundHandle load(const std::string& address, std::string* error = nullptr) = 0;
  // Stops the sound's playbacks (without completion) and frees it.
  virtual void unload(SoundHandle sound) = 0;
  // The decoded length in milliseconds; 0 for an unknown handle.
  virtual double lengthMs(SoundHandle sound) const = 0;

  // Starts the sound `startMs` into its data. `loops` is how many times it plays (0 and 1
  // both play it once; kLoopForever plays it until stopped); every repeat starts again at
  // `startMs`. `volume` is 0..1, before the master volume. Gives 0 and writes a debug line
  // when no mixer channel is free, or for an unknown sound.
  virtual ChannelHandle play(SoundHandle sound, double startMs, int loops, double volume) = 0;
  // 0..1; ignored for a playback that has ended.
  virtual void setVolume(ChannelHandle channel, double volume) = 0;
  // The volume last given to the playback (0 when it has ended).
  virtual double volume(ChannelHandle channel) const = 0;
  // Ends the playback; its completion callback is not called.
  virtual void stop(ChannelHandle channel) = 0;
  // True from play until the playback has ended (by itself or by stop).
  virtual bool isPlaying(ChannelHandle channel) const = 0;
  // Called once, between frames, when the playback ends by itself. Replaces an earlier one.
  virtual void onComplete(ChannelHandle channel, std::function<void()> callback) = 0;

  // Scales every playback, 0..1.
  virtual void setMasterVolume(double volume) = 0;
  virtual double masterVolume() const = 0;

  // The service in force: a RecordingSoundService until the program installs the mixer one,
  // so that tests and the headless driver never need an audio device. nullptr puts a fresh
  // recording one back.
  static SoundService& instance();
  static void setInstance(std::shared_ptr<SoundService> service);
};

// Shorthands for SoundService::instance() and setInstance().
inline SoundService& soundService() { return SoundService::instance(); }
inline void setSoundService(std::shared_ptr<SoundService> service) {
  SoundService::setInstance(std::move(service));
}

}  // namespace rt
