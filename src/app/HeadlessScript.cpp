/*
 * Turns the text of a script into a list of commands sorted by frame and hands out those due at a
 * given frame. parse() reads line by line and stops at the first mistake with its line number;
 * load() only adds the reading of the file. The sorting at the end of parse() is what dueAt() and
 * lastFrame() rely on, so commands must not be added after it without sorting again.
 */
#include "app/HeadlessScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "runtime/events/KeyboardEvent.h"
#include "utils/TextFile.h"

namespace {

// The whole word has to be a number: 12.5 passes, while 12px or +5 is refused. The result does not
// depend on the locale.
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
  return ec == std::errc() && ptr == end && out >= 0 && out <= HeadlessScript::kMaxFrame;
}

}  // namespace

// Orders commands, and commands against frame numbers, by frame.
struct HeadlessScript::ByFrame {
  // Sorting compares two commands, while the search in dueAt() compares a command with a plain
  // frame number in both directions, hence three overloads.
  bool operator()(const Command& a, const Command& b) const { return a.frame < b.frame; }
  bool operator()(const Command& a, long frame) const { return a.frame < frame; }
  bool operator()(long frame, const Command& b) const { return frame < b.frame; }
};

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
  // Names match in any letter case, because the upper-case copy is compared.
  for (const auto& n : named) {
    if (upper == n.name) {
      if (charCode) *charCode = n.ch;
      return n.code;
    }
  }
  // A single letter gives the upper-case key code but keeps the typed character: a gives key code
  // 65 with character 97, A gives 65 for both. Anything else returns 0, which parse() treats as an
  // unknown key, and leaves charCode untouched.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    if (charCode) *charCode = static_cast<unsigned char>(name[0]);
    return static_cast<unsigned char>(upper[0]);
  }
  return 0;
}

std::optional<HeadlessScript> HeadlessScript::parse(const std::string& text, std::string* error) {
  HeadlessScript script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Captures the line number by reference, so the message names the line being read at the moment
  // of failure.
  auto fail = [&](const std::string& why) -> std::optional<HeadlessScript> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // Lets scripts with Windows line ends through.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // Only a line whose first word starts with # is a comment; a # further along counts as an
    // ordinary word and makes most commands fail on their word count.
    if (w.empty() || w[0][0] == '#') continue;
    Command c;
    c.line = lineNo;
    if (w[0] != "at" || w.size() < 3) return fail("expected \"at FRAME COMMAND ...\"");
    if (!frameNumber(w[1], c.frame)) {
      return fail("\"" + w[1] + "\" is not a frame number from 0 to " + std::to_string(kMaxFrame));
    }
    const std::string& cmd = w[2];
    // Five words are needed, as in "at 10 press 200 150", and both coordinates must parse.
    auto point = [&]() { return w.size() == 5 && number(w[3], c.x) && number(w[4], c.y); };
    if (cmd == "press" || cmd == "release" || cmd == "tap" || cmd == "move") {
      if (!point()) return fail(cmd + " takes X Y in screen pixels");
      c.kind = cmd == "press"     ? Kind::Press
               : cmd == "release" ? Kind::Release
               : cmd == "tap"     ? Kind::Tap
                                  : Kind::Move;
    } else if (cmd == "key") {
      if (w.size() != 4) return fail("key takes one key name");
      c.kind = Kind::Key;
      c.keyCode = keyCodeOf(w[3], &c.charCode);
      if (c.keyCode == 0) return fail("unknown key \"" + w[3] + "\"");
    } else if (cmd == "screenshot" || cmd == "dump") {
      if (w.size() != 4) return fail(cmd + " takes one file name");
      c.kind = cmd == "screenshot" ? Kind::Screenshot : Kind::Dump;
      // Words are split at white space, so a file name cannot contain blanks.
      c.file = w[3];
    } else if (cmd == "quit") {
      if (w.size() != 3) return fail("quit takes nothing");
      c.kind = Kind::Quit;
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    // "at 10 tap 200 150" becomes a press at frame 10 and a release at frame 11 at the same point.
    // A tap at the highest frame allowed puts its release one frame beyond it.
    if (c.kind == Kind::Tap) {
      Command press = c;
      press.kind = Kind::Press;
      Command release = c;
      release.kind = Kind::Release;
      release.frame = c.frame + 1;
      script._commands.push_back(press);
      script._commands.push_back(release);
    } else {
      script._commands.push_back(c);
    }
  }
  // File order within a frame; a tap's release joins the commands of the frame after it.
  std::stable_sort(script._commands.begin(), script._commands.end(), ByFrame{});
  return script;
}

std::optional<HeadlessScript> HeadlessScript::load(const std::string& path, std::string* error) {
  const std::optional<std::string> text = readTextFile(path, kMaxBytes, error);
  if (!text) return std::nullopt;
  return parse(*text, error);
}

std::span<const HeadlessScript::Command> HeadlessScript::dueAt(long frame) const {
  // A binary search that gives an empty span when nothing is due. The span points into this
  // script's list, so it is valid only while the script exists unchanged.
  const auto [first, last] = std::equal_range(_commands.begin(), _commands.end(), frame, ByFrame{});
  return {first, last};
}

// The last element has the highest frame because of the sorting, and a closing tap counts with its
// release.
long HeadlessScript::lastFrame() const { return _commands.empty() ? 0 : _commands.back().frame; }
