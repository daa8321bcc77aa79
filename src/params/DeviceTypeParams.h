/*
 * Keeps the command strings in one place, so that a caller and the controller use the same
 * spelling and a mistyped constant name fails to compile.
 */
#pragma once

// The device command names run by IDeviceTypeController::execute.
class DeviceTypeParams {
 public:
  static constexpr const char* RESET_STARS = "resetStars";
  static constexpr const char* RATE_REDIRECT = "rateRedirect";
  static constexpr const char* SHOWCASE_REDIRECT = "showcaseRedirect";
  static constexpr const char* TWITTER_REDIRECT = "twitterRedirect";
  static constexpr const char* FB_REDIRECT = "fbRedirect";
  static constexpr const char* CLOSE_ALERT = "closeAlert";
  static constexpr const char* RATE_ALERT = "rateAlert";
};
