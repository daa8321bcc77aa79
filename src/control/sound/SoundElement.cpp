/*
 * Takes one sound from a file address to a running channel and releases both again. load() only
 * notes the address and hooks completeLoad() in between frames; a play() that comes earlier is
 * remembered and carried out there. Playback ends and fade steps return through weak pointers, so
 * they do not keep the element alive. destroy() is final: it drops the callbacks uncalled, and
 * later calls to load() or play() start nothing.
 */
#include "control/sound/SoundElement.h"

#include <cstdio>
#include <utility>

#include "params/ExternalLinks.h"
#include "runtime/base/Log.h"
#include "runtime/events/Clock.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"
#include "vobjects/SoundGroup.h"
#include "vobjects/SoundVO.h"

double SoundElement::defaultStartTime = 0.0;

SoundElement::SoundElement() = default;

// Works after an earlier destroy() too, because handles already given up are 0 and are skipped.
SoundElement::~SoundElement() { destroy(); }

double SoundElement::volume() const {
  return _channel != 0 ? rt::soundService().volume(_channel) : 0.0;
}

void SoundElement::load(std::shared_ptr<SoundVO> vo) {
  soundVO = std::move(vo);
  SoundVO* const sound = soundVO.get();
  if (sound == nullptr || _destroyed) return;
  // Every load takes the next file variant, even one that ends up changing
  // nothing.
  const std::string address = ExternalLinks::SOUNDS_URL() + sound->fullURL();
  // A sound whose next variant is the file already in use keeps its state and is not read again.
  if (address == _url) return;
  _url = address;
  _startWhenLoaded = autoplay;
  // A volume set by the caller, 0 included, is kept. Otherwise startVolume -1 and volume 0.7 give
  // 0.7.
  if (transform < 0.0) {
    transform = sound->params.startVolume >= 0.0 ? sound->params.startVolume : sound->params.volume;
  }
  // A second load() before the first was carried out replaces it, so only the latest address is
  // read.
  if (_loadHook != 0) rt::removeBetweenFramesHook(_loadHook);
  std::weak_ptr<SoundElement> weak = weak_from_this();
  SoundElement* self = this;
  _loadHook = rt::addBetweenFramesHook([weak, self](double) {
    // The destructor removes this hook, so self is good here; the lock only
    // keeps the element alive while its own callbacks run.
    std::shared_ptr<SoundElement> keep = weak.lock();
    self->completeLoad();
  });
}

void SoundElement::completeLoad() {
  // Removed first so that the load runs once and a destroy() further down finds no hook left.
  rt::removeBetweenFramesHook(_loadHook);
  _loadHook = 0;
  std::string error;
  const rt::SoundHandle sound = rt::soundService().load(_url, &error);
  if (sound == 0) {
    rt::debugLog("LOAD ERROR: " + _url);
    destroy();
    return;
  }
  _sound = sound;
  // The empty callback leaves an onSoundComplete set during loading in place.
  if (_startWhenLoaded) play({}, _startTime);
  if (_destroyed) return;
  // The member is emptied before the call, so the callback runs once and may set a new one or
  // destroy the element.
  if (auto callback = std::exchange(onLoadComplete, nullptr)) callback(soundVO.get());
}

void SoundElement::play(ElementCallback onComplete, double startTime) {
  if (_destroyed) return;
  if (onComplete) onSoundComplete = std::move(onComplete);
  if (_sound == 0) {
    // Still loading: it starts as soon as the file is there.
    _startWhenLoaded = true;
    _startTime = startTime;
    return;
  }
  _startWhenLoaded = false;
  // A fade left over from the previous start would otherwise go on changing the volume of the new
  // channel.
  cancelTween();
  rt::SoundService& service = rt::soundService();
  if (_channel != 0) {
    service.stop(_channel);
    _channel = 0;
  }
  const double seconds = startTime > 0.0 ? startTime : defaultStartTime;
  const int loops = soundVO != nullptr ? soundVO->params.loops : 0;
  // The service takes milliseconds, so a start time of 1.5 is passed as 1500.
  _channel = service.play(_sound, seconds * 1000.0, loops, transform < 0.0 ? 1.0 : transform);
  continues = false;
  if (_channel == 0) {
    _playing = false;
    return;
  }
  _playing = true;
  std::weak_ptr<SoundElement> weak = weak_from_this();
  // The callback remembers which channel it belongs to, so playbackEnded() can tell an old end
  // from the current one.
  const rt::ChannelHandle channel = _channel;
  service.onComplete(channel, [weak, channel] {
    if (std::shared_ptr<SoundElement> keep = weak.lock()) keep->playbackEnded(channel);
  });
}

