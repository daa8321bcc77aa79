#pragma once

// Another process that holds a store's database file locked, as a second program on the same
// file would: a Python child opens it with SQLite and starts a transaction of the given kind
// ("EXCLUSIVE": nobody reads or writes; "IMMEDIATE": nobody writes). It holds the lock until
// release() or the end of this object, or by itself for holdMs when that is given.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace test_support {

class StoreHolder {
 public:
  StoreHolder(const std::string& file, const char* kind = "EXCLUSIVE", int holdMs = 0) {
    _marker = file + ".held-" + std::to_string(::getpid());
    std::filesystem::remove(_marker);
    const std::string wait =
        holdMs > 0 ? "time.sleep(" + std::to_string(holdMs / 1000.0) + ")" : "sys.stdin.read()";
    const std::string py =
        "import sqlite3,sys,time; c=sqlite3.connect(sys.argv[1], "
        "isolation_level=None); c.execute('BEGIN " +
        std::string(kind) + "'); open(sys.argv[2], 'w').close(); " + wait +
        "; c.execute('ROLLBACK')";
    const std::string command = "python3 -c \"" + py + "\" '" + file + "' '" + _marker + "'";
    _child = ::popen(command.c_str(), "w");
    EXPECT_NE(_child, nullptr);
    // Waits for the lock to be taken (the child makes the marker once it holds it).
    for (int i = 0; i < 10000 && !std::filesystem::exists(_marker); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(std::filesystem::exists(_marker)) << "the lock was not taken";
  }
  ~StoreHolder() { release(); }
  StoreHolder(const StoreHolder&) = delete;
  StoreHolder& operator=(const StoreHolder&) = delete;

  // Ends the child (at once, or when its own hold ends); the lock is gone on return.
  void release() {
    if (!_child) return;
    ::pclose(_child);
    _child = nullptr;
    std::error_code ec;
    std::filesystem::remove(_marker, ec);
  }

 private:
  std::FILE* _child = nullptr;
  std::string _marker;
};

}  // namespace test_support
