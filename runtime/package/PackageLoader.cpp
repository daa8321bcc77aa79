/*
 * Turns the bytes of a scenes package, a zip container, into a checked PackageDefinition, or
 * throws PackageError with the location of the first fault found. loadFile reads the file into
 * memory and hands it to loadBytes, which takes the symbol table entry, parses it, and then fills
 * in the bytes of the bitmaps that the table lists. parseSymbolTable runs the table half alone, so
 * its bitmaps carry names and sizes but no bytes. Inside the table, the read functions walk the
 * JSON with a Reader that carries the location, and the references between symbols are checked
 * last, once the whole list exists. Size limits are tested ahead of the work they bound wherever
 * the size is known beforehand.
 */
#include "runtime/package/PackageLoader.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "runtime/formats/ImageHeader.h"

namespace rt {
namespace {

// The sound group of a "sound" or "halt" step that names none.
constexpr const char* kDefaultSoundGroup = "default";

using nlohmann::json;

// Joins location and fault into one message, for example: scenes package: symbol "Hero", child 2:
// missing field "depth". With an empty location the fault follows the prefix directly. It never
// returns, and callers rely on that: they use pointers and values right after a failed check
// without an else.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw PackageError("scenes package: " + (where.empty() ? what : where + ": " + what));
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Reads one JSON value by the fixed schema, with the location used in every error.
class Reader {
 public:
  explicit Reader(std::string where) : _where(std::move(where)) {}

  const std::string& where() const { return _where; }
  // Gives a new Reader with a longer location and leaves this one unchanged, so a loop can derive
  // one Reader per entry from the same parent.
  Reader at(const std::string& more) const {
    return Reader(_where.empty() ? more : _where + ", " + more);
  }
  [[noreturn]] void fail(const std::string& what) const { rt::fail(_where, what); }

  const json& object(const json& v) const {
    if (!v.is_object()) fail("expected an object");
    return v;
  }
  // The schema is closed: a misspelt optional field is reported here instead of silently leaving
  // its default in place. A new field must therefore be added to the list at the call as well as
  // read.
  void onlyKeys(const json& obj, std::initializer_list<std::string_view> keys) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
        fail("unknown field " + inQuotes(it.key()));
      }
    }
  }
  // The pointer leads into the parsed document, so it is valid only while that document lives.
  // Null means the field is absent; a field that is present with a JSON null is found, and then
  // fails the type check of whoever reads it.
  const json* find(const json& obj, const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  const json& need(const json& obj, const char* key) const {
    const json* v = find(obj, key);
    if (!v) fail(std::string("missing field ") + inQuotes(key));
    return *v;
  }
  // Only the upper bound is checked here. An empty list passes, and the callers that need an entry
  // test for that themselves.
  const json& array(const json& v, const char* what) const {
    if (!v.is_array()) fail(std::string(what) + " must be a list");
    if (v.size() > PackageLoader::kMaxItems) fail(std::string(what) + " has too many entries");
    return v;
  }
  std::string string(const json& v, const char* what) const {
    if (!v.is_string()) fail(std::string(what) + " must be a text");
    const auto& s = v.get_ref<const std::string&>();
    return s;
  }
  // Stricter than string(): for names, which serve as keys and appear in error messages. The
  // length limit counts bytes, not characters.
  std::string name(const json& v, const char* what) const {
    std::string s = string(v, what);
    if (s.empty()) fail(std::string(what) + " is empty");
    if (s.size() > PackageLoader::kMaxNameBytes) fail(std::string(what) + " is too long");
    // The bytes are taken as unsigned because the bytes of a UTF-8 letter are 0x80 and above; as a
    // signed char they would be negative and count as control characters.
    for (unsigned char c : s) {
      if (c < 0x20 || c == 0x7f) fail(std::string(what) + " holds a control character");
    }
    return s;
  }
  // Accepts a whole number however the JSON writes it: 3 and 3.0 both give 3, while 3.5 is
  // refused. The upper bound must not be negative, since it is converted to unsigned for the
  // comparison below.
  long long integer(const json& v, const char* what, long long lo, long long hi) const {
    long long n = 0;
    if (v.is_number_integer()) {
      if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        // Compared while still unsigned: a value above the signed range would otherwise turn
        // negative in the cast and be judged as a different number.
        if (u > static_cast<unsigned long long>(hi)) fail(rangeText(what, lo, hi));
        n = static_cast<long long>(u);
      } else {
        n = v.get<long long>();
      }
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      // The range is tested on the double before the cast, because converting a double that does
      // not fit the integer type is undefined behaviour.
      if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) ||
          d > static_cast<double>(hi)) {
        fail(rangeText(what, lo, hi));
      }
      n = static_cast<long long>(d);
    } else {
      fail(std::string(what) + " must be a whole number");
    }
    if (n < lo || n > hi) fail(rangeText(what, lo, hi));
    return n;
  }
  double number(const json& v, const char* what, double lo, double hi) const {
    if (!v.is_number()) fail(std::string(what) + " must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
      fail(std::string(what) + " must lie between " + fmt(lo) + " and " + fmt(hi));
    }
    return d;
  }
  bool boolean(const json& v, const char* what) const {
    if (!v.is_boolean()) fail(std::string(what) + " must be true or false");
    return v.get<bool>();
  }
  // Builds the colour four bits per hex digit. "#80FF0000" gives 0x80FF0000; the short form
  // "#FF8000" gives 0x00FF8000 first and becomes 0xFFFF8000 when the opaque alpha is added.
  Argb color(const json& v, const char* what) const {
    std::string s = string(v, what);
    auto bad = [&]() {
      fail(std::string(what) + " must be #RRGGBB or #AARRGGBB, not " + inQuotes(s));
    };
    // The length is tested first, so reading the first character cannot go past an empty text.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') bad();
    Argb c = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      char ch = s[i];
      int d = (ch >= '0' && ch <= '9')   ? ch - '0'
              : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
              : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                         : -1;
      if (d < 0) bad();
      c = (c << 4) | static_cast<Argb>(d);
    }
    if (s.size() == 7) c |= 0xFF000000u;
    return c;
  }

 private:
  // Uses %g so that a limit reads as "1000" and not as "1000.000000", which is what std::to_string
  // would give.
  static std::string fmt(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
  }
  static std::string rangeText(const char* what, long long lo, long long hi) {
    return std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
           std::to_string(hi);
  }
  std::string _where;
};

