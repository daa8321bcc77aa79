/*
 * Turns the text of a script into a list of commands sorted by frame, which the run then queries
 * frame by frame. Parsing reads line by line, splits each line into words, checks them against the
 * command's form and stops at the first bad line, so a caller never gets half a script. A tap is
 * stored as two commands, and file names are kept in a separate list that commands refer to by
 * index. The lookups by frame depend on the final sort.
 */
#include "app/HeadlessScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <string_view>

#include "runtime/events/KeyboardEvent.h"
#include "utils/TextFile.h"

namespace {

// The whole text must be the number: "12px" stops at "p" and is refused, and so are a leading plus
// sign or space. The decimal mark is a point in every locale.
bool number(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool frameNumber(const std::string& text, long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // A value too large for long fails through ec, before the range test. The upper limit also makes
  // the later cast to 32 bits lossless.
  return ec == std::errc() && ptr == end && out >= 0 && out <= HeadlessScript::kMaxFrame;
}

}  // namespace

// Orders commands, and commands against frame numbers, by frame.
struct HeadlessScript::ByFrame {
  bool operator()(const Command& a, const Command& b) const { return a.frame < b.frame; }
  // The binary search in dueAt() compares with the frame number on either side, so both mixed
  // forms are needed.
  bool operator()(const Command& a, long frame) const { return a.frame < frame; }
  bool operator()(long frame, const Command& b) const { return frame < b.frame; }
};

// Names match in any letter case. The character code is optional for the caller and is left
// untouched when the name is unknown.
std::uint32_t HeadlessScript::keyCodeOf(const std::string& name, std::uint32_t* charCode) {
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  struct Named {
    const char* name;
    std::uint32_t code;
    std::uint32_t ch;
  };
  static const Named named[] = {
      {"LEFT", rt::KeyboardEvent::LEFT, 0},      {"RIGHT", rt::KeyboardEvent::RIGHT, 0},
      {"UP", rt::KeyboardEvent::UP, 0},          {"DOWN", rt::KeyboardEvent::DOWN, 0},
      {"SPACE", rt::KeyboardEvent::SPACE, ' '},  {"ENTER", rt::KeyboardEvent::ENTER, '\r'},
      {"ESCAPE", rt::KeyboardEvent::ESCAPE, 27}, {"BACKSPACE", rt::KeyboardEvent::BACKSPACE, 8},
      {"BACK", rt::KeyboardEvent::BACK, 0}};
  for (const auto& n : named) {
    if (upper == n.name) {
      if (charCode) *charCode = n.ch;
      return n.code;
    }
  }
  // A single letter or digit gives the code of its upper-case form, but the character as typed:
  // "a" gives key code 65 and character code 97. The casts matter because isalnum is undefined for
  // negative char values.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    if (charCode) *charCode = static_cast<unsigned char>(name[0]);
    return static_cast<unsigned char>(upper[0]);
  }
  return 0;
}

