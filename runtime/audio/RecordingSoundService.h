#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/audio/SoundService.h"

namespace rt {

// Sound playback without an audio device, for tests and the headless driver. Every call that
// changes something is written to a list of lines that tests read:
//   "load <address> -> <sound>"       or "load <address> -> error"
//   "unload <sound>"
//   "play <address> start=<ms> loops=<n> volume=<v> -> <channel>"   (channel 0: none free)
//   "setVolume <channel> <v>"
//   "stop <channel>"
//   "complete <channel>"              (when the completion is delivered)
//   "setMasterVolume <v>"
// Numbers are written as by printf's %g. A playback ends only when the test says so
// (finish) or, with auto-finish on, when its length has passed on the shared clock.
class RecordingSoundService : public SoundService {
 public:
  RecordingSoundService();
  ~RecordingSoundService() override;
  RecordingSoundService(const RecordingSoundService&) = delete;
  RecordingSoundService& operator=(const RecordingSoundService&) = delete;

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
  double masterVolume() const override { return _master; }

  // The recorded lines, oldest first.
  const std::vector<std::string>& calls() const { return _calls; }
  // The lines joined, each followed by a newline.
  std::string callsText() const;
  void clearCalls() { _calls.clear(); }
  // Off: nothing is written to the list (a long run that no test reads would grow it for good).
  void setRecording(bool on) { _recording = on; }

  // Loads of this address fail from now on.
  void failLoad(const std::string& address) { _failing.insert(address); }
  // The length that loads of this address get (otherwise the default, 1000 ms).
  void setLength(const std::string& address, double ms) { _lengths[address] = ms; }
  void setDefaultLength(double ms) { _defaultLength = ms; }
  // How many playbacks may run at once (32 unless set).
  void setChannelCount(int count) { _channelCount = count; }
  // Ends a playback as though it had played to its end; the completion is delivered between
  // frames. Does nothing for a playback that has ended.
  void finish(ChannelHandle channel);
  // Ends playbacks by themselves once their length (times their loop count) has passed on
  // rt::clock(); endless ones never end.
  void setAutoFinish(bool on) { _autoFinish = on; }

  // The playbacks running now, oldest first.
  std::vector<ChannelHandle> playing() const;
  // The address a playback plays, or "" when it has ended.
  std::string addressOf(ChannelHandle channel) const;

 private:
  struct Sound {
    std::string address;
    double lengthMs;
  };
  struct Playback {
    SoundHandle sound;
    double startedAt;
    double endsAt;  // < 0: endless
    double volume;
    bool ended = false;
    std::function<void()> callback;
  };

  void record(std::string line) {
    if (_recording) _calls.push_back(std::move(line));
  }
  void deliver(double nowMs);

  std::vector<std::string> _calls;
  std::map<SoundHandle, Sound> _sounds;
  std::map<ChannelHandle, Playback> _playbacks;
  std::vector<ChannelHandle> _finished;
  std::set<std::string> _failing;
  std::map<std::string, double> _lengths;
  double _defaultLength = 1000.0;
  double _master = 1.0;
  int _channelCount = 32;
  bool _autoFinish = false;
  bool _recording = true;
  int _nextSound = 1;
  int _nextChannel = 1;
  int _hook = 0;
};

}  // namespace rt