// "M x y L x y Q cx cy x y C c1x c1y c2x c2y x y Z", absolute coordinates.
// At most `most` commands: a shape's parts share PackageLoader::kMaxShapeSegments.
std::vector<PathCommand> parsePath(const Reader& r, const std::string& text, std::size_t most) {
  // One cursor, i, is shared by the loop and both lambdas. The loop takes a command letter, then
  // reads as many numbers as that letter needs. A letter is required for each command: in "M 0 0
  // 10 10" the second pair is not an implied line but fails as unknown command '1' at offset 6.
  std::vector<PathCommand> out;
  size_t i = 0;
  auto skip = [&]() {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t' ||
                               text[i] == '\n' || text[i] == '\r')) {
      ++i;
    }
  };
  auto readNumber = [&]() -> double {
    // Separators are skipped before the start is noted, so an error offset points at the number
    // itself. A sign also begins a new number, so "M10-5" reads as 10 and -5.
    skip();
    size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
      digits = digits || text[i] != '.';
      ++i;
    }
    // An exponent counts only after at least one digit, so a lone "e" is not taken for a number.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E') && digits) {
      ++i;
      if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    // A sign or a dot without a digit ends here, as does a path that stops in the middle of a
    // command, such as "L 5".
    if (!digits) r.fail("path: a number was expected at offset " + std::to_string(start));
    double d = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    if (!std::isfinite(d) || std::fabs(d) > PackageLoader::kMaxCoordinate) {
      r.fail("path: coordinate out of range at offset " + std::to_string(start));
    }
    return d;
  };
  bool open = false;
  while (true) {
    skip();
    if (i >= text.size()) break;
    char c = text[i++];
    PathCommand cmd;
    int n = 0;
    switch (c) {
      case 'M':
        cmd.kind = PathCommand::Kind::MoveTo;
        n = 2;
        break;
      case 'L':
        cmd.kind = PathCommand::Kind::LineTo;
        n = 2;
        break;
      case 'Q':
        cmd.kind = PathCommand::Kind::QuadTo;
        n = 4;
        break;
      case 'C':
        cmd.kind = PathCommand::Kind::CubicTo;
        n = 6;
        break;
      case 'Z':
        cmd.kind = PathCommand::Kind::Close;
        break;
      default:
        r.fail(std::string("path: unknown command '") + c + "' at offset " + std::to_string(i - 1));
    }
    // Since nothing but a MoveTo passes while open is false, the first command of a path is an M.
    if (cmd.kind != PathCommand::Kind::MoveTo && !open) {
      r.fail("path: drawing before the first M at offset " + std::to_string(i - 1));
    }
    // Once set by the first M, open stays true. A Z does not clear it, so "M 0 0 L 9 0 Z L 5 5" is
    // accepted and drawing may go on after a close.
    open = cmd.kind != PathCommand::Kind::Close || open;
    for (int k = 0; k < n; ++k) cmd.v[k] = readNumber();
    // Tested before the command is stored, so the result never exceeds the given share. The
    // message names the limit of the whole shape, because the share is only what earlier parts
    // have left of it.
    if (out.size() >= most) {
      r.fail("the shape has more than " + std::to_string(PackageLoader::kMaxShapeSegments) +
             " path segments");
    }
    out.push_back(cmd);
  }
  if (out.empty()) r.fail("path is empty");
  return out;
}

ShapeDefinition readShape(const Reader& r, const json& v) {
  r.object(v);
  r.onlyKeys(v, {"parts"});
  ShapeDefinition shape;
  const json& parts = r.array(r.need(v, "parts"), "parts");
  if (parts.empty()) r.fail("a shape needs at least one part");
  std::size_t segments = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    Reader pr = r.at("part " + std::to_string(i + 1));
    const json& p = pr.object(parts[i]);
    pr.onlyKeys(p, {"path", "fill", "stroke", "width"});
    ShapePart part;
    // Each part gets what is left of the shape's allowance: after a first part of 10 commands, the
    // second may use the limit less 10. The subtraction cannot wrap, because parsePath returns no
    // more than it was allowed.
    part.commands = parsePath(pr, pr.string(pr.need(p, "path"), "path"),
                              PackageLoader::kMaxShapeSegments - segments);
    segments += part.commands.size();
    if (auto* f = pr.find(p, "fill")) part.fill = pr.color(*f, "fill");
    if (auto* s = pr.find(p, "stroke")) part.stroke = pr.color(*s, "stroke");
    if (auto* w = pr.find(p, "width")) part.strokeWidth = pr.number(*w, "width", 0, 1000);
    // A part with neither would draw nothing. A width without a stroke is accepted and kept.
    if (!part.fill && !part.stroke) pr.fail("a part needs a fill or a stroke");
    shape.parts.push_back(std::move(part));
  }
  return shape;
}

