#pragma once

// The program search path of this process, set for a test's scope: a machine where only the
// programs of one folder exist.

#include <stdlib.h>

#include <optional>
#include <string>

namespace test_support {

class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) {
    if (const char* old = getenv("PATH")) _old = old;
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() {
    if (_old) {
      setenv("PATH", _old->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::optional<std::string> _old;
};

}  // namespace test_support
