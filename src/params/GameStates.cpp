/*
 * Keeps the story values in a list searched by name, so setting a name again replaces its value
 * instead of adding a second entry.
 */
#include "params/GameStates.h"

#include <cmath>

void GameStates::setGlobalState(std::string_view name, std::any value) {
  for (State& s : _states) {
    if (s.name == name) {
      s.value = std::move(value);
      return;
    }
  }
  _states.push_back(State{std::string(name), std::move(value)});
}

std::any GameStates::getGlobalState(std::string_view name) {
  for (const State& s : _states) {
    if (s.name == name) return s.value;
  }
  return {};
}

int GameStates::getGlobalStateInt(std::string_view name) {
  const std::any v = getGlobalState(name);
  // any_cast matches the exact type, so a value stored as long or float falls through to 0.
  if (const int* i = std::any_cast<int>(&v)) return *i;
  if (const double* d = std::any_cast<double>(&v)) {
    // NaN and infinity have no integer value and read as 0; 2.9 is cut to 2.
    return std::isfinite(*d) ? static_cast<int>(*d) : 0;
  }
  if (const bool* b = std::any_cast<bool>(&v)) return *b ? 1 : 0;
  return 0;
}

void GameStates::reset() {
  _states.clear();
  currentState = PREINIT;
}
