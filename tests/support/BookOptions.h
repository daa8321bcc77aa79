#pragma once

// How the tests start the built book headless.

#include <filesystem>
#include <string>

#include "app/BookProgram.h"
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

// The application folder the build makes.
inline std::filesystem::path builtApp() { return std::filesystem::path(BOOK_BINARY_DIR) / "app"; }

// Sets the built book up headless on a screen of width x height, with its storage in a fresh
// scratch folder: the status BookProgram::setUp gives (0 when set up).
inline int setUpBuiltBook(const std::filesystem::path& scratch, int width, int height) {
  std::filesystem::remove_all(scratch);
  ProgramOptions options = headlessBook(builtApp(), scratch / "storage");
  options.screenWidth = width;
  options.screenHeight = height;
  return BookProgram::setUp(options, bookProgram());
}

}  // namespace test_support