std::optional<HeadlessScript> HeadlessScript::parse(const std::string& text, std::string* error) {
  HeadlessScript script;
  // At most one command a line and two for a tap: reserved once, so that the list never
  // holds two copies of itself while it grows.
  std::size_t bound = 1;
  // An upper bound, not a count: "tap" inside a comment or file name merely reserves one place
  // more. For "at 1 tap 5 5" followed by "at 9 quit" it is 1 + 1 + 1 = 3, exactly the press, the
  // release and the quit.
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) ++bound;
  for (std::size_t at = 0; (at = text.find("tap", at)) != std::string::npos; at += 3) ++bound;
  script._commands.reserve(bound);

  int lineNo = 0;
  // Captures the line counter by reference, so the message names the line being read at the time
  // of the call.
  auto fail = [&](const std::string& why) -> std::optional<HeadlessScript> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f'; };
  const std::string_view all(text);
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t eol = all.find('\n', pos);
    if (eol == std::string_view::npos) eol = all.size();
    std::string_view raw = all.substr(pos, eol - pos);
    // Steps past the line break. A last line without one ends the loop just the same, since pos
    // then lies beyond the text.
    pos = eol + 1;
    ++lineNo;
    // Accepts files with CRLF line ends; otherwise the carriage return would stick to the last
    // word.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // The first three words, and the rest of the line after the third (a file name).
    std::string_view w[6];
    std::size_t words = 0;
    std::string_view rest;
    std::size_t i = 0;
    while (true) {
      while (i < raw.size() && space(raw[i])) ++i;
      if (i >= raw.size()) break;
      // Three words are already counted here, so rest starts at the fourth word and runs to the
      // end of the line.
      if (words == 3 && rest.empty()) rest = raw.substr(i);
      std::size_t j = i;
      while (j < raw.size() && !space(raw[j])) ++j;
      // Words beyond the array are counted but not stored, so the exact count tests below still
      // notice surplus arguments.
      if (words < std::size(w)) w[words] = raw.substr(i, j - i);
      ++words;
      i = j;
    }
    if (words == 0 || w[0][0] == '#') continue;
    Command c;
    if (w[0] != "at" || words < 3) return fail("expected \"at FRAME COMMAND ...\"");
    long frame = 0;
    if (!frameNumber(std::string(w[1]), frame)) {
      return fail("\"" + std::string(w[1]) + "\" is not a frame number from 0 to " +
                  std::to_string(kMaxFrame));
    }
    c.frame = static_cast<std::int32_t>(frame);
    const std::string cmd(w[2]);
    auto point = [&]() {
      // Five words are "at", the frame, the command, X and Y; a sixth makes the line malformed.
      return words == 5 && number(std::string(w[3]), c.x) && number(std::string(w[4]), c.y);
    };
    if (cmd == "press" || cmd == "release" || cmd == "tap" || cmd == "move") {
      if (!point()) return fail(cmd + " takes X Y in screen pixels");
      c.kind = cmd == "press"     ? Kind::Press
               : cmd == "release" ? Kind::Release
               : cmd == "tap"     ? Kind::Tap
                                  : Kind::Move;
    } else if (cmd == "key") {
      if (words != 4) return fail("key takes one key name");
      c.kind = Kind::Key;
      std::uint32_t charCode = 0;
      c.keyCode = keyCodeOf(std::string(w[3]), &charCode);
      c.charCode = static_cast<std::uint16_t>(charCode);
      if (c.keyCode == 0) return fail("unknown key \"" + std::string(w[3]) + "\"");
    } else if (cmd == "screenshot" || cmd == "dump") {
      if (words < 4) return fail(cmd + " takes one file name");
      c.kind = cmd == "screenshot" ? Kind::Screenshot : Kind::Dump;
      // Spaces inside the name are part of it (a folder with a space); trailing ones are not.
      while (space(rest.back())) rest.remove_suffix(1);
      // Taken before the name is appended, so it is the index the name is about to get. It shares
      // storage with keyCode, so kind decides which of the two may be read.
      c.fileIndex = static_cast<std::uint32_t>(script._files.size());
      script._files.emplace_back(rest);
    } else if (cmd == "quit") {
      if (words != 3) return fail("quit takes nothing");
      c.kind = Kind::Quit;
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    if (c.kind == Kind::Tap) {
      Command press = c;
      press.kind = Kind::Press;
      Command release = c;
      release.kind = Kind::Release;
      // A tap at frame 10 presses at 10 and releases at 11. At the highest allowed frame the
      // release lies one past kMaxFrame, which still fits the field.
      release.frame = c.frame + 1;
      script._commands.push_back(press);
      script._commands.push_back(release);
    } else {
      script._commands.push_back(c);
    }
  }
  // File order within a frame; a tap's release joins the commands of the frame after it.
  // Sorted in place, by frame and then place in the file: no second copy of the list.
  for (std::size_t i = 0; i < script._commands.size(); ++i) {
    // Numbered after taps are split, because std::sort does not keep equal elements in order. With
    // a tap at 4 on the first line and a press at 5 on the second, the release (order 1) comes
    // before that press (order 2) in frame 5.
    script._commands[i].order = static_cast<std::uint32_t>(i);
  }
  std::sort(script._commands.begin(), script._commands.end(),
            [](const Command& a, const Command& b) {
              return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
            });
  return script;
}

std::optional<HeadlessScript> HeadlessScript::load(const std::string& path, std::string* error) {
  const std::optional<std::string> text = readTextFile(path, kMaxBytes, error);
  if (!text) return std::nullopt;
  return parse(*text, error);
}

std::span<const HeadlessScript::Command> HeadlessScript::dueAt(long frame) const {
  // Needs the list sorted by frame. The result is empty when nothing is due, and it points into
  // this script's own list, so it must not outlive the script.
  const auto [first, last] = std::equal_range(_commands.begin(), _commands.end(), frame, ByFrame{});
  return {first, last};
}

// The list is sorted, so the last command has the highest frame, a tap's release included. An
// empty script also gives 0.
long HeadlessScript::lastFrame() const { return _commands.empty() ? 0 : _commands.back().frame; }
