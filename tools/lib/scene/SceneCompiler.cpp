/*
 * Turns parsed scene statements into the symbol table of a scenes package. The compiler walks the
 * sources in order, holding at most one open page: clip statements become symbols at once, while
 * the wish to stand somewhere is only queued as a placement. Closing a page builds its planes and
 * its artwork symbol from what was gathered since it opened. When the last source has been read,
 * the queued placements are resolved by name and attached, so a container may be declared after
 * the things that stand in it. Parsing helpers turn the compact attribute texts into frames,
 * operations and keys, and report bad input as a SceneError that begins with the statement's
 * position.
 */
#include "tools/lib/scene/SceneCompiler.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "tools/lib/art/Backdrops.h"
#include "tools/lib/art/PlaceholderArt.h"
#include "tools/lib/art/PropLooks.h"

namespace assets {
namespace {

// The report name of a plain drawing; the plain blob is the generic creature.
std::string plainLookName(Look look) {
  // The enumerator's value is the index, so the names must stay in the order of Look, with no
  // gaps.
  static const char* const names[] = {"auto",  kCreatureLook, "flower", "lamp",  "window", "planet",
                                      "star",  "bird",        "box",    "cloud", "tree",   "bell",
                                      "arrow", "note",        "mouth",  "close", "panel"};
  return names[static_cast<int>(look)];
}

rt::ScriptOp stopOperation() {
  rt::ScriptOp op;
  op.kind = rt::ScriptOp::Kind::Stop;
  return op;
}

using rt::ChildDefinition;
using rt::KeyDefinition;
using rt::ScriptOp;
using rt::SymbolDefinition;

// Keeps empty fields, so that callers can count parts and refuse a missing one. An empty text
// gives no fields at all, which lets a loop over an absent list do nothing.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) out.push_back(cur);
  // getline yields nothing after a final separator. Without this line "5:" would give one field;
  // with it, it gives "5" and "".
  if (!s.empty() && s.back() == sep) out.push_back("");
  return out;
}

int toInt(const SceneStatement& st, const std::string& text, const char* what) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    // stoi stops quietly at the first character it cannot use, so "12px" would pass as 12 without
    // this test. The throw stands after the try block, where the catch-all cannot swallow it.
    if (used == text.size()) return v;
  } catch (...) {
  }
  throw SceneError(st.where() + what + " must be a whole number, not \"" + text + "\"");
}

double toDouble(const SceneStatement& st, const std::string& text, const char* what) {
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    // stod also accepts "inf" and "nan"; isfinite keeps them out of the coordinates.
    if (used == text.size() && std::isfinite(v)) return v;
  } catch (...) {
  }
  throw SceneError(st.where() + what + " must be a number, not \"" + text + "\"");
}

std::pair<double, double> toPair(const SceneStatement& st, const std::string& key) {
  auto parts = split(st.get(key), ',');
  if (parts.size() != 2) throw SceneError(st.where() + key + " must be two numbers: x,y");
  return {toDouble(st, parts[0], key.c_str()), toDouble(st, parts[1], key.c_str())};
}

rt::Argb toColor(const SceneStatement& st, const std::string& text) {
  if (text.size() != 7 || text[0] != '#')
    throw SceneError(st.where() + "a colour is #RRGGBB, not " + text);
  try {
    // The source gives no alpha, so the colour is made opaque: "#3B2F5C" becomes 0xFF3B2F5C.
    return 0xFF000000u | static_cast<rt::Argb>(std::stoul(text.substr(1), nullptr, 16));
  } catch (...) {
    throw SceneError(st.where() + "a colour is #RRGGBB, not " + text);
  }
}

// "1,21,37" or "1..7".
std::vector<int> intList(const SceneStatement& st, const std::string& key) {
  std::vector<int> out;
  for (const std::string& item : split(st.get(key), ',')) {
    // Ranges and single numbers may be mixed, since the commas are split first: "1..3,10" gives 1,
    // 2, 3, 10.
    if (auto dots = item.find(".."); dots != std::string::npos) {
      int a = toInt(st, item.substr(0, dots), key.c_str());
      int b = toInt(st, item.substr(dots + 2), key.c_str());
      // Both ends belong to the range, so "5..5" is one number. The upper bound limits how long a
      // list a single item can produce.
      if (b < a || b - a > 100000) throw SceneError(st.where() + key + ": bad range " + item);
      for (int i = a; i <= b; ++i) out.push_back(i);
    } else {
      out.push_back(toInt(st, item, key.c_str()));
    }
  }
  return out;
}

// "a*6,b" -> six times a, then b.
std::vector<std::string> soundList(const SceneStatement& st, const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& item : split(text, ',')) {
    auto star = item.find('*');
    // Without a star, find gives npos and substr takes the whole item as the name.
    std::string name = item.substr(0, star);
    int times = star == std::string::npos ? 1 : toInt(st, item.substr(star + 1), "a repeat count");
    if (name.empty() || times < 1 || times > 1000)
      throw SceneError(st.where() + "bad sound list entry " + item);
    for (int i = 0; i < times; ++i) out.push_back(name);
  }
  return out;
}

// "group/name" or "name" (the default group).
void soundRef(const std::string& text, const std::string& group, ScriptOp& op) {
  // Splits at the first slash, so "fx/pop" is the sound pop of group fx, and a further slash would
  // stay in the name.
  auto slash = text.find('/');
  if (slash == std::string::npos) {
    op.name = text;
    op.group = group;
  } else {
    op.group = text.substr(0, slash);
    op.name = text.substr(slash + 1);
  }
}

using Script = std::vector<std::pair<int, ScriptOp>>;

