#pragma once

// The playback rules of a sound group, and of a sound after its own attributes.
class SoundParamsVO {
 public:
  static constexpr int LOOP_FOREVER = 2147483647;

  // -1: a new instance starts at volume.
  double startVolume = -1;
  double volume = 1;
  int loops = 0;
  bool multi = false;
  bool tween = false;
  bool switchable = false;
  // Seconds.
  double tweenTime = 1.5;
};
