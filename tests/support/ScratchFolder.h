#pragma once

// Folders of the running test's own under the build's test-scratch: empty when asked for, and
// removed when the test ends without a failure. The built book unpacks tens of megabytes into
// each storage folder and a run starts it hundreds of times, so a passed test leaves nothing
// behind; a failed test's files stay for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace test_support {

namespace detail {

// Removes the folders handed out during a test once the test has ended (its fixture, and with
// it the book that used them, is gone by then).
class ScratchCleaner : public ::testing::EmptyTestEventListener {
 public:
  static ScratchCleaner& installed() {
    // The framework owns its listeners and deletes this one at exit.
    static ScratchCleaner* cleaner = [] {
      auto* made = new ScratchCleaner;
      ::testing::UnitTest::GetInstance()->listeners().Append(made);
      return made;
    }();
    return *cleaner;
  }

  void add(std::filesystem::path folder) { _folders.push_back(std::move(folder)); }

  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (!info.result()->Failed()) {
      for (const auto& folder : _folders) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
    }
    _folders.clear();
  }

 private:
  std::vector<std::filesystem::path> _folders;
};

}  // namespace detail

// test-scratch/RELATIVE, made empty, removed after the running test unless it failed.
inline std::filesystem::path scratchFolder(const std::filesystem::path& relative) {
  const auto folder = std::filesystem::path(BOOK_BINARY_DIR) / "test-scratch" / relative;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder);
  detail::ScratchCleaner::installed().add(folder);
  return folder;
}

// test-scratch/GROUP/NAME-OF-THE-RUNNING-TEST: one folder per test, since CTest runs the tests
// of one program side by side. A parameterised test's "Name/2" becomes "Name-2": no folder is
// shared by two tests, so none is left behind empty or removed under another test.
inline std::filesystem::path testScratch(const std::string& group) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return scratchFolder(std::filesystem::path(group) / name);
}

}  // namespace test_support