// Reads cues= into pairs of frame and operation, in the order written. "5:pop,9:stop:pop" starts
// pop on frame 5 and halts it on frame 9. Whether the frames exist is not known yet; clip() checks
// that once the frame count is settled.
Script parseCues(const SceneStatement& st, const std::string& group) {
  Script out;
  for (const std::string& item : split(st.get("cues"), ',')) {
    auto parts = split(item, ':');
    if (parts.size() < 2) throw SceneError(st.where() + "a cue is FRAME:sound, not " + item);
    ScriptOp op;
    op.kind = ScriptOp::Kind::Sound;
    std::string ref = parts[1];
    // The word stop means a halt only as the middle of three parts. "5:stop" is a cue for a sound
    // that is itself named stop.
    if (parts[1] == "stop" && parts.size() == 3) {
      op.kind = ScriptOp::Kind::Halt;
      ref = parts[2];
    } else if (parts.size() != 2) {
      throw SceneError(st.where() + "a cue is FRAME:sound or FRAME:stop:sound, not " + item);
    }
    soundRef(ref, group, op);
    if (op.name.empty()) throw SceneError(st.where() + "a cue names no sound: " + item);
    out.emplace_back(toInt(st, parts[0], "a cue's frame"), op);
  }
  return out;
}

// Reads do= the same way as cues=, but with a named operation after the frame. The order within
// the list is kept, and it is the order in which operations of the same frame end up in the
// script.
Script parseDo(const SceneStatement& st, const std::string& group) {
  Script out;
  using K = ScriptOp::Kind;
  for (const std::string& item : split(st.get("do"), ',')) {
    auto p = split(item, ':');
    if (p.size() < 2) throw SceneError(st.where() + "an operation is FRAME:op, not " + item);
    int frame = toInt(st, p[0], "an operation's frame");
    const std::string& name = p[1];
    ScriptOp op;
    // The count includes the frame and the operation's name, so need(2) means an operation without
    // arguments.
    auto need = [&](size_t n) {
      if (p.size() != n) throw SceneError(st.where() + "wrong number of parts in " + item);
    };
    if (name == "stop" || name == "play" || name == "repeat" || name == "reset") {
      need(2);
      op.kind = name == "stop"     ? K::Stop
                : name == "play"   ? K::Play
                : name == "repeat" ? K::Repeat
                                   : K::Reset;
    } else if (name == "goto") {
      need(4);
      op.kind = K::Goto;
      // A target made of digits alone is a frame number, anything else a label: "12:goto:30:play"
      // jumps to frame 30, "12:goto:intro:play" to the label intro. A label of digits alone
      // therefore cannot be reached this way.
      bool numeric = !p[2].empty() && std::all_of(p[2].begin(), p[2].end(), ::isdigit);
      if (numeric)
        op.frame = toInt(st, p[2], "a jump's frame");
      else
        op.label = p[2];
      if (p[3] != "play" && p[3] != "stop")
        throw SceneError(st.where() + "a jump ends in play or stop: " + item);
      op.play = p[3] == "play";
    } else if (name == "steps") {
      need(3);
      op.kind = K::Steps;
      op.number = toInt(st, p[2], "steps");
    } else if (name == "call") {
      need(3);
      op.kind = K::Call;
      op.name = p[2];
    } else if (name == "pointerOff") {
      if (p.size() != 2 && !(p.size() == 3 && p[2] == "all"))
        throw SceneError(st.where() + "pointerOff or pointerOff:all: " + item);
      op.kind = K::PointerOff;
      op.children = p.size() == 3;
    } else if (name == "show" || name == "hide") {
      need(3);
      op.kind = name == "show" ? K::Show : K::Hide;
      op.name = p[2];
    } else if (name == "sound" || name == "halt") {
      if (p.size() != 3 && p.size() != 4)
        throw SceneError(st.where() + "sound:NAME[:GROUP]: " + item);
      op.kind = name == "sound" ? K::Sound : K::Halt;
      op.name = p[2];
      // Here the group is a fourth part, not a prefix with a slash as in cues=: "3:sound:pop:fx".
      // Without it the clip's own group applies.
      op.group = p.size() == 4 ? p[3] : group;
    } else {
      throw SceneError(st.where() + "unknown operation " + name);
    }
    out.emplace_back(frame, op);
  }
  return out;
}

std::vector<rt::FrameLabel> parseLabels(const SceneStatement& st) {
  std::vector<rt::FrameLabel> out;
  for (const std::string& item : split(st.get("labels"), ',')) {
    // Searching from the right lets a label contain colons: "a:b:7" is the label a:b on frame 7. A
    // colon in first place would leave the name empty and is refused.
    auto colon = item.rfind(':');
    if (colon == std::string::npos || colon == 0)
      throw SceneError(st.where() + "a label is NAME:FRAME, not " + item);
    out.push_back({item.substr(0, colon), toInt(st, item.substr(colon + 1), "a label's frame")});
  }
  // A stable sort keeps labels that share a frame in the order written.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return out;
}

KeyDefinition pose(int frame, double x, double y, double sx, double sy, double rot, bool tween) {
  KeyDefinition k;
  k.frame = frame;
  k.x = x, k.y = y, k.scaleX = sx, k.scaleY = sy, k.rotation = rot;
  k.tween = tween;
  // Easing is set only for a key that moves on to the next; a held key keeps the definition's
  // default.
  if (tween) k.ease = 0.5;
  return k;
}

// A lively in-between pose, different for each segment.
KeyDefinition excited(int frame, int segment) {
  // Both tables are indexed by the segment modulo 6, so they need six entries each and a segment
  // that is not negative. Segment 0 gives x -8, y -28 and a turn of -14; segment 6 repeats it.
  static const double rots[] = {-14, 12, -8, 16, -18, 10};
  static const double hops[] = {-28, -18, -34, -12, -24, -30};
  int i = segment % 6;
  return pose(frame, (i % 2 ? 8 : -8), hops[i], 1.12, 0.92, rots[i], true);
}

