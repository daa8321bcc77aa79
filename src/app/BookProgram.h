#pragma once

#include <string>

struct ProgramOptions;

// The program: reads the settings, installs the platform services, shows the book in a window
// or runs it headless, and tears everything down in order.
class BookProgram {
 public:
  // The exit code: 0 after a normal end, 2 for a usage or setup error, 1 when the window
  // cannot open.
  static int run(const ProgramOptions& options, const std::string& programPath);
};
