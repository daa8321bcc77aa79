#include "runtime/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rt {

FolderLock::FolderLock(const std::string& folder)
    : _file((std::filesystem::path(folder) / kFileName).string()) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  _fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (_fd < 0) {
    _reason = std::strerror(errno);
    return;
  }
  if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
    _state = State::Held;
    return;
  }
  _state = errno == EWOULDBLOCK ? State::InUse : State::Failed;
  _reason = std::strerror(errno);
  ::close(_fd);
  _fd = -1;
}

FolderLock::~FolderLock() {
  // Closing lets go of the lock; the file stays, so that no one locks a file just unlinked.
  if (_fd >= 0) ::close(_fd);
}

}  // namespace rt