// The locale codes a text may use. Any other code in a table is an error rather than ignored, so a
// new language has to be added here before packages can carry it.
const std::set<std::string>& knownLocales() {
  static const std::set<std::string> locales = {"pl", "en", "es", "ru", "ch"};
  return locales;
}

// An empty text is accepted for a locale; only the code and the length are checked. Size, colour,
// width, alignment and weight keep the defaults of TextDefinition when the table leaves them out.
TextDefinition readText(const Reader& r, const json& v) {
  r.object(v);
  r.onlyKeys(v, {"lang", "size", "color", "width", "align", "bold"});
  TextDefinition t;
  const json& lang = r.object(r.need(v, "lang"));
  for (auto it = lang.begin(); it != lang.end(); ++it) {
    if (!knownLocales().count(it.key())) r.fail("unknown locale " + inQuotes(it.key()));
    std::string text = r.string(*it, "text");
    // Characters, not bytes: each starts with a byte that does not continue another.
    const auto characters = std::count_if(text.begin(), text.end(), [](char ch) {
      // UTF-8 continuation bytes have the bit pattern 10xxxxxx, so the mask leaves 0x80 for them.
      // The two bytes C4 84 therefore count as one character.
      return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    });
    if (static_cast<std::size_t>(characters) > PackageLoader::kMaxTextCharacters) {
      r.fail("the text " + inQuotes(it.key()) + " has more than " +
             std::to_string(PackageLoader::kMaxTextCharacters) + " characters");
    }
    t.byLocale[it.key()] = std::move(text);
  }
  // Required because a locale without its own text falls back to the Polish one; without it that
  // fallback would have nothing to show.
  if (!t.byLocale.count("pl")) r.fail("a text needs its Polish version (\"pl\")");
  if (auto* s = r.find(v, "size")) t.size = r.number(*s, "size", 1, 1000);
  if (auto* c = r.find(v, "color")) t.color = r.color(*c, "color");
  if (auto* w = r.find(v, "width"))
    t.width = r.number(*w, "width", 0, PackageLoader::kMaxCoordinate);
  if (auto* a = r.find(v, "align")) {
    std::string s = r.string(*a, "align");
    if (s == "left")
      t.align = TextDefinition::Align::Left;
    else if (s == "center")
      t.align = TextDefinition::Align::Center;
    else if (s == "right")
      t.align = TextDefinition::Align::Right;
    else
      r.fail("align must be left, center or right, not " + inQuotes(s));
  }
  if (auto* b = r.find(v, "bold")) t.bold = r.boolean(*b, "bold");
  return t;
}

// Reads the keys of one child, which may lie only within its frames, first to last inclusive. The
// result is never empty, starts at first and has strictly increasing frames, as KeyDefinition's
// users may rely on.
std::vector<KeyDefinition> readKeys(const Reader& r, const json& v, int first, int last) {
  const json& keys = r.array(v, "keys");
  if (keys.empty()) r.fail("a child needs at least one key");
  std::vector<KeyDefinition> out;
  KeyDefinition prev;
  constexpr double C = PackageLoader::kMaxCoordinate;
  for (size_t i = 0; i < keys.size(); ++i) {
    Reader kr = r.at("key " + std::to_string(i + 1));
    const json& k = kr.object(keys[i]);
    kr.onlyKeys(k, {"frame", "x", "y", "sx", "sy", "rot", "alpha", "tween", "ease"});
    // With a key at frame 1 that sets x to 10 and one at frame 5 that sets only y to 20, the
    // second key ends up at x 10, y 20. The first key starts from the defaults: position 0, scale
    // 1, alpha 1.
    KeyDefinition kf = prev;  // unset fields hold the previous key's values
    // Tween and ease describe the stretch that begins at this key, so they are not carried over
    // from the previous one and must be given again.
    kf.tween = false;
    kf.ease = 0;
    kf.frame =
        static_cast<int>(kr.integer(kr.need(k, "frame"), "frame", 1, PackageLoader::kMaxFrames));
    // The wide limit above makes the value fit an int; this narrower test can then name the
    // child's own span in its message.
    if (kf.frame < first || kf.frame > last) {
      kr.fail("frame " + std::to_string(kf.frame) + " lies outside the child's frames " +
              std::to_string(first) + "-" + std::to_string(last));
    }
    if (i == 0 && kf.frame != first) {
      kr.fail("the first key must be at the child's first frame " + std::to_string(first));
    }
    // Equal frames are refused too: two keys on one frame would leave a stretch of zero length
    // between them.
    if (i > 0 && kf.frame <= prev.frame) kr.fail("key frames must increase");
    if (auto* x = kr.find(k, "x")) kf.x = kr.number(*x, "x", -C, C);
    if (auto* y = kr.find(k, "y")) kf.y = kr.number(*y, "y", -C, C);
    if (auto* sx = kr.find(k, "sx")) kf.scaleX = kr.number(*sx, "sx", -1000, 1000);
    if (auto* sy = kr.find(k, "sy")) kf.scaleY = kr.number(*sy, "sy", -1000, 1000);
    if (auto* rot = kr.find(k, "rot")) kf.rotation = kr.number(*rot, "rot", -C, C);
    if (auto* a = kr.find(k, "alpha")) kf.alpha = kr.number(*a, "alpha", 0, 1);
    if (auto* t = kr.find(k, "tween")) kf.tween = kr.boolean(*t, "tween");
    if (auto* e = kr.find(k, "ease")) kf.ease = kr.number(*e, "ease", -1, 1);
    if (kf.ease != 0 && !kf.tween) kr.fail("ease needs tween");
    out.push_back(kf);
    prev = kf;
  }
  // Interpolation needs a following key as its end. This also refuses a child whose single key
  // asks for a tween.
  if (out.back().tween) r.fail("the last key cannot tween: there is no key after it");
  return out;
}

