#pragma once

// The page state strings of a page record's state and prevState.
class ScreenState {
 public:
  static constexpr const char* NULL_STATE = "ScreenState.NULL";
  static constexpr const char* ACTIVE = "ScreenState.ACTIVE";
  static constexpr const char* FROZEN = "ScreenState.FROZEN";
  static constexpr const char* INIT = "ScreenState.INIT";
  static constexpr const char* PREINIT = "ScreenState.PREINIT";
  static constexpr const char* READY = "ScreenState.INIT";
};