// A rest pose: each rest frame shows the prop a little changed, so every step is visible.
KeyDefinition restPose(int frame, int index, bool tween) {
  // Index 0 is the neutral pose. The clip kinds also use it to close their motion, so that the
  // last frame matches the first.
  if (index == 0) return pose(frame, 0, 0, 1, 1, 0, tween);
  static const double rots[] = {0, 8, -6, 12, -10, 4, -14};
  double s = 1 + 0.06 * ((index % 4) + 1);
  // Index 1 gives x 0, y -6, scale 1.12 and a turn of 8; index 3 gives x -6, y -6, scale 1.24 and
  // a turn of 12. The periods 3, 2, 4 and 7 differ, so neighbouring rests do not look alike.
  return pose(frame, 6.0 * ((index % 3) - 1), -6.0 * (index % 2), s, s, rots[index % 7], tween);
}

// "F:x:y[:scaleX[:scaleY[:rotation[:alpha]]]];..." -> keyframes of a placed instance, each moving
// evenly to the next; the first stands from the instance's first frame.
std::vector<KeyDefinition> parseKeys(const SceneStatement& st, int firstFrame) {
  std::vector<KeyDefinition> out;
  for (const std::string& item : split(st.get("keys"), ';')) {
    auto f = split(item, ':');
    if (f.size() < 3 || f.size() > 7)
      throw SceneError(st.where() + "a key is F:x:y[:scaleX[:scaleY[:rotation[:alpha]]]], not " +
                       item);
    KeyDefinition k;
    k.frame = toInt(st, f[0], "a key's frame");
    k.x = toDouble(st, f[1], "a key's x");
    k.y = toDouble(st, f[2], "a key's y");
    // A single scale applies to both directions, and a fifth field then replaces the vertical one:
    // "1:0:0:2" doubles both, "1:0:0:2:1" only the width.
    if (f.size() > 3) k.scaleX = k.scaleY = toDouble(st, f[3], "a key's scaleX");
    if (f.size() > 4) k.scaleY = toDouble(st, f[4], "a key's scaleY");
    if (f.size() > 5) k.rotation = toDouble(st, f[5], "a key's rotation");
    if (f.size() > 6) k.alpha = toDouble(st, f[6], "a key's alpha");
    // Frames must rise strictly, so two keys never share a frame. attachPlacements() relies on
    // this order when it tests just the last key against the end of the container.
    if (!out.empty() && k.frame <= out.back().frame)
      throw SceneError(st.where() + "key frames must increase");
    if (k.frame < firstFrame)
      throw SceneError(st.where() + "a key lies before the first frame of " + st.name);
    out.push_back(k);
  }
  if (out.empty()) throw SceneError(st.where() + "keys= names no key");
  // The last key has nothing to move to, so it stays without a tween and holds its pose.
  for (size_t i = 0; i + 1 < out.size(); ++i) out[i].tween = true;
  // Fills the time before the first written key with a still copy of it. With a first frame of 1
  // and a first key at 10, frames 1 to 9 hold that pose and the motion starts at 10.
  if (out.front().frame > firstFrame) {
    KeyDefinition first = out.front();
    first.frame = firstFrame;
    first.tween = false;
    out.insert(out.begin(), first);
  }
  return out;
}

// A wish to stand in a container, kept until all symbols are known. The container is still a name
// as written (or the page's artwork), and `from` points into the caller's sources, which must
// outlive the run.
struct Placement {
  std::string container;  // "-" the page artwork; a plane; a symbol
  ChildDefinition child;
  const SceneStatement* from = nullptr;
  std::string page;  // the artwork of the page being read, whose planes `in=` may name
};

// What has been gathered about the open page since its page statement. Nothing reaches the symbol
// table from here until endPage().
struct Page {
  std::string artwork;
  std::string base = "MovieClip";
  std::string group;
  std::vector<std::pair<std::string, rt::Argb>> planes;
  // Planes drawn by a symbol of their own (plane NAME class=SYMBOL), by plane name.
  std::map<std::string, std::string> planeClass;
  std::vector<std::string> defaultPlanes;
  // The number of stars made automatically; it counts only while the page has no star statement of
  // its own.
  int starCount = 4;
  bool hasStars = false;
  // Shared by clips and star spots: it grows with each thing placed without at=, so giving one of
  // them at= shifts the automatic spots of those after it.
  int autoSlot = 0;
  const SceneStatement* statement = nullptr;
};

// Holds the state of one compilation. Symbols are kept in a vector and referred to by index,
// because references into it would not survive its growth.
class Compiler {
 public:
  explicit Compiler(const SceneOptions& options) : _options(options) {}

  rt::PackageDefinition run(const std::vector<SceneSource>& sources) {
    for (const auto& src : sources) {
      // Bound by reference on purpose: pages and placements keep pointers to these statements for
      // later error messages.
      for (const auto& st : src.statements) statement(st);
      // Closes the page with its source, so a page does not run on into the next one and
      // statements at the head of that source stand outside any page.
      endPage();
    }
    // Must follow the last endPage(), which still adds plane and artwork symbols and queues
    // automatic stars.
    attachPlacements();
    if (_options.propLooks) *_options.propLooks = _propLooks;
    rt::PackageDefinition pkg;
    // Moves the symbols out while _names and _index keep their entries, so a Compiler serves a
    // single run.
    pkg.symbols = std::move(_symbols);
    return pkg;
  }

