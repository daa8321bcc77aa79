#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A scripted run: one command per line, "at FRAME COMMAND ARGS". Blank lines and lines
// starting with '#' are skipped. A command at FRAME runs once FRAME frames have run, in file
// order with the others of that frame. load() takes a byte-order mark off (readTextFile).
class HeadlessScript {
 public:
  // About nine hours of the book at 30 frames a second.
  static constexpr long kMaxFrame = 1000000;
  // A million taps fit.
  static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

  enum class Kind { Press, Release, Tap, Move, Key, Screenshot, Dump, Quit };
  struct Command {
    long frame = 0;
    Kind kind = Kind::Quit;
    double x = 0, y = 0;  // screen pixels
    std::uint32_t keyCode = 0;
    std::uint32_t charCode = 0;
    std::string file;
    int line = 0;
  };

  // Null with "line N: reason" in `error` for the first malformed line.
  static std::optional<HeadlessScript> parse(const std::string& text, std::string* error);
  static std::optional<HeadlessScript> load(const std::string& path, std::string* error);

  // Key codes of the names a script may use; 0 for an unknown name.
  static std::uint32_t keyCodeOf(const std::string& name, std::uint32_t* charCode);

  const std::vector<Command>& commands() const { return _commands; }
  // The commands due at exactly this frame, in file order (a tap's release is its own
  // command, one frame later); found by frame, not by a scan of the script.
  std::span<const Command> dueAt(long frame) const;
  long lastFrame() const;

 private:
  struct ByFrame;
  std::vector<Command> _commands;  // by frame, in file order within a frame
};
