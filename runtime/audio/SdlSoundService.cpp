#include "runtime/audio/SdlSoundService.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "runtime/base/FileUrl.h"
#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"

namespace rt {

namespace {

int mixVolume(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// What the audio thread shares with the main thread. Static, so that a mixer callback that
// races the service's destruction never touches freed memory; never held while calling the
// mixer (the mixer holds its own lock while calling us).
struct Shared {
  std::mutex mutex;
  std::vector<int> slot;      // mixer channel -> playback id, 0 when free
  std::vector<int> finished;  // playback ids that ended, oldest first
};
Shared& shared() {
  static Shared s;
  return s;
}

void channelFinished(int channel) {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  if (channel < 0 || channel >= static_cast<int>(s.slot.size())) return;
  if (int id = s.slot[channel]) {
    s.finished.push_back(id);
    s.slot[channel] = 0;
  }
}

bool g_open = false;

}  // namespace

std::string soundAddressToPath(const std::string& address) {
  std::string path;
  if (isFileUrl(address)) {
    path = pathFromFileUrl(address).value_or("");
  } else {
    // Anything else with a scheme (letters before a ':' that comes before any '/') is not a
    // local file.
    const auto colon = address.find(':');
    const bool hasScheme =
        colon != std::string::npos && colon >= 2 && colon < address.find('/') &&
        std::all_of(address.begin(), address.begin() + long(colon), [](char c) {
          return std::isalpha(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        });
    if (!hasScheme) path = address;
  }
  // A NUL would cut the path short and open another file.
  return path.find('\0') == std::string::npos ? path : "";
}

struct SdlSoundService::Impl {
  struct Sound {
    Mix_Chunk* chunk;
    std::string address;
    std::string path;
  };
  // Decoded files, shared by every handle of the same file: a sound that many requests load
  // one after another (a button's click, a multi sound's instances) is decoded once.
  struct Decoded {
    Mix_Chunk* chunk;
    int handles;
  };
  std::map<std::string, Decoded> decoded;
  struct Playback {
    SoundHandle sound;
    int mixerChannel;  // -1: nothing to play (started past the end)
    Mix_Chunk* part;   // the chunk from the start offset on; null when playing from 0
    double volume;
    std::function<void()> callback;
  };

  int frequency = 0;
  int outChannels = 0;
  int frameBytes = 0;
  int mixerChannels = 0;
  double master = 1.0;
  std::map<SoundHandle, Sound> sounds;
  std::map<ChannelHandle, Playback> playbacks;
  int nextSound = 1;
  int nextPlayback = 1;
  int hook = 0;

  // Whether the mixer channel still plays this playback: once the mixer has reported its end,
  // the channel may already carry the next sound, which a late stop or volume change must
  // leave alone.
  static bool owns(int ch, int id) {
    if (ch < 0) return false;
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    return s.slot[ch] == id;
  }

  // Ends a playback now, without its completion.
  void release(std::map<ChannelHandle, Playback>::iterator it) {
    const int ch = it->second.mixerChannel;
    bool owned = false;
    if (ch >= 0) {
      auto& s = shared();
      std::lock_guard lock(s.mutex);
      owned = s.slot[ch] == it->first;
      if (owned) s.slot[ch] = 0;
    }
    // Outside the lock: the mixer calls channelFinished from inside the halt.
    if (owned) Mix_HaltChannel(ch);
    if (it->second.part) Mix_FreeChunk(it->second.part);
    playbacks.erase(it);
  }

  void deliver() {
    std::vector<int> done;
    {
      auto& s = shared();
      std::lock_guard lock(s.mutex);
      done.swap(s.finished);
    }
    for (int id : done) {
      auto it = playbacks.find(id);
      if (it == playbacks.end()) continue;  // stopped after it ended
      auto callback = std::move(it->second.callback);
      if (it->second.part) Mix_FreeChunk(it->second.part);
      playbacks.erase(it);
      if (callback) callback();
    }
  }
};

std::unique_ptr<SdlSoundService> SdlSoundService::open(std::string* error) {
  return open(Options{}, error);
}

std::unique_ptr<SdlSoundService> SdlSoundService::open(const Options& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SdlSoundService> {
    if (error) *error = why;
    return nullptr;
  };
  if (g_open) return fail("the sound service is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return fail(std::string("no audio: ") + SDL_GetError());
  }
  const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  const int got = Mix_Init(wanted);
  if ((got & wanted) != wanted) {
    debugLog(std::string("SOUND: some decoders are missing: ") + Mix_GetError());
  }
  if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.chunkSize) != 0) {
    const std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  auto impl = std::make_unique<Impl>();
  Uint16 format = 0;
  Mix_QuerySpec(&impl->frequency, &format, &impl->outChannels);
  impl->frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * impl->outChannels;
  impl->mixerChannels = Mix_AllocateChannels(std::max(32, options.channels));
  // The mixer keeps its master volume across openings; a new service starts at full.
  Mix_MasterVolume(MIX_MAX_VOLUME);
  {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.slot.assign(impl->mixerChannels, 0);
    s.finished.clear();
  }
  Mix_ChannelFinished(&channelFinished);
  Impl* raw = impl.get();
  impl->hook = addBetweenFramesHook([raw](double) { raw->deliver(); });
  g_open = true;
  return std::unique_ptr<SdlSoundService>(new SdlSoundService(std::move(impl)));
}

SdlSoundService::SdlSoundService(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SdlSoundService::~SdlSoundService() {
  removeBetweenFramesHook(_impl->hook);
  // Once this returns the mixer calls us no more.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, p] : _impl->playbacks) {
    if (p.part) Mix_FreeChunk(p.part);
  }
  for (auto& [path, d] : _impl->decoded) Mix_FreeChunk(d.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.slot.clear();
    s.finished.clear();
  }
  g_open = false;
}

SoundHandle SdlSoundService::load(const std::string& address, std::string* error) {
  const std::string path = soundAddressToPath(address);
  if (path.empty()) {
    if (error) *error = "not a local file address: " + address;
    return 0;
  }
  auto known = _impl->decoded.find(path);
  if (known == _impl->decoded.end()) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      if (error) *error = std::string(Mix_GetError());
      return 0;
    }
    known = _impl->decoded.emplace(path, Impl::Decoded{chunk, 0}).first;
  }
  ++known->second.handles;
  const SoundHandle h = _impl->nextSound++;
  _impl->sounds[h] = Impl::Sound{known->second.chunk, address, path};
  return h;
}