 private:
  void statement(const SceneStatement& st) {
    static const std::set<std::string> clipKinds = {"multi", "oneshot", "toggle", "hold",
                                                    "clip",  "lang",    "symbol"};
    if (st.name.empty()) throw SceneError(st.where() + st.kind + " needs a name");
    if (st.kind == "page") {
      // The previous page must be built before _page is overwritten, or its planes and artwork
      // would be lost.
      endPage();
      _page = Page{};
      _page->artwork = st.name;
      _page->base = st.get("base", "MovieClip");
      _page->group = st.get("group");
      _page->statement = &st;
      if (st.has("stars")) _page->starCount = toInt(st, st.get("stars"), "stars");
      if (st.has("planes")) _page->defaultPlanes = split(st.get("planes"), ',');
    } else if (st.kind == "plane") {
      Page& p = needPage(st);
      // The plane is not in the list yet, so the list's size is its index: the first plane takes
      // the first colour.
      rt::Argb c = st.has("color") ? toColor(st, st.get("color")) : planeColor(p.planes.size());
      p.planes.emplace_back(st.name, c);
      if (st.has("class")) p.planeClass[st.name] = st.get("class");
    } else if (clipKinds.count(st.kind)) {
      clip(st);
    } else if (st.kind == "star") {
      Page& p = needPage(st);
      // One star statement is enough to turn off the automatic stars of the whole page.
      p.hasStars = true;
      place(st, "Star", st.name, 80, 80, false);
    } else if (st.kind == "ex") {
      if (!st.has("class")) throw SceneError(st.where() + "ex needs class=");
      place(st, st.get("class"), st.name, 160, 120, false);
    } else if (st.kind == "child") {
      if (!st.has("class") || !st.has("in"))
        throw SceneError(st.where() + "child needs class= and in=");
      place(st, st.get("class"), st.name, 100, 100, false);
    } else if (st.kind == "text") {
      text(st);
    } else {
      throw SceneError(st.where() + "unknown statement " + st.kind);
    }
  }

  // A text field as a child of a symbol; its words are the Polish text, or each language's
  // where several are given (the field shows the current language's).
  void text(const SceneStatement& st) {
    if (!st.has("in")) throw SceneError(st.where() + "text needs in=SYMBOL");
    if (!st.has("pl")) throw SceneError(st.where() + "text needs pl=\"...\"");
    place(st, "", st.name, 0, 0, false);
    ChildDefinition& c = _placements.back().child;
    c.kind = ChildDefinition::Kind::Text;
    c.className.clear();
    for (const char* locale : {"pl", "en", "es", "ru", "ch"}) {
      // Only the languages written in the source are stored; pl is among them, since its absence
      // was refused above.
      if (st.has(locale)) c.text.byLocale[locale] = st.get(locale);
    }
    c.text.size = st.has("textSize") ? toDouble(st, st.get("textSize"), "textSize") : 24;
    c.text.width = st.has("width") ? toDouble(st, st.get("width"), "width") : 0;
    c.text.color = st.has("color") ? toColor(st, st.get("color")) : 0xFF3B2F5C;
    c.text.bold = st.get("bold", "no") == "yes";
    const std::string align = st.get("align", "left");
    if (align == "left") {
      c.text.align = rt::TextDefinition::Align::Left;
    } else if (align == "center") {
      c.text.align = rt::TextDefinition::Align::Center;
    } else if (align == "right") {
      c.text.align = rt::TextDefinition::Align::Right;
    } else {
      throw SceneError(st.where() + "align is left, center or right, not " + align);
    }
  }

  // The reference is good until endPage() resets the page.
  Page& needPage(const SceneStatement& st) {
    if (!_page) throw SceneError(st.where() + st.kind + " outside a page");
    return *_page;
  }

  static rt::Argb planeColor(size_t index) {
    static const rt::Argb colors[] = {0xFFA9D8F5, 0xFF9CCB86, 0xFF6FAF6A, 0xFF4E8F55, 0xFF3D7A46};
    // The fifth colour serves all further planes as well: index 7 is brought down to 4.
    return colors[std::min<size_t>(index, 4)];
  }

  // Names are unique across all sources of a run, as everything is found by name later. The index
  // is taken before the push, when the size is still the new symbol's position.
  void addSymbol(const SceneStatement& st, SymbolDefinition s) {
    if (!_names.insert(s.name).second)
      throw SceneError(st.where() + "a second symbol named " + s.name);
    _index[s.name] = _symbols.size();
    _symbols.push_back(std::move(s));
  }

  // Gives the name of a shared hit area, building it on first use. Sizes are rounded for the name,
  // so 120.4 by 110 and 120 by 110 both use hit_area_120x110, drawn at the size asked for first.
  std::string hitArea(double w, double h) {
    std::string name = "hit_area_" + std::to_string(int(std::lround(w))) + "x" +
                       std::to_string(int(std::lround(h)));
    if (_names.insert(name).second) {
      SymbolDefinition s;
      s.name = name;
      s.base = "Sprite";
      ChildDefinition c;
      c.kind = ChildDefinition::Kind::Shape;
      c.shape = drawHitArea(w, h);
      c.keys.push_back(KeyDefinition{});
      s.timeline.children.push_back(std::move(c));
      _index[name] = _symbols.size();
      _symbols.push_back(std::move(s));
    }
    return name;
  }

