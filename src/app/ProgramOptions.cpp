/*
 * Reads the command line from left to right into one options value, or gives the reason for the
 * first argument it cannot accept. Switches set a flag, while the other options take the next
 * argument as their value, which is checked before it is stored. An option given twice keeps its
 * last value. The help text is written by hand and not derived from the parser, so a new option
 * has to be added in both places.
 */
#include "app/ProgramOptions.h"

#include <charconv>
#include <limits>

namespace {

// The target type sets the range: a value that does not fit it is refused, not wrapped, and an
// unsigned target refuses a minus sign. Text left over after the number is refused too.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<ProgramOptions> ProgramOptions::parse(const std::vector<std::string>& args,
                                                    std::string* error) {
  ProgramOptions o;
  auto fail = [&](std::string why) -> std::optional<ProgramOptions> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's index, so the value is not read again as an option. It takes the next
    // argument whatever it looks like, even one that starts with dashes. The reference a still
    // names the option afterwards, which the messages below rely on.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Does not end the parse: a bad argument after it still makes the whole call fail.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--app-dir" || a == "--storage" || a == "--language" || a == "--manufacturer" ||
               a == "--os" || a == "--screen" || a == "--settings" || a == "--frames" ||
               a == "--script" || a == "--seed") {
      if (!value(v)) return fail(a + " needs a value");
      // An empty name would quietly mean the default (the user's own storage folder).
      if (v.empty() && (a == "--app-dir" || a == "--storage")) {
        return fail(a + " needs a folder, not an empty name");
      }
      if (v.empty() && (a == "--settings" || a == "--script")) {
        return fail(a + " needs a file, not an empty name");
      }
      if (a == "--app-dir") {
        o.appDir = v;
      } else if (a == "--storage") {
        o.storage = v;
      } else if (a == "--language") {
        o.language = v;
      } else if (a == "--manufacturer") {
        o.manufacturer = v;
      } else if (a == "--os") {
        o.os = v;
      } else if (a == "--settings") {
        o.settings = v;
      } else if (a == "--script") {
        o.script = v;
      } else if (a == "--screen") {
        const auto x = v.find('x');
        int w = 0, h = 0;
        // Splits at the first "x": "1024x768" gives 1024 and 768, while "1024x768x2" fails because
        // "768x2" is not wholly a number. The test for a missing "x" must come first, as the
        // positions after it depend on it. Both limits are inclusive.
        if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
            !parseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
          return fail("--screen takes WIDTHxHEIGHT in pixels (16 to 16384), not \"" + v + "\"");
        }
        o.screenWidth = w;
        o.screenHeight = h;
      } else if (a == "--frames") {
        long n = 0;
        // Zero is accepted as a count; a negative number parses, since the type is signed, and is
        // refused by the second test.
        if (!parseNumber(v, n) || n < 0) return fail("--frames takes a count, not \"" + v + "\"");
        o.frames = n;
      } else if (a == "--seed") {
        // Takes the full unsigned 64-bit range, so "-1" is an error and not a huge seed.
        std::uint64_t n = 0;
        if (!parseNumber(v, n)) return fail("--seed takes a number, not \"" + v + "\"");
        o.seed = n;
      }
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  // Each option has been checked by itself only; combinations, such as a script without the
  // headless switch, pass through to the caller.
  return o;
}

// The program name is the only variable part; the rest is one literal joined from adjacent pieces,
// so each line needs its own line break.
std::string ProgramOptions::usage(const std::string& program) {
  return "Usage: " + program +
         " [OPTIONS]\n"
         "Runs the picture book in a window, or headless.\n"
         "\n"
         "  --app-dir DIR       application folder with the built assets\n"
         "                      (default: the build's app/ folder beside the program)\n"
         "  --storage DIR       private storage folder: local stores, unpacked sounds\n"
         "                      (default: $XDG_DATA_HOME/zorp-and-nibbet)\n"
         "  --language CODE     device language (pl, en, es, ru, zh-CN, ...)\n"
         "  --manufacturer TEXT device manufacturer string\n"
         "  --os TEXT           device system string\n"
         "  --screen WxH        screen size in pixels that the geometry sees\n"
         "  --settings FILE     deployment settings (storage name, store ids and addresses,\n"
         "                      social addresses, expansion public key and salt)\n"
         "  --headless          no window and no audio device; frames run on a virtual clock\n"
         "  --frames N          stop after N frames\n"
         "  --script FILE       scripted input, one command per line:\n"
         "                        at FRAME press X Y | release X Y | tap X Y | move X Y\n"
         "                        at FRAME key NAME  (LEFT, RIGHT, UP, DOWN, SPACE, ENTER,\n"
         "                                            ESCAPE, BACK or one character)\n"
         "                        at FRAME screenshot FILE.png | dump FILE.json | quit\n"
         "                      a command at FRAME runs once FRAME frames have run;\n"
         "                      coordinates are screen pixels\n"
         "  --trace             to standard error: FRAME event TYPE, FRAME state CODE,\n"
         "                      FRAME page INDEX\n"
         "  --seed N            seed of the random source (default: 1 headless, else\n"
         "                      the clock)\n"
         "  --help              this text\n";
}