ChildDefinition readChild(const Reader& r, const json& v, int frameCount) {
  r.object(v);
  r.onlyKeys(v, {"name", "symbol", "shape", "text", "bitmap", "depth", "frames", "keys"});
  ChildDefinition c;
  if (auto* n = r.find(v, "name")) c.name = r.name(*n, "name");
  // Counts the content fields instead of stopping at the first, so that a child with two kinds is
  // refused just like a child with none. All four are looked at before the count is judged.
  int kinds = 0;
  if (auto* s = r.find(v, "symbol")) {
    c.kind = ChildDefinition::Kind::Symbol;
    c.className = r.name(*s, "symbol");
    ++kinds;
  }
  if (auto* s = r.find(v, "shape")) {
    c.kind = ChildDefinition::Kind::Shape;
    c.shape = readShape(r.at("shape"), *s);
    ++kinds;
  }
  if (auto* t = r.find(v, "text")) {
    c.kind = ChildDefinition::Kind::Text;
    c.text = readText(r.at("text"), *t);
    ++kinds;
  }
  if (auto* b = r.find(v, "bitmap")) {
    c.kind = ChildDefinition::Kind::Bitmap;
    c.bitmap = r.name(*b, "bitmap");
    ++kinds;
  }
  if (kinds != 1) r.fail("a child needs exactly one of symbol, shape, text and bitmap");
  c.depth = static_cast<int>(r.integer(r.need(v, "depth"), "depth", 0, PackageLoader::kMaxDepth));
  const json& span = r.array(r.need(v, "frames"), "frames");
  if (span.size() != 2) r.fail("frames must be [first, last]");
  // Both ends are inclusive and count from 1, so [3, 3] is a child that stands for one frame. The
  // bound is the symbol's own frame count, which must be known before its children are read.
  c.firstFrame = static_cast<int>(r.integer(span[0], "first frame", 1, frameCount));
  c.lastFrame = static_cast<int>(r.integer(span[1], "last frame", 1, frameCount));
  if (c.lastFrame < c.firstFrame) r.fail("the last frame comes before the first");
  if (auto* k = r.find(v, "keys")) {
    c.keys = readKeys(r, *k, c.firstFrame, c.lastFrame);
  } else {
    // A child without keys gets one at its first frame with default placement, which keeps the
    // rule that keys is never empty and begins at firstFrame.
    c.keys.push_back(KeyDefinition{.frame = c.firstFrame});
  }
  return c;
}

// The list itself may be empty; its entries may not be.
std::vector<std::string> readNameList(const Reader& r, const json& v, const char* what) {
  const json& list = r.array(v, what);
  std::vector<std::string> out;
  for (const json& item : list) out.push_back(r.name(item, "a sound name"));
  return out;
}

// What one operation is called in the table and which fields it may carry. The views point at
// string literals, so they stay valid for the whole run.
struct OpSpec {
  ScriptOp::Kind kind;
  std::vector<std::string_view> fields;
};

// "op" is listed for each operation because readOp checks all fields of the object, its own name
// included. A new operation needs an entry here, and if it takes parameters also a case in readOp.
const std::unordered_map<std::string, OpSpec>& opSpecs() {
  using K = ScriptOp::Kind;
  static const std::unordered_map<std::string, OpSpec> specs = {
      {"stop", {K::Stop, {"op"}}},
      {"play", {K::Play, {"op"}}},
      {"repeat", {K::Repeat, {"op"}}},
      {"reset", {K::Reset, {"op"}}},
      {"goto", {K::Goto, {"op", "frame", "label", "then"}}},
      {"sound", {K::Sound, {"op", "name", "group"}}},
      {"halt", {K::Halt, {"op", "name", "group"}}},
      {"sounds", {K::Sounds, {"op", "list", "group"}}},
      {"steps", {K::Steps, {"op", "count"}}},
      {"call", {K::Call, {"op", "slot"}}},
      {"pointerOff", {K::PointerOff, {"op", "children"}}},
      {"show", {K::Show, {"op", "child"}}},
      {"hide", {K::Hide, {"op", "child"}}},
  };
  return specs;
}

// The slots a "call" may name. At run time a slot that is not set is simply skipped, so a misspelt
// one would go unnoticed if it were not refused while loading.
const std::set<std::string>& callbackSlots() {
  static const std::set<std::string> slots = {"onSplash", "onSplashStop", "onBack", "onComplete",
                                              "onRemoved"};
  return slots;
}

