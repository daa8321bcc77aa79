/*
 * Stands in for a sound device with two tables, sounds and playbacks, keyed by handles that count
 * up from 1, so that 0 can mean failure. A playback ends in two stages: finish marks it and queues
 * its channel, then the between-frames hook removes it and runs its callback. Stopping it or
 * unloading its sound removes it at once, without a completion.
 */
#include "runtime/audio/RecordingSoundService.h"

#include <algorithm>
#include <cstdio>

#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"

namespace rt {

namespace {
// %g keeps six significant digits: 0.5 gives "0.5", 1000 gives "1000" and 1234567 gives
// "1.23457e+06".
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

RecordingSoundService::RecordingSoundService() {
  // Registered at once (not on first need) so that the hook list outlives a service kept in
  // a static.
  _hook = addBetweenFramesHook([this](double now) { deliver(now); });
}

// The hook captures this, so it must not outlive the service.
RecordingSoundService::~RecordingSoundService() { removeBetweenFramesHook(_hook); }

// The length is fixed here: a later setLength affects only later loads. Loading an address twice
// gives two handles, and a failed load uses up none.
SoundHandle RecordingSoundService::load(const std::string& address, std::string* error) {
  if (address.empty() || _failing.count(address)) {
    record("load " + address + " -> error");
    if (error) *error = "cannot read " + address;
    return 0;
  }
  const SoundHandle h = _nextSound++;
  auto length = _lengths.find(address);
  _sounds[h] = Sound{address, length != _lengths.end() ? length->second : _defaultLength};
  record("load " + address + " -> " + std::to_string(h));
  return h;
}

void RecordingSoundService::unload(SoundHandle sound) {
  auto it = _sounds.find(sound);
  if (it == _sounds.end()) return;
  record("unload " + std::to_string(sound));
  // Playbacks of this sound go silently; a channel already waiting in _finished is skipped when
  // deliver no longer finds it.
  for (auto p = _playbacks.begin(); p != _playbacks.end();) {
    p = p->second.sound == sound ? _playbacks.erase(p) : std::next(p);
  }
  _sounds.erase(it);
}

double RecordingSoundService::lengthMs(SoundHandle sound) const {
  auto it = _sounds.find(sound);
  return it == _sounds.end() ? 0.0 : it->second.lengthMs;
}

ChannelHandle RecordingSoundService::play(SoundHandle sound, double startMs, int loops,
                                          double volume) {
  auto it = _sounds.find(sound);
  if (it == _sounds.end()) {
    debugLog("SOUND: play of an unknown sound " + std::to_string(sound));
    return 0;
  }
  const std::string what = "play " + it->second.address + " start=" + num(startMs) +
                           " loops=" + std::to_string(loops) + " volume=" + num(volume);
  // A playback that has ended still occupies its channel until its completion is delivered.
  if (static_cast<int>(playing().size()) >= _channelCount) {
    debugLog("SOUND: no free channel for " + it->second.address);
    record(what + " -> 0");
    return 0;
  }
  const ChannelHandle ch = _nextChannel++;
  const double now = clock().nowMs();
  // The start offset shortens every round: a 1000 ms sound started at 250 with 2 loops ends 1500
  // ms from now. Loop counts below 1 play once, and a start past the end leaves zero length.
  // Endless playbacks get -1, which deliver never treats as due.
  const double once = std::max(0.0, it->second.lengthMs - std::max(0.0, startMs));
  const double endsAt = loops == kLoopForever ? -1.0 : now + once * std::max(1, loops);
  _playbacks[ch] = Playback{sound, now, endsAt, clamp01(volume), false, {}};
  record(what + " -> " + std::to_string(ch));
  return ch;
}

void RecordingSoundService::setVolume(ChannelHandle channel, double volume) {
  auto it = _playbacks.find(channel);
  if (it == _playbacks.end() || it->second.ended) return;
  it->second.volume = clamp01(volume);
  // The line shows the volume as asked for, while the stored one is clamped: 1.5 is written as 1.5
  // but kept as 1.
  record("setVolume " + std::to_string(channel) + " " + num(volume));
}

double RecordingSoundService::volume(ChannelHandle channel) const {
  auto it = _playbacks.find(channel);
  return it == _playbacks.end() || it->second.ended ? 0.0 : it->second.volume;
}

void RecordingSoundService::stop(ChannelHandle channel) {
  auto it = _playbacks.find(channel);
  if (it == _playbacks.end()) return;
  record("stop " + std::to_string(channel));
  _playbacks.erase(it);
}

bool RecordingSoundService::isPlaying(ChannelHandle channel) const {
  return _playbacks.count(channel) > 0;
}

// Replaces an earlier callback; for a channel that is gone the callback is dropped and never runs.
void RecordingSoundService::onComplete(ChannelHandle channel, std::function<void()> callback) {
  auto it = _playbacks.find(channel);
  if (it != _playbacks.end()) it->second.callback = std::move(callback);
}

void RecordingSoundService::setMasterVolume(double volume) {
  _master = clamp01(volume);
  record("setMasterVolume " + num(volume));
}

std::string RecordingSoundService::callsText() const {
  std::string out;
  for (const auto& line : _calls) out += line + "\n";
  return out;
}

void RecordingSoundService::finish(ChannelHandle channel) {
  auto it = _playbacks.find(channel);
  if (it == _playbacks.end() || it->second.ended) return;
  // The flag keeps a channel from being queued twice, whether by a test or by auto-finish.
  it->second.ended = true;
  _finished.push_back(channel);
}

std::vector<ChannelHandle> RecordingSoundService::playing() const {
  std::vector<ChannelHandle> out;
  for (const auto& [ch, p] : _playbacks) out.push_back(ch);
  return out;
}

std::string RecordingSoundService::addressOf(ChannelHandle channel) const {
  auto it = _playbacks.find(channel);
  if (it == _playbacks.end()) return "";
  auto s = _sounds.find(it->second.sound);
  return s == _sounds.end() ? "" : s->second.address;
}

void RecordingSoundService::deliver(double nowMs) {
  if (_autoFinish) {
    // finish only sets a flag and appends to _finished, so the map may be walked meanwhile.
    for (auto& [ch, p] : _playbacks) {
      if (!p.ended && p.endsAt >= 0 && nowMs >= p.endsAt) finish(ch);
    }
  }
  // A callback may play, stop or finish other sounds: take the list first.
  std::vector<ChannelHandle> done;
  // Whatever a callback finishes lands in the emptied list and is delivered in the next pass.
  done.swap(_finished);
  for (ChannelHandle ch : done) {
    auto it = _playbacks.find(ch);
    if (it == _playbacks.end()) continue;  // stopped after it ended: no completion
    // Moved out and the playback erased before the call, so the callback finds its channel free
    // and can start another sound at once.
    auto callback = std::move(it->second.callback);
    _playbacks.erase(it);
    record("complete " + std::to_string(ch));
    if (callback) callback();
  }
}

}  // namespace rt
