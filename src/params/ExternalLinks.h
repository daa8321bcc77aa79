#pragma once

#include <string>

// The storage name and the asset folders; all deployment settings.
class ExternalLinks {
 public:
  // The prefix of the local stores ("/stars", "/params"); set by the application view.
  static inline std::string SO_URI;
  static inline std::string EXTERNAL_URL_PREFIX;
  static inline std::string SOUNDS_URL_PREFIX;
  static inline std::string FACEBOOK_URL;
  static inline std::string TWITTER_URL;

  static std::string EXTERNAL_URL() { return EXTERNAL_URL_PREFIX + "assets/external/"; }
  static std::string SOUNDS_URL() { return SOUNDS_URL_PREFIX + "assets/sound/"; }
};