  // Builds one symbol from one statement. Each kind settles the frame count, the body's keys and
  // its own operations; the common part after it adds body and hit area, merges the scripts and
  // queues the placement. Cues, do= and structural operations stay in separate lists until then,
  // because their order within a frame matters.
  void clip(const SceneStatement& st) {
    const std::string& kind = st.kind;
    std::string group = st.get("group", _page ? _page->group : "default");
    // A page without group= hands down an empty group, which is treated like none.
    if (group.empty()) group = "default";
    SymbolDefinition s;
    s.name = st.name;
    static const std::map<std::string, std::string> bases = {{"multi", "MultiFrameButton"},
                                                             {"oneshot", "PlayStopButton"},
                                                             {"toggle", "TwoFrameButton"},
                                                             {"hold", "ClickAndHold"},
                                                             {"clip", "MovieClip"},
                                                             {"lang", "MultilanguageClip"},
                                                             {"symbol", ""}};
    // The default is looked up even when base= is given, and at() throws for an unknown key, so a
    // kind added to clipKinds needs an entry in this map too.
    s.base = st.get("base", bases.at(kind));
    if (s.base.empty()) throw SceneError(st.where() + "symbol needs base=");
    auto [w, h] = st.has("size") ? toPair(st, "size") : std::pair<double, double>(120, 110);
    // On a page, a look of the props' vocabulary; elsewhere, and for the names it does not
    // know, one of the plain drawings (the interface's buttons keep theirs).
    const PropLook* propLook = st.has("look") && _page ? findPropLook(st.get("look")) : nullptr;
    Look look = propLook         ? Look::Auto
                : st.has("look") ? lookByName(st.get("look"))
                                 : lookForClip(st.name);
    // look=none is not an error: it turns the body off further down and leaves the rest of the
    // clip in place.
    if (st.has("look") && !propLook && look == Look::Auto && st.get("look") != "none") {
      throw SceneError(st.where() + "unknown look " + st.get("look"));
    }
    rt::Argb color = st.has("color") ? toColor(st, st.get("color")) : paletteColor(st.name);

    Script script = parseCues(st, group);
    Script extra = parseDo(st, group);
    auto& tl = s.timeline;
    tl.labels = parseLabels(st);
    // The last frame that any cue or operation needs; the default lengths below are stretched to
    // hold it.
    int maxCue = 1;
    for (auto& [f, op] : script) maxCue = std::max(maxCue, f);
    for (auto& [f, op] : extra) maxCue = std::max(maxCue, f);

    std::vector<KeyDefinition> keys;
    Script structural;
    auto add = [&](int frame, ScriptOp::Kind k) {
      ScriptOp op;
      op.kind = k;
      structural.emplace_back(frame, op);
    };
    bool area = kind == "multi" || kind == "oneshot" || kind == "toggle" || kind == "hold";
    if (st.has("area")) area = st.get("area") == "yes";
    bool body = !(st.get("look") == "none");
    PropMotion motion;

    if (kind == "multi") {
      std::vector<int> rest = st.has("rest") ? intList(st, "rest") : std::vector<int>{1};
      if (rest.empty() || rest[0] != 1) throw SceneError(st.where() + "rest frames start with 1");
      for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] <= rest[i - 1]) throw SceneError(st.where() + "rest frames must increase");
      }
      // The last rest gets about as much room as the one before it. Rests 1, 21, 37 leave a gap of
      // 16 and give 53 frames; a lone rest at 1 uses 12 and gives 13, unless a later cue asks for
      // more.
      int lastGap = rest.size() > 1 ? rest.back() - rest[rest.size() - 2] : 12;
      int frames = st.has("frames") ? toInt(st, st.get("frames"), "frames")
                                    : std::max(rest.back() + std::max(8, lastGap), maxCue + 2);
      tl.frameCount = frames;
      for (size_t i = 0; i < rest.size(); ++i) {
        int next = i + 1 < rest.size() ? rest[i + 1] : frames;
        keys.push_back(restPose(rest[i], static_cast<int>(i), next > rest[i]));
        // The lively pose goes halfway, at frame 11 between rests 1 and 21. Between neighbouring
        // frames such as 1 and 2 the midpoint falls on the rest itself, and the pose is left out.
        int mid = (rest[i] + next) / 2;
        if (mid > rest[i] && mid < next) keys.push_back(excited(mid, static_cast<int>(i)));
        add(rest[i], ScriptOp::Kind::Stop);
      }
      // Ends in the neutral pose, so that going round from the last frame to frame 1 shows no
      // jump. When the last rest is also the last frame there is no room for it.
      if (frames > rest.back()) keys.push_back(restPose(frames, 0, false));
      motion.rests = rest;
      motion.stepped = rest.size() > 1;  // one rest frame: every press plays it all, once
      if (st.has("sounds")) {
        ScriptOp op;
        op.kind = ScriptOp::Kind::Sounds;
        op.list = soundList(st, st.get("sounds"));
        op.group = group;
        // Put in front so that the list of sounds comes before any cue that also stands on frame
        // 1.
        script.insert(script.begin(), {1, op});
      }
    } else if (kind == "oneshot") {
      if (!st.has("end")) throw SceneError(st.where() + "oneshot needs end=");
      int end = toInt(st, st.get("end"), "end");
      int frames = st.has("frames") ? toInt(st, st.get("frames"), "frames") : end;
      if (end < 2 || end > frames) throw SceneError(st.where() + "end must lie in 2..frames");
      tl.frameCount = frames;
      keys.push_back(restPose(1, 0, true));
      // About one lively pose for each 12 frames, between one and six. With end=49 there are 4
      // beats, on frames 10, 20, 29 and 39.
      int beats = std::clamp((end - 1) / 12, 1, 6);
      for (int b = 1; b <= beats; ++b) {
        int f = 1 + (end - 1) * b / (beats + 1);
        // Integer division can put a beat on a frame already taken. With end=2 the only beat falls
        // on frame 1 and is skipped, which keeps the keys strictly rising.
        if (f > keys.back().frame && f < end) keys.push_back(excited(f, b));
      }
      keys.push_back(restPose(end, 0, false));
      // stop=no: frame 1 has no script of its own; the base alone keeps the prop at rest.
      if (st.get("stop", "yes") != "no") add(1, ScriptOp::Kind::Stop);
      // The repeat stands on end, not on the last frame; frames= may be larger and leave frames
      // after it.
      add(end, ScriptOp::Kind::Repeat);
      motion.rests = {1};
    } else if (kind == "toggle") {
      tl.frameCount = 2;
      keys.push_back(restPose(1, 0, false));
      keys.push_back(pose(2, 0, -6, 1.1, 1.1, 6, false));
      std::vector<std::string> pair = soundList(st, st.get("sounds"));
      // Repeats are expanded before the count, so "a*2" is a valid pair.
      if (pair.size() != 2) throw SceneError(st.where() + "toggle needs sounds=into1,into2");
      ScriptOp op;
      op.kind = ScriptOp::Kind::Sounds;
      op.list = pair;
      op.group = group;
      script.insert(script.begin(), {1, op});
      add(1, ScriptOp::Kind::Stop);
      add(2, ScriptOp::Kind::Stop);
      motion.rests = {1, 2};
      motion.stepped = true;
      // Marks the switched-on state: it exists on frame 2 alone and lies at depth 0, under the
      // body. It is taken out again below if the prop's own drawing shows the state.
      ChildDefinition glow;
      glow.kind = ChildDefinition::Kind::Shape;
      glow.name = "glow";
      glow.shape = drawGlow(w, h, color);
      glow.depth = 0;
      glow.firstFrame = glow.lastFrame = 2;
      glow.keys.push_back(KeyDefinition{.frame = 2});
      tl.children.push_back(std::move(glow));
    } else if (kind == "lang") {
      static const char* locales[] = {"pl", "en", "es", "ru", "ch"};
      tl.frameCount = 5;
      // The five languages name the frames, so any labels= of the statement is dropped.
      tl.labels.clear();
      body = false;
      for (int i = 0; i < 5; ++i) {
        // A language without words of its own falls back to English, and from there to Polish:
        // with only pl and en given, the es, ru and ch frames show the English text.
        std::string text = st.get(locales[i], st.get(i == 0 ? "pl" : "en", st.get("pl")));
        tl.labels.push_back({locales[i], i + 1});
        ChildDefinition t;
        t.kind = ChildDefinition::Kind::Text;
        t.name = "text";
        // The frame already chooses the language, so each field carries its words as a single
        // entry, under pl in all five.
        t.text.byLocale["pl"] = text;
        t.text.size = st.has("textSize") ? toDouble(st, st.get("textSize"), "textSize") : 28;
        t.text.width = st.has("width") ? toDouble(st, st.get("width"), "width") : 400;
        t.text.align = rt::TextDefinition::Align::Center;
        t.text.color = 0xFF3B2F5C;
        t.text.bold = true;
        t.depth = 1;
        t.firstFrame = t.lastFrame = i + 1;
        // Moves the field left by half its width to centre it on the clip's origin: a width of 400
        // gives x -200.
        t.keys.push_back(KeyDefinition{.frame = i + 1, .x = -t.text.width / 2});
        tl.children.push_back(std::move(t));
      }
      // The base goes to the current language's frame and stops there; frame 1 stops the
      // clip before the base has chosen.
      add(1, ScriptOp::Kind::Stop);
    } else {  // hold, clip, symbol
      if (kind == "hold" && st.has("sounds")) {
        ScriptOp op;
        op.kind = ScriptOp::Kind::Sounds;
        op.list = soundList(st, st.get("sounds"));
        op.group = group;
        script.insert(script.begin(), {1, op});
      }
      // A symbol is just as long as its operations need, a single frame if it has none. The others
      // get at least 24 frames, and 8 after the last operation: one on frame 30 gives 38.
      int frames = st.has("frames")
                       ? toInt(st, st.get("frames"), "frames")
                       : (kind == "symbol" ? std::max(1, maxCue) : std::max(24, maxCue + 8));
      tl.frameCount = frames;
      if (frames > 1) {
        keys.push_back(restPose(1, 0, true));
        keys.push_back(pose(frames / 2 + 1 > 1 ? frames / 2 + 1 : 2, 0, -10, 1.05, 0.97, 5, true));
        // With two frames the middle key would land on the last one. It is removed, and the first
        // key is turned into a still pose, as it has nothing left to move to.
        if (keys.back().frame >= frames)
          keys.pop_back(), keys.back().tween = false, keys.back().ease = 0;
        else
          keys.push_back(restPose(frames, 0, false));
      } else {
        keys.push_back(restPose(1, 0, false));
      }
    }
    if (tl.frameCount < 1 || tl.frameCount > 100000)
      throw SceneError(st.where() + "frames out of range");
    motion.frameCount = tl.frameCount;
    // These kinds add no stop of their own, so looking through do= is enough to tell a resting
    // clip from a looping one.
    if (kind == "hold" || kind == "clip" || kind == "symbol") {
      // A clip that stops on frame 1 rests there until it is played; the others loop.
      bool rests = std::any_of(extra.begin(), extra.end(), [](const auto& e) {
        return e.first == 1 && e.second.kind == ScriptOp::Kind::Stop;
      });
      if (rests) motion.rests = {1};
    }
    // Counts the looks per page artwork, for clickable kinds that really get a drawing.
    if (body && _page &&
        (kind == "multi" || kind == "oneshot" || kind == "toggle" || kind == "hold") &&
        (propLook || look != Look::Auto)) {
      ++_propLooks[_page->artwork][propLook ? propLookName(*propLook) : plainLookName(look)];
    }

    if (body && propLook) {
      bool showsState = false;
      for (auto& c : drawProp(*propLook, w, h, color, st.has("color"), keys, motion, &showsState))
        tl.children.push_back(std::move(c));
      if (showsState) {
        std::erase_if(tl.children, [](const ChildDefinition& c) { return c.name == "glow"; });
      }
    } else if (body && look != Look::Auto) {
      ChildDefinition b;
      b.kind = ChildDefinition::Kind::Shape;
      b.name = "body";
      b.shape = drawLook(look, w, h, color);
      b.depth = 1;
      b.firstFrame = 1;
      b.lastFrame = tl.frameCount;
      b.keys = keys;
      tl.children.push_back(std::move(b));
    }
    if (area) {
      ChildDefinition a;
      a.kind = ChildDefinition::Kind::Symbol;
      a.name = "area";
      // The area has one key and spans the whole timeline, so it stays put while the body hops and
      // turns.
      a.className = hitArea(w, h);
      a.depth = 2;
      a.firstFrame = 1;
      a.lastFrame = tl.frameCount;
      a.keys.push_back(KeyDefinition{});
      tl.children.push_back(std::move(a));
    }
    // A stop or repeat that do= places itself (to order it before a cue, say) is not added twice.
    std::erase_if(structural, [&](const auto& entry) {
      // Both frame and kind must match: do=1:stop replaces the stop on frame 1 but leaves those on
      // other rest frames.
      return std::any_of(extra.begin(), extra.end(), [&](const auto& e) {
        return e.first == entry.first && e.second.kind == entry.second.kind;
      });
    });
    // Per frame: the cues, then the other operations, then the stop or repeat that ends it.
    for (auto* list : {&script, &extra, &structural}) {
      for (auto& [frame, op] : *list) {
        // The one range check for all three lists, possible only now that the length is final.
        // Frames count from 1.
        if (frame < 1 || frame > tl.frameCount) {
          throw SceneError(st.where() + "frame " + std::to_string(frame) + " lies outside the " +
                           std::to_string(tl.frameCount) + " frames of " + st.name);
        }
        tl.scripts[frame].push_back(op);
      }
    }
    // A symbol is only defined unless in= places it; the other kinds go onto the open page.
    // Outside a page they need in=, or place() refuses them.
    std::string in = st.get("in", kind == "symbol" ? "none" : "-");
    // Takes the symbol by move, so the lines after it use the statement's name.
    addSymbol(st, std::move(s));
    if (in != "none") place(st, st.name, st.get("as", st.name), w, h, true);
  }

  // Queues a placement without looking its container up. at= or an automatic spot gives a single
  // key, and keys= replaces it.
  void place(const SceneStatement& st, const std::string& cls, const std::string& instance,
             double /*w*/, double /*h*/, bool isClip) {
    std::string in = st.get("in", "-");
    if (in == "none") return;
    if (in == "-" && !_page)
      throw SceneError(st.where() + "placed outside a page: give in=SYMBOL or in=none");
    Placement p;
    // The artwork's name is written down now, because the page is gone by the time placements are
    // attached.
    p.container = in == "-" ? _page->artwork : in;
    p.from = &st;
    if (_page) p.page = _page->artwork;
    p.child.kind = ChildDefinition::Kind::Symbol;
    p.child.className = cls;
    p.child.name = instance;
    std::pair<double, double> at;
    if (st.has("at")) {
      at = toPair(st, "at");
    } else {
      at = autoSpot(isClip);
    }
    KeyDefinition k;
    k.x = at.first;
    k.y = at.second;
    // On a clip statement frames= is its own length, so only child and text read it as a span:
    // "3-9" stands from frame 3 to frame 9.
    if (st.has("frames") && (st.kind == "child" || st.kind == "text")) {
      auto span = split(st.get("frames"), '-');
      if (span.size() != 2) throw SceneError(st.where() + "frames of a child are FIRST-LAST");
      p.child.firstFrame = toInt(st, span[0], "first frame");
      p.child.lastFrame = toInt(st, span[1], "last frame");
    }
    k.frame = p.child.firstFrame;
    p.child.keys.push_back(k);
    if (st.has("keys")) p.child.keys = parseKeys(st, p.child.firstFrame);
    _placements.push_back(std::move(p));
  }

  // Clips without a place of their own are spread over the picture row by row; star spots go
  // to spots of their own between them.
  std::pair<double, double> autoSpot(bool isClip) {
    // There is no counter outside a page, so everything placed there without at= gets the same
    // first spot.
    int i = _page ? _page->autoSlot++ : 0;
    // Large steps with a modulo scatter the stars within x 150 to 909 and y 170 to 589: slot 1
    // lands on (487, 381).
    if (!isClip) return {150.0 + (i * 337) % 760, 170.0 + (i * 211) % 420};
    // Six columns and four rows, odd rows shifted by 60: slot 7 is column 1, row 1, at (330, 380).
    // From slot 24 on the spots repeat.
    int col = i % 6, row = (i / 6) % 4;
    return {110.0 + col * 160 + (row % 2) * 60, 250.0 + row * 130};
  }

  // Turns the gathered page into symbols. Without an open page it does nothing, so callers need
  // not check first.
  void endPage() {
    if (!_page) return;
    Page& p = *_page;
    const SceneStatement& st = *p.statement;
    // Plane statements win over planes= on the page, then come the names supplied by the options,
    // and last the three standard ones.
    if (p.planes.empty()) {
      std::vector<std::string> names = p.defaultPlanes;
      if (names.empty()) {
        auto it = _options.planes.find(p.artwork);
        if (it != _options.planes.end()) names = it->second;
      }
      if (names.empty()) names = {"plan_tlo", "plan_srodek", "plan_przod"};
      for (size_t i = 0; i < names.size(); ++i) p.planes.emplace_back(names[i], planeColor(i));
    }
    if (!p.hasStars) {
      for (int i = 0; i < p.starCount; ++i) {
        // Queued after the page's own clips, so the automatic stars get greater depths than those
        // placed on the same artwork.
        Placement star;
        star.container = p.artwork;
        star.from = &st;
        star.child.kind = ChildDefinition::Kind::Symbol;
        star.child.className = "Star";
        star.child.name = "s" + std::to_string(i);
        star.child.keys.push_back(
            KeyDefinition{.frame = 1, .x = 140.0 + (i * 263) % 760, .y = 150.0 + (i * 157) % 430});
        _placements.push_back(std::move(star));
      }
    }
    SymbolDefinition art;
    art.name = p.artwork;
    art.base = p.base;
    // Planes take depths from 0 in the order declared; what is placed on the artwork later goes
    // above them.
    int depth = 0;
    for (size_t i = 0; i < p.planes.size(); ++i) {
      const auto& [name, color] = p.planes[i];
      // Such a plane is drawn by a symbol from the sources, so no backdrop is built. It gets no
      // _planeSymbol entry either: a clip that should stand in it must give that symbol's own name
      // in in=.
      if (auto own = p.planeClass.find(name); own != p.planeClass.end()) {
        ChildDefinition c;
        c.kind = ChildDefinition::Kind::Symbol;
        c.name = name;
        c.className = own->second;
        c.depth = depth++;
        c.keys.push_back(KeyDefinition{});
        art.timeline.children.push_back(std::move(c));
        continue;
      }
      SymbolDefinition plane;
      // The artwork's name in front lets several pages have planes of the same name.
      plane.name = p.artwork + "__" + name;
      plane.base = "MovieClip";
      ChildDefinition backdrop;
      backdrop.kind = ChildDefinition::Kind::Shape;
      backdrop.shape = drawBackdrop(p.artwork, name, static_cast<int>(i),
                                    static_cast<int>(p.planes.size()), color);
      backdrop.keys.push_back(KeyDefinition{});
      plane.timeline.children.push_back(std::move(backdrop));
      plane.timeline.scripts[1].push_back(stopOperation());
      _planeSymbol[p.artwork + "/" + name] = plane.name;
      addSymbol(st, std::move(plane));
      ChildDefinition c;
      c.kind = ChildDefinition::Kind::Symbol;
      c.name = name;
      c.className = p.artwork + "__" + name;
      c.depth = depth++;
      c.keys.push_back(KeyDefinition{});
      art.timeline.children.push_back(std::move(c));
    }
    _artworkDepth[p.artwork] = depth;
    _artworkOf[p.artwork] = p.artwork;
    addSymbol(st, std::move(art));
    _pageOfArtwork.insert(p.artwork);
    // Ends the life of `p`, so it has to stay the last step.
    _page.reset();
  }

  // Gives each queued placement its container, frames and depth. No symbol is added from here on,
  // so references into _symbols stay good.
  void attachPlacements() {
    std::map<std::string, int> nextDepth;
    for (auto& pl : _placements) {
      std::string target = pl.container;
      // A plane is named by its instance name within the page that placed the clip.
      for (const auto& art : _pageOfArtwork) {
        auto it = _planeSymbol.find(art + "/" + target);
        // Only planes of the page that queued the clip count, and such a plane is preferred to a
        // symbol of the same name.
        if (it != _planeSymbol.end() && pl.from && pl.page == art) target = it->second;
      }
      auto idx = _index.find(target);
      if (idx == _index.end())
        throw SceneError(pl.from->where() + "no symbol or plane named " + pl.container);
      SymbolDefinition& s = _symbols[idx->second];
      int& d = nextDepth.try_emplace(s.name, 0).first->second;
      // On first use of a container, starts above the children it already has: an artwork with
      // planes at depths 0, 1 and 2 gives its first placed child depth 3.
      if (d == 0) {
        for (const auto& c : s.timeline.children) d = std::max(d, c.depth + 1);
      }
      if (pl.child.lastFrame < pl.child.firstFrame || pl.child.lastFrame > s.timeline.frameCount) {
        if (pl.from->kind == "child" || pl.from->kind == "text") {
          throw SceneError(pl.from->where() + "frames lie outside the " +
                           std::to_string(s.timeline.frameCount) + " frames of " + s.name);
        }
      }
      // Without frames= a child stands on every frame of its container.
      if (!((pl.from->kind == "child" || pl.from->kind == "text") && pl.from->has("frames")))
        pl.child.lastFrame = std::max(1, s.timeline.frameCount);
      // Runs after lastFrame is settled. Keys rise in order, so the last one speaks for them all.
      if (pl.child.keys.back().frame > pl.child.lastFrame) {
        throw SceneError(pl.from->where() + "a key lies after the last frame of " + pl.child.name +
                         " in " + s.name);
      }
      // Depth follows the order of the statements: what is written later lies on top.
      pl.child.depth = d++;
      s.timeline.children.push_back(pl.child);
    }
  }

  // A reference, so the caller's options must outlive the compiler.
  const SceneOptions& _options;
  // Set from a page statement until endPage(); empty means that statements stand outside any page.
  std::optional<Page> _page;
  std::map<std::string, std::map<std::string, int>> _propLooks;
  std::vector<SymbolDefinition> _symbols;
  std::set<std::string> _names;
  // Position in _symbols by symbol name.
  std::map<std::string, size_t> _index;
  std::vector<Placement> _placements;
  // From "artwork/plane" to the name of the symbol built for that plane.
  std::map<std::string, std::string> _planeSymbol;
  std::map<std::string, int> _artworkDepth;
  std::map<std::string, std::string> _artworkOf;
  std::set<std::string> _pageOfArtwork;
};

}  // namespace

// Each call starts with a fresh compiler, so names must be unique only among the sources passed
// together, and containers are found only among them. The first error ends the run with a
// SceneError.
rt::PackageDefinition compileScenes(const std::vector<SceneSource>& sources,
                                    const SceneOptions& options) {
  return Compiler(options).run(sources);
}

}  // namespace assets
