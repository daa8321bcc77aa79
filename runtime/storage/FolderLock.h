#pragma once

#include <string>

namespace rt {

// One process at a time owns a folder: an exclusive lock (flock) on the file kFileName in it,
// taken once without waiting and let go when this object ends, or with the process however it
// ends. The folder and the lock file are made when missing; nothing else in the folder is
// touched.
class FolderLock {
 public:
  static constexpr const char* kFileName = "book.lock";

  enum class State {
    Held,    // this process owns the folder
    InUse,   // another process holds the lock
    Failed,  // no lock file could be made or locked (a folder that cannot be written)
  };

  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return _state; }
  // The lock file's path.
  const std::string& file() const { return _file; }
  // Why the lock is not held (Failed).
  const std::string& reason() const { return _reason; }

 private:
  int _fd = -1;
  State _state = State::Failed;
  std::string _file;
  std::string _reason;
};

}  // namespace rt
