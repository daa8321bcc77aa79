#pragma once

#include <cstdint>
#include <string>

struct ProgramOptions;

// The program: reads the settings, installs the platform services, shows the book in a window
// or runs it headless, and tears everything down in order.
class BookProgram {
 public:
  // The exit code: 0 after a normal end, 2 for a usage or setup error, 1 when the window
  // cannot open, another running book holds the storage folder (it is left untouched), a
  // headless book's start-up stopped on an error, or a screenshot or dump was not written.
  static int run(const ProgramOptions& options, const std::string& programPath);

  // What every run needs before the view exists: the application folder, the deployment
  // settings, the storage folder, the random seed and the platform services. 0 when the book
  // can start, else the exit code (the reason is written to standard error).
  static int setUp(const ProgramOptions& options, const std::string& programPath);
  // The screen size in pixels that the book sees (the device's, landscape).
  static int screenWidthPx();
  static int screenHeightPx();
  // The seed of the random source: the one given, else 1 headless, else from the clock
  // (nanoseconds since the epoch), so that a child meets new questions at every start.
  static std::uint64_t randomSeed(const ProgramOptions& options, std::uint64_t clockNs);
};
