#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's command line, read whole before anything is set up, so that a malformed one
// stops the program (status 2) having touched nothing.
struct ProgramOptions {
  std::string appDir;   // empty: the build's application folder beside the program
  std::string storage;  // empty: the storage folder's default
  std::optional<std::string> language;
  std::optional<std::string> manufacturer;
  std::optional<std::string> os;
  std::optional<int> screenWidth;
  std::optional<int> screenHeight;
  std::string settings;
  bool headless = false;
  std::optional<long> frames;
  std::string script;
  bool trace = false;
  // Unset: 1 in a headless run (which repeats frame for frame), the clock in a window.
  std::optional<std::uint64_t> seed;
  bool help = false;

  // Null with the reason in `error` for an unknown option, a missing or malformed value.
  static std::optional<ProgramOptions> parse(const std::vector<std::string>& args,
                                             std::string* error);
  static std::string usage(const std::string& program);
};
