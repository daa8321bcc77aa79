#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/MovieClip.h"

// The registry of timeline clips that stop and resume together on freeze and deactivation.
// The book registers none, so mostly only `playing` changes. Clips are held weakly: a clip that
// is gone is skipped.
class MovieClipController {
 public:
  static inline bool stopAtAdd = false;
  static inline bool playing = false;

  static void add(const std::shared_ptr<rt::MovieClip>& clip);
  static void stop();
  static void play();
  static void clean();

  static int count() { return _clips ? static_cast<int>(_clips->size()) : 0; }
  // Null until the first add.
  static const std::optional<std::vector<std::weak_ptr<rt::MovieClip>>>& clips() { return _clips; }

 private:
  static inline std::optional<std::vector<std::weak_ptr<rt::MovieClip>>> _clips;
};