void SoundElement::playbackEnded(rt::ChannelHandle channel) {
  // If channel 5 was replaced by 6, a late end of 5 must not mark the new playback as finished.
  if (channel != _channel) return;
  cancelTween();
  _channel = 0;
  _playing = false;
  // Comes last because the callback may destroy or replay the element, and the state must be
  // settled by then.
  if (auto callback = std::exchange(onSoundComplete, nullptr)) callback(*this);
}

// Keeps the loaded file and the callbacks, so play() can start it again without a load. A start
// still waiting for the file is cancelled.
void SoundElement::stop() {
  cancelTween();
  _startWhenLoaded = false;
  if (_channel != 0) {
    rt::soundService().stop(_channel);
    _channel = 0;
  }
  _playing = false;
}

void SoundElement::cancelTween() {
  // Finds the fade by its target, which is why tween() passes this to Tween::to().
  rt::Tween::killTweensOf(this);
  isTweening = false;
  tweenDirection.clear();
}

void SoundElement::tween(const std::string& direction, ElementCallback onFinish) {
  cancelTween();
  // With nothing to fade the finish is immediate, so a fading stop of an element that is still
  // loading ends it on the spot.
  if (_channel == 0 || soundVO == nullptr) {
    if (onFinish) onFinish(*this);
    return;
  }
  isTweening = true;
  tweenDirection = direction;
  // Anything other than TWEEN_IN fades to silence.
  const double target = direction == TWEEN_IN ? soundVO->params.volume : 0.0;
  std::weak_ptr<SoundElement> weak = weak_from_this();
  rt::TweenProperty volumeProperty;
  volumeProperty.name = "volume";
  volumeProperty.get = [weak] {
    std::shared_ptr<SoundElement> keep = weak.lock();
    return keep ? keep->volume() : 0.0;
  };
  volumeProperty.set = [weak](double value) {
    std::shared_ptr<SoundElement> keep = weak.lock();
    if (keep && keep->_channel != 0) rt::soundService().setVolume(keep->_channel, value);
  };
  volumeProperty.end = target;
  rt::TweenOptions options;
  options.ease = &rt::Ease::linear;
  options.onComplete = [weak, onFinish = std::move(onFinish)] {
    std::shared_ptr<SoundElement> keep = weak.lock();
    if (!keep) return;
    // Cleared before onFinish, which may begin another fade whose flags must survive.
    keep->isTweening = false;
    keep->tweenDirection.clear();
    if (onFinish) onFinish(*keep);
  };
  rt::Tween::to(this, soundVO->params.tweenTime, {std::move(volumeProperty)}, std::move(options));
}

void SoundElement::changeVolumeBy(double factor) {
  if (_channel == 0) return;
  double value = volume() * factor;
  // 0.6 ducked by 0.33 would be 0.198, so 0.25 is set instead.
  if (value < MIN_VOLUME) value = MIN_VOLUME;
  rt::soundService().setVolume(_channel, value);
}

void SoundElement::destroy() {
  if (_loadHook != 0) {
    rt::removeBetweenFramesHook(_loadHook);
    _loadHook = 0;
  }
  cancelTween();
  // Dropped before the channel stops, so nothing that follows can reach them.
  onLoadComplete = nullptr;
  onSoundComplete = nullptr;
  _startWhenLoaded = false;
  rt::SoundService& service = rt::soundService();
  if (_channel != 0) {
    service.stop(_channel);
    _channel = 0;
  }
  if (_sound != 0) {
    service.unload(_sound);
    _sound = 0;
  }
  continues = false;
  _playing = false;
  _destroyed = true;
}

std::string SoundElement::toString() const {
  const std::string group =
      soundVO != nullptr && soundVO->group != nullptr ? soundVO->group->name : "";
  const std::string name = soundVO != nullptr ? soundVO->name : "";
  return "{ SE: group: " + group + ", name: " + name + " }";
}