void SdlSoundService::unload(SoundHandle sound) {
  auto it = _impl->sounds.find(sound);
  if (it == _impl->sounds.end()) return;
  for (auto p = _impl->playbacks.begin(); p != _impl->playbacks.end();) {
    auto next = std::next(p);
    if (p->second.sound == sound) _impl->release(p);
    p = next;
  }
  auto d = _impl->decoded.find(it->second.path);
  if (d != _impl->decoded.end() && --d->second.handles <= 0) {
    Mix_FreeChunk(d->second.chunk);
    _impl->decoded.erase(d);
  }
  _impl->sounds.erase(it);
}

double SdlSoundService::lengthMs(SoundHandle sound) const {
  auto it = _impl->sounds.find(sound);
  if (it == _impl->sounds.end() || _impl->frameBytes == 0 || _impl->frequency == 0) return 0.0;
  const double frames = static_cast<double>(it->second.chunk->alen) / _impl->frameBytes;
  return frames * 1000.0 / _impl->frequency;
}

ChannelHandle SdlSoundService::play(SoundHandle sound, double startMs, int loops, double volume) {
  auto it = _impl->sounds.find(sound);
  if (it == _impl->sounds.end()) {
    debugLog("SOUND: play of an unknown sound " + std::to_string(sound));
    return 0;
  }
  const ChannelHandle id = _impl->nextPlayback++;
  int ch = -1;
  {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    for (int i = 0; i < static_cast<int>(s.slot.size()); ++i) {
      if (s.slot[i] == 0) {
        s.slot[i] = id;  // reserved before it starts, so that an early end is not missed
        ch = i;
        break;
      }
    }
  }
  if (ch < 0) {
    debugLog("SOUND: no free channel for " + it->second.address);
    return 0;
  }
  auto freeSlot = [&] {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    if (s.slot[ch] == id) s.slot[ch] = 0;
  };

  Mix_Chunk* whole = it->second.chunk;
  const Uint32 frames = whole->alen / static_cast<Uint32>(_impl->frameBytes);
  const double offsetFrames = std::floor(std::max(0.0, startMs) * _impl->frequency / 1000.0);
  Impl::Playback playback{sound, ch, nullptr, std::clamp(volume, 0.0, 1.0), {}};
  if (offsetFrames >= frames) {
    // Started at or past the end: nothing to hear, but it still ends (between frames).
    freeSlot();
    playback.mixerChannel = -1;
    _impl->playbacks[id] = std::move(playback);
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.finished.push_back(id);
    return id;
  }
  if (offsetFrames > 0) {
    const Uint32 offset = static_cast<Uint32>(offsetFrames) * _impl->frameBytes;
    // Points into the whole chunk's data; freeing it leaves that data alone.
    playback.part = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
    if (!playback.part) {
      freeSlot();
      debugLog(std::string("SOUND: cannot start ") + it->second.address + ": " + Mix_GetError());
      return 0;
    }
  }
  const int mixLoops = loops == kLoopForever ? -1 : std::max(0, loops - 1);
  Mix_Chunk* chunk = playback.part ? playback.part : whole;
  _impl->playbacks[id] = std::move(playback);
  Mix_Volume(ch, mixVolume(volume));
  if (Mix_PlayChannel(ch, chunk, mixLoops) < 0) {
    debugLog(std::string("SOUND: cannot start ") + it->second.address + ": " + Mix_GetError());
    _impl->release(_impl->playbacks.find(id));
    return 0;
  }
  return id;
}

void SdlSoundService::setVolume(ChannelHandle channel, double volume) {
  auto it = _impl->playbacks.find(channel);
  if (it == _impl->playbacks.end()) return;
  it->second.volume = std::clamp(volume, 0.0, 1.0);
  if (Impl::owns(it->second.mixerChannel, channel)) {
    Mix_Volume(it->second.mixerChannel, mixVolume(volume));
  }
}

double SdlSoundService::volume(ChannelHandle channel) const {
  auto it = _impl->playbacks.find(channel);
  return it == _impl->playbacks.end() ? 0.0 : it->second.volume;
}

void SdlSoundService::stop(ChannelHandle channel) {
  auto it = _impl->playbacks.find(channel);
  if (it != _impl->playbacks.end()) _impl->release(it);
}

bool SdlSoundService::isPlaying(ChannelHandle channel) const {
  return _impl->playbacks.count(channel) > 0;
}

void SdlSoundService::onComplete(ChannelHandle channel, std::function<void()> callback) {
  auto it = _impl->playbacks.find(channel);
  if (it != _impl->playbacks.end()) it->second.callback = std::move(callback);
}

void SdlSoundService::setMasterVolume(double volume) {
  _impl->master = std::clamp(volume, 0.0, 1.0);
  Mix_MasterVolume(mixVolume(_impl->master));
}

double SdlSoundService::masterVolume() const { return _impl->master; }

int SdlSoundService::frequency() const { return _impl->frequency; }
int SdlSoundService::channelCount() const { return _impl->outChannels; }

}  // namespace rt