// Checks an operation against the timeline it belongs to: goto looks up the labels and the frame
// count, show and hide look up the children. The timeline passed in must therefore already hold
// all of these.
ScriptOp readOp(const Reader& r, const json& v, const TimelineDefinition& tl) {
  r.object(v);
  std::string opName = r.string(r.need(v, "op"), "op");
  auto it = opSpecs().find(opName);
  if (it == opSpecs().end()) r.fail("unknown operation " + inQuotes(opName));
  Reader orr = r.at(inQuotes(opName));
  for (auto f = v.begin(); f != v.end(); ++f) {
    const auto& fields = it->second.fields;
    if (std::find(fields.begin(), fields.end(), f.key()) == fields.end()) {
      orr.fail("unknown field " + inQuotes(f.key()));
    }
  }
  ScriptOp op;
  op.kind = it->second.kind;
  using K = ScriptOp::Kind;
  switch (op.kind) {
    case K::Goto: {
      const json* f = orr.find(v, "frame");
      const json* l = orr.find(v, "label");
      // The two sides are equal when both fields are present and when both are missing, so this
      // refuses either case.
      if ((f != nullptr) == (l != nullptr)) orr.fail("needs exactly one of frame and label");
      if (f) {
        // Frames start at 1, which leaves 0 in op.frame free to mean that the jump goes by label.
        op.frame = static_cast<int>(orr.integer(*f, "frame", 1, PackageLoader::kMaxFrames));
        if (op.frame > tl.frameCount) {
          orr.fail("frame " + std::to_string(op.frame) + " lies outside the timeline's " +
                   std::to_string(tl.frameCount) + " frames");
        }
      } else {
        op.label = orr.name(*l, "label");
        // Resolving the label here means a jump to a missing one fails at loading and not when the
        // playhead reaches the script.
        bool found = std::any_of(tl.labels.begin(), tl.labels.end(),
                                 [&](const FrameLabel& fl) { return fl.name == op.label; });
        if (!found) orr.fail("no frame is labelled " + inQuotes(op.label));
      }
      std::string then = orr.string(orr.need(v, "then"), "then");
      if (then == "play")
        op.play = true;
      else if (then == "stop")
        op.play = false;
      else
        orr.fail("then must be play or stop, not " + inQuotes(then));
      break;
    }
    case K::Sound:
    case K::Halt:
      op.name = orr.name(orr.need(v, "name"), "name");
      op.group = kDefaultSoundGroup;
      if (auto* g = orr.find(v, "group")) op.group = orr.name(*g, "group");
      break;
    case K::Sounds:
      op.list = readNameList(orr, orr.need(v, "list"), "list");
      op.group = orr.name(orr.need(v, "group"), "group");
      break;
    case K::Steps:
      op.number = static_cast<int>(orr.integer(orr.need(v, "count"), "count", -1, 1000000));
      // The range above runs from -1 upwards and so lets 0 through; it is taken out separately.
      if (op.number == 0) orr.fail("count must be -1 (no wrap) or at least 1");
      break;
    case K::Call:
      op.name = orr.name(orr.need(v, "slot"), "slot");
      if (!callbackSlots().count(op.name)) orr.fail("unknown callback slot " + inQuotes(op.name));
      break;
    case K::PointerOff:
      if (auto* c = orr.find(v, "children")) op.children = orr.boolean(*c, "children");
      break;
    case K::Show:
    case K::Hide: {
      op.name = orr.name(orr.need(v, "child"), "child");
      // The name is looked for among all children of the timeline, not only those placed on the
      // script's frame. Unnamed children cannot match, because an empty name was refused above.
      bool found = std::any_of(tl.children.begin(), tl.children.end(),
                               [&](const ChildDefinition& c) { return c.name == op.name; });
      if (!found) orr.fail("the timeline places no child named " + inQuotes(op.name));
      break;
    }
    // Stop, play, repeat and reset have no parameters, so there is nothing left to read.
    default:
      break;
  }
  return op;
}

// Reads in a fixed order: the frame count first, since it bounds labels, children and scripts, and
// the scripts last, since their operations refer to labels and children.
SymbolDefinition readSymbol(const Reader& r, const json& v) {
  r.object(v);
  SymbolDefinition s;
  s.name = r.name(r.need(v, "name"), "name");
  // From here on errors name the symbol instead of its position in the list, so this Reader starts
  // afresh and does not extend r.
  Reader sr("symbol " + inQuotes(s.name));
  sr.onlyKeys(v, {"name", "base", "frames", "labels", "children", "scripts"});
  s.base = sr.name(sr.need(v, "base"), "base");
  TimelineDefinition& tl = s.timeline;
  tl.frameCount = 1;
  if (auto* f = sr.find(v, "frames")) {
    tl.frameCount = static_cast<int>(sr.integer(*f, "frames", 1, PackageLoader::kMaxFrames));
  }
  if (auto* labels = sr.find(v, "labels")) {
    const json& list = sr.array(*labels, "labels");
    for (size_t i = 0; i < list.size(); ++i) {
      Reader lr = sr.at("label " + std::to_string(i + 1));
      const json& l = lr.object(list[i]);
      lr.onlyKeys(l, {"name", "frame"});
      FrameLabel fl;
      fl.name = lr.name(lr.need(l, "name"), "name");
      fl.frame = static_cast<int>(lr.integer(lr.need(l, "frame"), "frame", 1, tl.frameCount));
      // Compared with the last label accepted. Two labels may stand on the same frame; only a step
      // backwards is refused.
      if (!tl.labels.empty() && fl.frame < tl.labels.back().frame) {
        lr.fail("labels must be listed in timeline order");
      }
      tl.labels.push_back(std::move(fl));
    }
  }
  if (auto* children = sr.find(v, "children")) {
    const json& list = sr.array(*children, "children");
    for (size_t i = 0; i < list.size(); ++i) {
      Reader cr = sr.at("child " + std::to_string(i + 1));
      tl.children.push_back(readChild(cr, list[i], tl.frameCount));
    }
    // Two children on one depth at the same frame would make the drawing order ambiguous.
    std::vector<const ChildDefinition*> byDepth;
    for (const auto& c : tl.children) byDepth.push_back(&c);
    // Sorting by depth and then by first frame makes it enough to compare neighbours: if none of
    // them overlap, no pair on that depth does. Spans 1-4 and 5-9 on one depth pass, 1-5 and 5-9
    // collide at frame 5. Only pointers are sorted, so the children keep the order of the table.
    std::stable_sort(byDepth.begin(), byDepth.end(), [](auto* a, auto* b) {
      return a->depth != b->depth ? a->depth < b->depth : a->firstFrame < b->firstFrame;
    });
    for (size_t i = 1; i < byDepth.size(); ++i) {
      const auto* a = byDepth[i - 1];
      const auto* b = byDepth[i];
      if (a->depth == b->depth && b->firstFrame <= a->lastFrame) {
        sr.fail("two children share depth " + std::to_string(b->depth) + " at frame " +
                std::to_string(b->firstFrame));
      }
    }
  }
  if (auto* scripts = sr.find(v, "scripts")) {
    const json& list = sr.array(*scripts, "scripts");
    for (size_t i = 0; i < list.size(); ++i) {
      Reader fr = sr.at("script " + std::to_string(i + 1));
      const json& f = fr.object(list[i]);
      fr.onlyKeys(f, {"frame", "ops"});
      int frame =
          static_cast<int>(fr.integer(fr.need(f, "frame"), "frame", 1, PackageLoader::kMaxFrames));
      if (frame > tl.frameCount) {
        fr.fail("frame " + std::to_string(frame) + " lies outside the timeline's " +
                std::to_string(tl.frameCount) + " frames");
      }
      // A second script for a frame is an error, since storing it would replace the first one.
      if (tl.scripts.count(frame)) fr.fail("frame " + std::to_string(frame) + " has two scripts");
      // Now that the frame number is known to be valid, errors in the operations name it rather
      // than the script's place in the list.
      Reader fr2 = sr.at("script of frame " + std::to_string(frame));
      const json& ops = fr2.array(fr2.need(f, "ops"), "ops");
      if (ops.empty()) fr2.fail("a script needs at least one operation");
      std::vector<ScriptOp> out;
      for (size_t k = 0; k < ops.size(); ++k) {
        out.push_back(readOp(fr2.at("operation " + std::to_string(k + 1)), ops[k], tl));
      }
      tl.scripts[frame] = std::move(out);
    }
  }
  return s;
}

