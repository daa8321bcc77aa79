#pragma once

// How the tests start the built book headless.

#include <filesystem>
#include <string>

#include "app/ProgramOptions.h"

namespace test_support {

// A headless run on the application folder, with its own storage folder, the shipped example
// settings and English.
inline ProgramOptions headlessBook(const std::filesystem::path& appDir,
                                   const std::filesystem::path& storage) {
  ProgramOptions options;
  options.headless = true;
  options.appDir = appDir.string();
  options.storage = storage.string();
  options.settings = (std::filesystem::path(BOOK_SOURCE_DIR) / "content/settings.example").string();
  options.language = "en";
  return options;
}

// The book program the tests start.
inline std::string bookProgram() { return std::string(BOOK_BINARY_DIR) + "/zorp-and-nibbet"; }

}  // namespace test_support
