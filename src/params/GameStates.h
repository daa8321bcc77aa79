#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

// The application state codes, the current state and the in-memory story values.
class GameStates {
 public:
  static constexpr int PREINIT = 0;
  static constexpr int INTRO = 1;
  static constexpr int MENU = 2;
  static constexpr int SCREEN = 3;
  static constexpr int CUTSCENE = 4;
  static constexpr int OPTIONS = 5;
  static constexpr int CREDITS = 6;
  static constexpr int INDEX = 7;
  static constexpr int EXTERNAL_SCREEN = 8;

  // The key that pages 6 and 8 share: 0 not found, 1 taken, 2 used on the chest.
  static constexpr const char* GLOBAL_STATE_KLUCZ = "klucz";

  static inline int currentState = PREINIT;

  struct State {
    std::string name;
    std::any value;
  };

  static void setGlobalState(std::string_view name, std::any value);
  // The value set under the name; empty when none was set.
  static std::any getGlobalState(std::string_view name);
  // The value read as an integer, the way pages read it: unset or not a number reads as 0.
  static int getGlobalStateInt(std::string_view name);

  // Forgets the story values and returns to state 0 (tests, a fresh run).
  static void reset();

 private:
  static inline std::vector<State> _states;
};