// Accepts only relative paths of ordinary parts joined by single slashes: "img/a.png" passes,
// while "/a", "a//b", "../a" and a name with a backslash do not.
bool safeEntryName(const std::string& s) {
  if (s.empty() || s.front() == '/' || s.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // The comparison includes the end of the text, so "img/" comes round once more with an empty
  // last part and is refused.
  while (start <= s.size()) {
    size_t end = s.find('/', start);
    if (end == std::string::npos) end = s.size();
    std::string part = s.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Every reference inside the package resolves, and no symbol contains or extends itself.
void checkReferences(const PackageDefinition& pkg) {
  std::unordered_map<std::string, const SymbolDefinition*> byName;
  // The map and the search below hold pointers to the elements of pkg.symbols, so that list must
  // be complete and must not change while this runs.
  for (const auto& s : pkg.symbols) byName[s.name] = &s;
  std::unordered_set<std::string> bitmaps;
  for (const auto& b : pkg.bitmaps) bitmaps.insert(b.name);

  for (const auto& s : pkg.symbols) {
    for (size_t i = 0; i < s.timeline.children.size(); ++i) {
      const auto& c = s.timeline.children[i];
      if (c.kind == ChildDefinition::Kind::Bitmap && !bitmaps.count(c.bitmap)) {
        fail("symbol " + inQuotes(s.name) + ", child " + std::to_string(i + 1),
             "no bitmap is named " + inQuotes(c.bitmap));
      }
    }
  }
  // Depth-first search over "contains" and "extends" edges between package symbols, with an
  // explicit stack: a hostile chain of symbols must not exhaust the call stack.
  enum class Mark { None, Active, Done };
  // None is not yet visited, Active is on the current search path, Done is finished with no cycle
  // found through it. A symbol is expanded once, however many others place it.
  std::unordered_map<const SymbolDefinition*, Mark> marks;
  auto edges = [&](const SymbolDefinition& s) {
    std::vector<const SymbolDefinition*> out;
    auto add = [&](const std::string& target) {
      // A base or class that is not a symbol of this package is passed over without an error: it
      // may be a registered class or come from another package, which only the class space can
      // tell when the package is added.
      auto it = byName.find(target);
      if (it != byName.end()) out.push_back(it->second);
    };
    add(s.base);
    for (const auto& c : s.timeline.children) {
      if (c.kind == ChildDefinition::Kind::Symbol) add(c.className);
    }
    return out;
  };
  // One level of the search: a symbol, the symbols it leads to, and the index of the next one to
  // follow. The index lets the level resume where it left off when the level above it is popped.
  struct FrameOfSearch {
    const SymbolDefinition* symbol;
    std::vector<const SymbolDefinition*> next;
    size_t at = 0;
  };
  for (const auto& start : pkg.symbols) {
    if (marks[&start] != Mark::None) continue;
    std::vector<FrameOfSearch> stack;
    stack.push_back({&start, edges(start)});
    marks[&start] = Mark::Active;
    while (!stack.empty()) {
      // This reference is into the stack's vector, so it must not be used after the push_back at
      // the end of the loop body, which may move the elements.
      FrameOfSearch& top = stack.back();
      if (top.at == top.next.size()) {
        marks[top.symbol] = Mark::Done;
        stack.pop_back();
        continue;
      }
      const SymbolDefinition* target = top.next[top.at++];
      Mark m = marks[target];
      // Reaching a symbol that is still on the path closes a loop. If X places A, A places B and B
      // extends A, the stack is X, A, B; X is left out and the message reads "A" -> "B" -> "A".
      if (m == Mark::Active) {
        std::string cycle;
        size_t from = 0;
        while (stack[from].symbol != target) ++from;
        for (size_t i = from; i < stack.size(); ++i)
          cycle += inQuotes(stack[i].symbol->name) + " -> ";
        fail("symbol " + inQuotes(target->name),
             "cycle of symbols: " + cycle + inQuotes(target->name));
      }
      if (m == Mark::None) {
        marks[target] = Mark::Active;
        stack.push_back({target, edges(*target)});
      }
    }
  }
  // An empty root is allowed, as not every package is an animation; a root that is named must be
  // one of its own symbols, not a registered class.
  if (!pkg.root.empty() && !byName.count(pkg.root)) {
    fail("", "the root symbol " + inQuotes(pkg.root) + " is not in the package");
  }
}

// Discards instead of closing, because the archive is only read and has no changes to write back.
// As the deleter of a unique_ptr it also releases the archive when a later check throws.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

// Returns the unpacked bytes of one entry, exactly as many as the entry declares. The declared
// size is held against cap before memory is set aside for it, and an entry that turns out shorter,
// longer or corrupt is refused.
std::vector<std::uint8_t> readEntry(zip_t* z, const std::string& name, size_t cap,
                                    const std::string& where) {
  zip_int64_t index = zip_name_locate(z, name.c_str(), 0);
  if (index < 0) fail(where, "the container has no entry " + inQuotes(name));
  zip_stat_t st;
  zip_stat_init(&st);
  // The call can succeed without knowing the size, so the flag that says the size field is filled
  // in has to be tested too.
  if (zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
      !(st.valid & ZIP_STAT_SIZE)) {
    fail(where, "the entry " + inQuotes(name) + " cannot be read");
  }
  if (st.size > cap) fail(where, "the entry " + inQuotes(name) + " is too large");
  zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
  if (!f) {
    fail(where, "the entry " + inQuotes(name) + " cannot be opened: " + zip_strerror(z));
  }
  std::vector<std::uint8_t> out(static_cast<size_t>(st.size));
  size_t got = 0;
  // What is wrong with the entry; empty while nothing is.
  std::string why;
  // One read may deliver fewer bytes than asked for, so the loop goes on until the buffer is full.
  // Faults are collected in why rather than thrown, because the open entry has no owner that would
  // close it.
  while (why.empty() && got < out.size()) {
    zip_int64_t n = zip_fread(f, out.data() + got, out.size() - got);
    if (n < 0) {
      why = zip_file_strerror(f);
    } else if (n == 0) {
      why = "it ends after " + std::to_string(got) + " of the " + std::to_string(out.size()) +
            " bytes it declares";
    } else {
      got += static_cast<size_t>(n);
    }
  }
  // Reading on past the declared size detects an entry that holds more than it says, and
  // lets the library compare the checksum.
  std::uint8_t extra;
  if (why.empty()) {
    // For an entry of zero length the loop above does not run, and this is the only read it gets.
    const zip_int64_t n = zip_fread(f, &extra, 1);
    if (n < 0) {
      why = zip_file_strerror(f);
    } else if (n > 0) {
      why = "it holds more than the " + std::to_string(out.size()) + " bytes it declares";
    }
  }
  // Closed on both outcomes, before anything is thrown. An error from closing counts only if
  // reading found none, so the earlier and more precise reason is kept.
  const int closed = zip_fclose(f);
  if (why.empty() && closed != 0) {
    zip_error_t error;
    zip_error_init_with_code(&error, closed);
    // The text belongs to the error object, so it is copied into why before that object is
    // released.
    why = zip_error_strerror(&error);
    zip_error_fini(&error);
  }
  if (!why.empty()) {
    fail(where, "the entry " + inQuotes(name) + " is damaged (" + why + ")");
  }
  return out;
}

// The lists and objects of a JSON text, counted on its bytes (brackets inside texts are not).
std::size_t containersIn(std::string_view text) {
  std::size_t count = 0;
  bool inText = false, escaped = false;
  for (char c : text) {
    if (inText) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '{' || c == '[') {
      ++count;
    }
  }
  return count;
}

PackageDefinition parseTable(std::string_view text) {
  // Counted before it is parsed, so that a table of too many parts is refused before it is
  // built (parsing is what such a table costs); a scan of the bytes is a small part of that.
  if (containersIn(text) > PackageLoader::kMaxTableContainers) {
    fail("", "the symbol table holds more than " +
                 std::to_string(PackageLoader::kMaxTableContainers) + " lists and objects");
  }
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
  // reported as a PackageError like other faults.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) fail("", "the symbol table is not valid JSON");
  Reader r("");
  r.object(doc);
  r.onlyKeys(doc, {"format", "version", "root", "bitmaps", "symbols"});
  if (r.string(r.need(doc, "format"), "format") != PackageLoader::kFormatName) {
    r.fail("format must be " + inQuotes(std::string(PackageLoader::kFormatName)));
  }
  PackageDefinition pkg;
  // The range is wide on purpose of the message: a table of another version gets past this line
  // and is then refused by number, together with the version this reader knows.
  pkg.version = static_cast<int>(r.integer(r.need(doc, "version"), "version", 1, 1 << 30));
  if (pkg.version != PackageLoader::kFormatVersion) {
    r.fail("version " + std::to_string(pkg.version) + " is not supported (this reader knows " +
           std::to_string(PackageLoader::kFormatVersion) + ")");
  }
  if (auto* root = r.find(doc, "root")) pkg.root = r.name(*root, "root");
  if (auto* bitmaps = r.find(doc, "bitmaps")) {
    const json& list = r.array(*bitmaps, "bitmaps");
    std::unordered_set<std::string> names;
    std::size_t decoded = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      Reader br = r.at("bitmap " + std::to_string(i + 1));
      const json& b = br.object(list[i]);
      br.onlyKeys(b, {"name", "file", "width", "height"});
      BitmapDefinition def;
      def.name = br.name(br.need(b, "name"), "name");
      def.file = br.name(br.need(b, "file"), "file");
      // Checked after the general name rules, which allow slashes and dots; the entry itself is
      // looked up only by loadBytes.
      if (!safeEntryName(def.file))
        br.fail("file " + inQuotes(def.file) + " is not a plain entry name");
      def.width = static_cast<int>(
          br.integer(br.need(b, "width"), "width", 1, PackageLoader::kMaxBitmapSide));
      def.height = static_cast<int>(
          br.integer(br.need(b, "height"), "height", 1, PackageLoader::kMaxBitmapSide));
      // Names must be unique, but two bitmaps may point to the same file.
      if (!names.insert(def.name).second) br.fail("a second bitmap named " + inQuotes(def.name));
      // Checked here, from the sizes that the images' headers must match, so that nothing is
      // decoded (lazily, later) that the machine cannot hold.
      ImageHeader size;
      // Filled from the table, not from an image, just to use its size arithmetic. The figures
      // become binding in loadBytes, where the real header has to agree with them;
      // parseSymbolTable alone does not compare them.
      size.width = def.width;
      size.height = def.height;
      if (size.pixels() > ImageHeader::kMaxPixels) {
        br.fail("the image is " + std::to_string(def.width) + "x" + std::to_string(def.height) +
                ", more than " + std::to_string(ImageHeader::kMaxPixels) + " pixels");
      }
      decoded += size.decodedBytes();
      if (decoded > PackageLoader::kMaxTotalDecodedBytes) {
        br.fail("the images together would take more than " +
                std::to_string(PackageLoader::kMaxTotalDecodedBytes >> 20) + " MiB decoded");
      }
      pkg.bitmaps.push_back(std::move(def));
    }
  }
  const json& symbols = r.array(r.need(doc, "symbols"), "symbols");
  // The general limit on lists has already been applied; this one is specific to symbols.
  if (symbols.size() > PackageLoader::kMaxSymbols) r.fail("too many symbols");
  std::unordered_set<std::string> names;
  for (size_t i = 0; i < symbols.size(); ++i) {
    SymbolDefinition s = readSymbol(r.at("symbol " + std::to_string(i + 1)), symbols[i]);
    if (!names.insert(s.name).second) r.fail("a second symbol named " + inQuotes(s.name));
    pkg.symbols.push_back(std::move(s));
  }
  // Must come after the loop: symbols may refer to ones listed later, and the check keeps pointers
  // into the finished list.
  checkReferences(pkg);
  return pkg;
}

}  // namespace

