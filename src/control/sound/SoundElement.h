#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/audio/SoundService.h"

class SoundVO;

// One loaded instance of one configured sound: loads its file through the
// platform's sound service, plays it with the sound's loop count and volume,
// fades it, and reports its end. Owned by the sound controller's list through a
// shared pointer; callbacks hold it weakly.
class SoundElement : public std::enable_shared_from_this<SoundElement> {
 public:
  static constexpr const char* TWEEN_IN = "tweenIn";
  static constexpr const char* TWEEN_OUT = "tweenOut";
  // Ducking never takes a sound below this.
  static constexpr double MIN_VOLUME = 0.25;
  // Seconds into the file at which a start begins.
  static double defaultStartTime;

  using ElementCallback = std::function<void(SoundElement&)>;

  SoundElement();
  ~SoundElement();
  SoundElement(const SoundElement&) = delete;
  SoundElement& operator=(const SoundElement&) = delete;

  // The configured sound; its group and parameters are known through it.
  std::shared_ptr<SoundVO> soundVO;
  // The volume given to the channel at start; below 0 until the load picks the
  // sound's own.
  double transform = -1.0;
  // Set when a request found it playing and let it carry on; cleared by every
  // start.
  bool continues = false;
  // Start as soon as the file has loaded.
  bool autoplay = true;
  std::function<void(SoundVO*)> onLoadComplete;
  ElementCallback onSoundComplete;
  bool isTweening = false;
  std::string tweenDirection;
  // Stopped, and fading out until it is destroyed: no request plays it again.
  bool leaving = false;

  const std::string& url() const { return _url; }
  // Part of the element's interface; nothing in the book calls it.
  void setUrl(const std::string& url) { _url = url; }
  // True from a start until completion or stop. An element still loading is not playing: a
  // second request plays it, and it simply starts when loaded.
  bool playing() const { return _playing; }
  bool loaded() const { return _sound != 0; }
  bool destroyed() const { return _destroyed; }
  // The playback's volume now; 0 without one.
  double volume() const;
  rt::ChannelHandle channel() const { return _channel; }

  // Starts loading the sound's next file variant. The file is read between
  // frames, so a caller may still set onLoadComplete after this returns.
  void load(std::shared_ptr<SoundVO> vo);
  // Starts from the beginning (a start time of 0 means defaultStartTime, in
  // seconds). While the file still loads the start is kept for when it has
  // loaded.
  void play(ElementCallback onComplete = {}, double startTime = 0.0);
  void stop();
  // Fades the volume linearly to 0 (TWEEN_OUT) or to the sound's volume
  // (TWEEN_IN) over the sound's tweenTime, then calls onFinish. Without a
  // playback, onFinish runs at once.
  void tween(const std::string& direction = TWEEN_OUT, ElementCallback onFinish = {});
  void changeVolumeBy(double factor);
  void destroy();

  std::string toString() const;

 private:
  void completeLoad();
  void playbackEnded(rt::ChannelHandle channel);
  void cancelTween();

  std::string _url;
  rt::SoundHandle _sound = 0;
  rt::ChannelHandle _channel = 0;
  int _loadHook = 0;
  bool _playing = false;
  bool _startWhenLoaded = false;
  bool _destroyed = false;
  double _startTime = 0.0;
};
