#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace rt {
class MovieClip;
}

// The registry of timeline clips that stop and resume together on freeze and deactivation.
// The book registers none, so mostly only `playing` changes.
class MovieClipController {
 public:
  // A registered clip's stop and play. Set by the runtime side so the registry needs no
  // display classes; unset, registered clips are only counted.
  struct ClipOps {
    void (*stop)(rt::MovieClip&);
    void (*play)(rt::MovieClip&);
  };
  static inline ClipOps ops{nullptr, nullptr};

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
