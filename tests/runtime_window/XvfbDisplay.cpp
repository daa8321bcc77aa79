/*
 * Starts a private X server, drives it with xdotool and reads single pixels back from screen
 * dumps. The constructor stores the server's process id and display name and exports DISPLAY,
 * which the tools started later inherit through the environment. Both tools run to completion
 * before their caller goes on, while the server lives until the destructor ends it.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

extern char** environ;

namespace {
bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    const std::string candidate = p.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Returns the child's pid without waiting, or -1 when it cannot be started. The argument pointers
// borrow from argv, which outlives the call.
int spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), environ) != 0) return -1;
  return pid;
}
}  // namespace

namespace {
int run(const std::vector<std::string>& argv) {
  const int pid = spawn(argv, nullptr);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status, so it gives -1, as a failed start does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

bool XvfbDisplay::installed() { return onPath("Xvfb") && onPath("xdotool") && onPath("xwd"); }

XvfbDisplay::XvfbDisplay(int width, int height) {
  if (!installed()) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  // Xvfb picks a free display itself and writes its number to the descriptor it is given.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The write end must become descriptor 3 because -displayfd names that number.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  _pid = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy of the write end closed, a server that dies early gives end of file on
  // the read below instead of a wait for the timeout.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The 10 seconds apply to each byte, not to the whole number.
  while (_pid > 0 && poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) return;
  _display = ":" + number;
  setenv("DISPLAY", _display.c_str(), 1);
}

XvfbDisplay::~XvfbDisplay() {
  if (_pid > 0) {
    kill(_pid, SIGTERM);
    int status = 0;
    // Waiting reaps the child, so no zombie is left behind.
    waitpid(_pid, &status, 0);
  }
}

int XvfbDisplay::xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv);
}

long XvfbDisplay::screenPixel(int x, int y) const {
  const std::string file = "/tmp/book-xwd-" + std::to_string(getpid()) + ".xwd";
  if (run({"xwd", "-root", "-silent", "-out", file}) != 0) return -1;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  unlink(file.c_str());
  // The header is 25 big-endian 32-bit fields, then the colour map (12 bytes an entry).
  auto field = [&](int i) -> uint32_t {
    const size_t o = size_t(i) * 4;
    // A field past the end reads as 0, so an empty dump has width 0 and fails the bounds check
    // below.
    if (o + 4 > d.size()) return 0;
    return uint32_t(d[o]) << 24 | uint32_t(d[o + 1]) << 16 | uint32_t(d[o + 2]) << 8 | d[o + 3];
  };
  const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                 bitsPerPixel = field(11), bytesPerLine = field(12), ncolors = field(19);
  if (x < 0 || y < 0 || uint32_t(x) >= width || uint32_t(y) >= height) return -1;
  // Pixels of 24 bits may come packed in 3 bytes, on lines padded beyond that.
  const uint32_t bytes = bitsPerPixel / 8;
  if (bytes != 3 && bytes != 4) return -1;
  // With a 104-byte header, 256 colours, 5120 bytes a line and 4 bytes a pixel, point (10, 2) is
  // at 104 + 3072 + 10240 + 40 = 13456.
  const size_t o = headerSize + size_t(ncolors) * 12 + size_t(y) * bytesPerLine + size_t(x) * bytes;
  if (o + bytes > d.size()) return -1;
  uint32_t v = 0;
  for (uint32_t i = 0; i < bytes; ++i) {
    // byte order 0: least significant byte first
    v |= uint32_t(d[o + i]) << (8 * (byteOrder == 0 ? i : bytes - 1 - i));
  }
  // Drops the fourth byte of a 32-bit pixel, which also keeps a colour from being mistaken for -1.
  return long(v & 0xffffff);
}
