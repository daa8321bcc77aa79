#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A scripted run: one command per line, "at FRAME COMMAND ARGS". Blank lines and lines
// starting with '#' are skipped. A command at FRAME runs once FRAME frames have run, in file
// order with the others of that frame. A file name is the rest of its line, spaces and all.
// load() takes a byte-order mark off (readTextFile). The commands take a small multiple of the
// text's size, so that a script inside kMaxBytes is read in bounded memory.
class HeadlessScript {
 public:
  // About nine hours of the book at 30 frames a second.
  static constexpr long kMaxFrame = 1000000;
  // A million taps fit.
  static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

  enum class Kind : std::uint8_t { Press, Release, Tap, Move, Key, Screenshot, Dump, Quit };
  // Small, since a script may hold millions: a file name lives in the script (file()).
  struct Command {
    double x = 0, y = 0;  // screen pixels
    std::int32_t frame = 0;
    union {
      std::uint32_t keyCode = 0;  // Key
      std::uint32_t fileIndex;    // Screenshot, Dump: see file()
    };
    std::uint32_t order = 0;  // place in the file, for commands of the same frame
    std::uint16_t charCode = 0;
    Kind kind = Kind::Quit;
  };

  // Null with "line N: reason" in `error` for the first malformed line.
  static std::optional<HeadlessScript> parse(const std::string& text, std::string* error);
  static std::optional<HeadlessScript> load(const std::string& path, std::string* error);

  // Key codes of the names a script may use; 0 for an unknown name.
  static std::uint32_t keyCodeOf(const std::string& name, std::uint32_t* charCode);

  const std::vector<Command>& commands() const { return _commands; }
  // The file name of a screenshot or dump command.
  const std::string& file(const Command& c) const { return _files[c.fileIndex]; }
  // The commands due at exactly this frame, in file order (a tap's release is its own
  // command, one frame later); found by frame, not by a scan of the script.
  std::span<const Command> dueAt(long frame) const;
  long lastFrame() const;

 private:
  struct ByFrame;
  std::vector<Command> _commands;  // by frame, in file order within a frame
  std::vector<std::string> _files;
};