PackageDefinition PackageLoader::parseSymbolTable(std::string_view json) {
  // Refused by length before a byte is scanned. loadBytes gets the same limit through the cap it
  // gives to readEntry.
  if (json.size() > kMaxTableBytes) fail("", "the symbol table is too large");
  return parseTable(json);
}

// The span has to stay valid only during the call, since the returned package holds its own copies
// of all it needs.
PackageDefinition PackageLoader::loadBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxFileBytes) fail("", "the file is too large");
  if (bytes.empty()) fail("", "the file is empty, not a package container");
  zip_error_t err;
  zip_error_init(&err);
  // The 0 tells libzip not to free the buffer, which still belongs to the caller; the archive
  // reads from it directly and is gone before this function returns.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
  if (!src) {
    zip_error_fini(&err);
    fail("", "the file cannot be read");
  }
  std::unique_ptr<zip_t, ZipCloser> z(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err));
  if (!z) {
    // On success the archive takes over the source, but when opening fails it remains ours and has
    // to be freed here.
    zip_source_free(src);
    std::string why = zip_error_strerror(&err);
    zip_error_fini(&err);
    fail("", "the file is not a package container (" + why + ")");
  }
  zip_error_fini(&err);
  std::vector<std::uint8_t> table =
      readEntry(z.get(), std::string(kSymbolTableEntry), kMaxTableBytes, "");
  // The view looks into table without copying; the definition holds its own strings, so the buffer
  // is not needed once parsing is done.
  PackageDefinition pkg =
      parseTable(std::string_view(reinterpret_cast<const char*>(table.data()), table.size()));
  size_t total = 0;
  for (auto& b : pkg.bitmaps) {
    std::string where = "bitmap " + inQuotes(b.name);
    b.bytes = readEntry(z.get(), b.file, kMaxBitmapBytes, where);
    // Added up after each entry, so the loop stops at the first one that passes the limit. A file
    // used by two bitmaps is read twice and counts twice.
    total += b.bytes.size();
    if (total > kMaxTotalBitmapBytes) fail(where, "the bitmaps together are too large");
    ImageHeader header;
    if (!ImageHeader::read(b.bytes.data(), b.bytes.size(), header))
      fail(where, "the entry " + inQuotes(b.file) + " is not a PNG or JPEG image");
    const int w = header.width, h = header.height;
    // The limits on pixels and decoded memory were computed from the table's sizes, so they hold
    // for the real images only if the two agree exactly.
    if (w != b.width || h != b.height) {
      fail(where, "the image is " + std::to_string(w) + "x" + std::to_string(h) +
                      ", the table says " + std::to_string(b.width) + "x" +
                      std::to_string(b.height));
    }
  }
  return pkg;
}

// Opens in binary mode so that the size found at the end matches the bytes read. The size is
// checked before the buffer is made, and a read that delivers fewer bytes is an error.
PackageDefinition PackageLoader::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("", "cannot open " + inQuotes(path));
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) fail("", "cannot read " + inQuotes(path));
  if (static_cast<std::uint64_t>(size) > kMaxFileBytes) fail("", inQuotes(path) + " is too large");
  in.seekg(0);
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and goes on with no bytes, which loadBytes reports with its own
  // message.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    fail("", "cannot read " + inQuotes(path));
  }
  return loadBytes(bytes);
}

}  // namespace rt
