/*
 * Makes display objects by class name, from factories registered in code and from symbols defined
 * in packages. addPackage() checks and measures a package before it stores any symbol; create()
 * then follows a symbol's bases to a registered class and hands its factory the symbol's timeline.
 * Timelines are built at first use and bitmaps decoded when first placed, and both are kept for
 * later objects. Everything lives in one shared State, which the factories given out hold only
 * weakly, so they may outlive the space.
 */
#include "runtime/package/ClassSpace.h"

#include <algorithm>
#include <set>

#include "runtime/base/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/formats/ImageDecoder.h"
#include "runtime/package/FrameScriptInterpreter.h"
#include "runtime/package/PackageLoader.h"

namespace rt {
namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Colours carry their alpha in the top byte: 0x80FF0000 becomes colour 0xFF0000 with alpha 128 /
// 255, about 0.5.
void drawShape(Graphics& g, const ShapeDefinition& shape) {
  for (const ShapePart& part : shape.parts) {
    if (part.stroke) {
      g.lineStyle(part.strokeWidth, *part.stroke & 0xFFFFFFu,
                  ((*part.stroke >> 24) & 0xFF) / 255.0);
    } else {
      // Clears the line style, which would otherwise carry over from the part before.
      g.lineStyle();
    }
    if (part.fill) g.beginFill(*part.fill & 0xFFFFFFu, ((*part.fill >> 24) & 0xFF) / 255.0);
    for (const PathCommand& c : part.commands) {
      using K = PathCommand::Kind;
      switch (c.kind) {
        case K::MoveTo:
          g.moveTo(c.v[0], c.v[1]);
          break;
        case K::LineTo:
          g.lineTo(c.v[0], c.v[1]);
          break;
        case K::QuadTo:
          g.curveTo(c.v[0], c.v[1], c.v[2], c.v[3]);
          break;
        case K::CubicTo:
          g.cubicCurveTo(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
          break;
        case K::Close:
          break;  // a fill closes itself; a stroke is closed by its own last line
      }
    }
    if (part.fill) g.endFill();
  }
}

// The slot where makeText() leaves a text's table of languages for showLocale() to find. Both
// sides must use the same map type, as the slot is read back by type.
constexpr const char* kLocaleTexts = "localeTexts";

// The locale's text, else the Polish one.
std::string textFor(const std::map<std::string, std::string>& byLocale, const std::string& locale) {
  auto it = byLocale.find(locale);
  // An entry that exists but is empty counts as found, so "pl" steps in only for a missing locale.
  // With neither present the text is empty.
  if (it == byLocale.end()) it = byLocale.find("pl");
  return it == byLocale.end() ? std::string() : it->second;
}

std::shared_ptr<TextField> makeText(const TextDefinition& t, const std::string& locale) {
  auto field = std::make_shared<TextField>();
  TextFormat f;
  f.size = t.size;
  // The top byte is dropped, so unlike a shape's fill a text gets no alpha from its colour:
  // 0x80336699 becomes 0x336699.
  f.color = t.color & 0xFFFFFFu;
  f.bold = t.bold;
  f.align = t.align == TextDefinition::Align::Center  ? TextAlign::Center
            : t.align == TextDefinition::Align::Right ? TextAlign::Right
                                                      : TextAlign::Left;
  field->setFormat(f);
  field->setSelectable(false);
  // Only a text with a given width wraps; without one it gets neither wrapping nor a set width.
  if (t.width > 0) {
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setWidth(t.width);
  }
  field->setAutoSize(f.align == TextAlign::Center  ? TextAutoSize::Center
                     : f.align == TextAlign::Right ? TextAutoSize::Right
                                                   : TextAutoSize::Left);
  field->setText(textFor(t.byLocale, locale));
  // A text given in several languages can show another one later (ClassSpace::showLocale).
  if (t.byLocale.size() > 1) field->setSlot(kLocaleTexts, t.byLocale);
  return field;
}

Keyframe toKeyframe(const KeyDefinition& k) {
  Keyframe out;
  out.frame = k.frame;
  out.x = k.x;
  out.y = k.y;
  out.scaleX = k.scaleX;
  out.scaleY = k.scaleY;
  out.rotation = k.rotation;
  out.alpha = k.alpha;
  out.tween = k.tween;
  out.ease = k.ease;
  return out;
}

}  // namespace

// Gives a container without a playhead the look of a timeline's first frame. The timeline is not
// kept, so children that start later never appear.
void placeFrameOne(DisplayObjectContainer& target, const Timeline& tl) {
  std::vector<const ChildPlacement*> first;
  for (const auto& c : tl.children) {
    // Frames count from 1 and both ends belong to the range: 1 to 10 is placed, 2 to 10 is not.
    if (c.firstFrame <= 1 && c.lastFrame >= 1) first.push_back(&c);
  }
  // Children are added from the lowest depth up, so higher ones are drawn over them: depths 1, 5,
  // 3 go in as 1, 3, 5. The stable sort keeps the package's order among equal depths.
  std::stable_sort(first.begin(), first.end(),
                   [](auto* a, auto* b) { return a->depth < b->depth; });
  for (const ChildPlacement* c : first) {
    auto child = DisplayObject::makeNamed(c->name, c->factory);
    if (!child) continue;
    if (!c->keyframes.empty()) applyKeyframe(*child, keyframeAt(c->keyframes, 1));
    target.addChild(child);
  }
}

// Must be owned by a shared_ptr, as the ClassSpace constructor makes it: childFactory() takes a
// weak reference to it from weak_from_this().
struct ClassSpace::State : std::enable_shared_from_this<ClassSpace::State> {
  struct Package {
    std::shared_ptr<const PackageDefinition> definition;
    // Holds null for a name that was not found or could not be decoded, so it is not tried again.
    std::map<std::string, std::shared_ptr<BitmapData>> decoded;
  };
  struct Symbol {
    std::shared_ptr<Package> package;
    // Points into the definition held by `package`, which therefore has to stay in the symbol
    // beside it.
    const SymbolDefinition* definition = nullptr;
    std::shared_ptr<const Timeline> timeline;  // built on first use
    Size size;
  };

  // Looked up before `symbols`, so a registered class wins over a symbol of the same name.
  std::map<std::string, ClassFactory> registered;
  // The texts made in several languages that still live, on the display tree or not.
  std::vector<std::weak_ptr<TextField>> localeTexts;
  // The length of localeTexts right after the last clearing, from which the next one is reckoned.
  std::size_t localeTextsPruned = 0;
  std::map<std::string, Symbol> symbols;
  // Registered classes that take their artwork from the package symbol of the same name.
  std::set<std::string> symbolClasses;
  std::shared_ptr<FrameScriptHooks> hooks = std::make_shared<FrameScriptHooks>();

  // Asks the hook at every call, so a hook set later counts for the next text made. A missing hook
  // or an empty answer means "pl".
  std::string locale() const {
    std::string l = hooks->locale ? hooks->locale() : std::string();
    return l.empty() ? "pl" : l;
  }

  // Bitmap objects of the same name in a package share one BitmapData, so a change to its pixels
  // shows in all of them.
  std::shared_ptr<BitmapData> bitmap(Package& pkg, const std::string& name) {
    auto it = pkg.decoded.find(name);
    if (it != pkg.decoded.end()) return it->second;
    std::shared_ptr<BitmapData> data;
    if (const BitmapDefinition* def = pkg.definition->findBitmap(name)) {
      std::string error;
      data = ImageDecoder::decodeBitmapData(def->bytes.data(), def->bytes.size(), &error);
      if (!data) debugLog("package bitmap " + inQuotes(name) + " cannot be decoded: " + error);
    }
    // Failures are stored too, so a broken image is logged once and not at every placement.
    pkg.decoded[name] = data;
    return data;
  }

  std::function<std::shared_ptr<DisplayObject>()> childFactory(
      const ChildDefinition& c, const std::shared_ptr<Package>& pkg) {
    // The State owns the symbols, their timelines and, through these, the functions made here. A
    // strong reference back would close a ring and nothing in it would ever be freed.
    std::weak_ptr<State> weak = weak_from_this();
    using K = ChildDefinition::Kind;
    switch (c.kind) {
      case K::Symbol:
        return [weak, name = c.className]() -> std::shared_ptr<DisplayObject> {
          auto self = weak.lock();
          std::shared_ptr<DisplayObject> o = self ? self->create(name) : nullptr;
          // An empty Sprite stands in when the symbol yields nothing or the space is gone, so the
          // timeline still has an object to place.
          return o ? o : std::make_shared<Sprite>();
        };
      case K::Shape:
        // The shape is copied into the function, which therefore needs neither the State nor the
        // package.
        return [shape = c.shape]() -> std::shared_ptr<DisplayObject> {
          auto s = std::make_shared<Shape>();
          drawShape(s->graphics(), shape);
          return s;
        };
      case K::Text:
        return [weak, text = c.text]() -> std::shared_ptr<DisplayObject> {
          auto self = weak.lock();
          // Once the space is gone the text comes out in Polish and is not recorded for
          // showLocale().
          auto field = makeText(text, self ? self->locale() : "pl");
          if (self && text.byLocale.size() > 1) self->keepLocaleText(field);
          return field;
        };
      case K::Bitmap:
        // Holding the package strongly makes no ring, because a Package refers to no timeline or
        // factory.
        return [weak, pkg, name = c.bitmap]() -> std::shared_ptr<DisplayObject> {
          auto self = weak.lock();
          auto data = self ? self->bitmap(*pkg, name) : nullptr;
          return std::make_shared<Bitmap>(data, true);
        };
    }
    return {};
  }

  // The list is swept at 2 * pruned + 64 entries: first at 64, and if 40 of those still live, next
  // at 144. The cost of sweeping is thus spread over many additions, and dead entries cannot pile
  // up without bound.
  void keepLocaleText(const std::shared_ptr<TextField>& field) {
    // Gone texts are dropped whenever the list has doubled since the last time.
    if (localeTexts.size() >= 2 * localeTextsPruned + 64) {
      std::erase_if(localeTexts, [](const auto& t) { return t.expired(); });
      localeTextsPruned = localeTexts.size();
    }
    localeTexts.push_back(field);
  }

  // Built once and shared by the objects made from the symbol. Take the Symbol by reference from
  // the map, since the result is stored in it. Child factories are only made here, not run, so the
  // timelines of nested symbols wait until those are created.
  std::shared_ptr<const Timeline> timelineOf(Symbol& s) {
    if (s.timeline) return s.timeline;
    const TimelineDefinition& def = s.definition->timeline;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = def.frameCount;
    tl->labels = def.labels;
    for (const ChildDefinition& c : def.children) {
      ChildPlacement p;
      p.name = c.name;
      p.factory = childFactory(c, s.package);
      p.depth = c.depth;
      p.firstFrame = c.firstFrame;
      p.lastFrame = c.lastFrame;
      for (const KeyDefinition& k : c.keys) p.keyframes.push_back(toKeyframe(k));
      tl->children.push_back(std::move(p));
    }
    for (const auto& [frame, ops] : def.scripts) {
      tl->scripts[frame] = FrameScriptInterpreter::compile(ops, hooks);
    }
    s.timeline = tl;
    return tl;
  }

  std::shared_ptr<DisplayObject> create(const std::string& name) {
    auto s = symbols.find(name);
    if (auto r = registered.find(name); r != registered.end()) {
      // Only a class from registerSymbolClass() gets the artwork of its namesake; a plain
      // registered class receives null even if such a symbol exists.
      const bool dressed = s != symbols.end() && symbolClasses.count(name) > 0;
      return r->second(dressed ? timelineOf(s->second) : nullptr);
    }
    if (s == symbols.end()) return nullptr;
    std::shared_ptr<const Timeline> tl = timelineOf(s->second);
    // Down the chain of symbols to the registered class that builds the object. Chains end:
    // packages are checked for cycles, and a symbol's base was defined before it was added.
    std::string base = s->second.definition->base;
    // A chain without repeats has at most symbols.size() steps, so the guard ends the loop even if
    // bases formed a ring.
    for (size_t guard = 0; guard <= symbols.size(); ++guard) {
      // The factory gets the timeline of the symbol asked for, not that of a base. If "Cat"
      // extends "Animal" and that extends "MovieClip", the MovieClip factory receives Cat's
      // timeline and Animal's is not used.
      if (auto r = registered.find(base); r != registered.end()) return r->second(tl);
      auto next = symbols.find(base);
      if (next == symbols.end()) return nullptr;
      base = next->second.definition->base;
    }
    return nullptr;
  }
};

// These three names are registered as plain classes, so a package symbol of the same name is
// passed over by addPackage().
ClassSpace::ClassSpace() : _state(std::make_shared<State>()) {
  registerClass(
      "MovieClip", [](std::shared_ptr<const Timeline> tl) -> std::shared_ptr<DisplayObject> {
        return tl ? std::make_shared<MovieClip>(std::move(tl)) : std::make_shared<MovieClip>();
      });
  registerClass("Sprite", [](std::shared_ptr<const Timeline> tl) -> std::shared_ptr<DisplayObject> {
    auto s = std::make_shared<Sprite>();
    // A Sprite does not play, so it gets the children of frame 1 only.
    if (tl) placeFrameOne(*s, *tl);
    return s;
  });
  registerClass("Shape", [](std::shared_ptr<const Timeline>) -> std::shared_ptr<DisplayObject> {
    return std::make_shared<Shape>();
  });
}

ClassSpace::~ClassSpace() = default;

// Changes the texts that live now; texts made afterwards take their language from the locale hook,
// so the caller has to bring both in line.
void ClassSpace::showLocale(const std::string& locale) {
  using Table = std::map<std::string, std::string>;
  for (const auto& weak : _state->localeTexts) {
    auto field = weak.lock();
    if (!field) continue;
    if (const auto* table = field->slotAs<Table>(kLocaleTexts))
      field->setText(textFor(*table, locale));
  }
}

FrameScriptHooks& ClassSpace::hooks() { return *_state->hooks; }

void ClassSpace::registerClass(const std::string& name, ClassFactory factory) {
  _state->registered[name] = std::move(factory);
  // Registering a name again as a plain class hides its symbol: create() passes no timeline and
  // symbol() answers null.
  _state->symbolClasses.erase(name);
}

// The package may come before or after this call, as create() looks for the symbol each time.
void ClassSpace::registerSymbolClass(const std::string& name, ClassFactory factory) {
  _state->registered[name] = std::move(factory);
  _state->symbolClasses.insert(name);
}

std::vector<std::string> ClassSpace::addPackage(std::shared_ptr<const PackageDefinition> package) {
  if (!package) return {};
  std::set<std::string> incoming;
  for (const auto& s : package->symbols) {
    // A symbol is taken if its name is new, or if a symbol class of that name has no artwork yet.
    // Any other is skipped without an error, so the first definition stays, and its name is
    // missing from the returned list.
    const bool dresses = _state->symbolClasses.count(s.name) > 0 && !_state->symbols.count(s.name);
    if (!hasClass(s.name) || dresses) incoming.insert(s.name);
  }
  // Names from the same package count as known, so symbols may refer to others that come later in
  // it.
  auto known = [&](const std::string& name) { return hasClass(name) || incoming.count(name) > 0; };
  for (const auto& s : package->symbols) {
    if (!incoming.count(s.name)) continue;
    if (!known(s.base)) {
      throw PackageError("scenes package: symbol " + inQuotes(s.name) +
                         " extends the unknown class " + inQuotes(s.base));
    }
    for (const auto& c : s.timeline.children) {
      if (c.kind == ChildDefinition::Kind::Symbol && !known(c.className)) {
        throw PackageError("scenes package: symbol " + inQuotes(s.name) +
                           " places the unknown class " + inQuotes(c.className));
      }
    }
  }
  // The last step that can reject the package. It comes before the first write to `symbols`, so a
  // PackageError leaves the space as it was.
  const std::map<std::string, Size> sizes = sizesOf(*package, incoming);
  auto pkg = std::make_shared<State::Package>();
  pkg->definition = package;
  std::vector<std::string> added;
  for (const auto& s : package->symbols) {
    if (!incoming.count(s.name)) continue;
    // The address stays valid because `pkg` holds the definition and the symbols in it are const.
    _state->symbols[s.name] = State::Symbol{pkg, &s, nullptr, sizes.at(s.name)};
    added.push_back(s.name);
  }
  return added;
}

ClassSpace::Size ClassSpace::sizeOf(const std::string& name) const {
  auto it = _state->symbols.find(name);
  if (isRegistered(name) || it == _state->symbols.end()) return Size{};
  return it->second.size;
}

// Post-order over the "places" edges of the incoming symbols, with an explicit stack: the
// chain being measured may be as long as the package allows. Symbols already in the space
// bring the sizes measured when they were added; a registered class counts as one object.
std::map<std::string, ClassSpace::Size> ClassSpace::sizesOf(
    const PackageDefinition& package, const std::set<std::string>& incoming) const {
  std::map<std::string, const SymbolDefinition*> byName;
  for (const auto& s : package.symbols) {
    if (incoming.count(s.name)) byName.emplace(s.name, &s);
  }
  std::map<std::string, Size> sizes;
  // The symbols on the chain being measured now; meeting one of them again means that it contains
  // itself.
  std::set<std::string> active;
  auto known = [&](const std::string& name) -> const Size* {
    if (auto it = sizes.find(name); it != sizes.end()) return &it->second;
    return nullptr;
  };
  for (const auto& [startName, start] : byName) {
    if (sizes.count(startName)) continue;
    // Each entry is a symbol and the index of its next child to look at.
    std::vector<std::pair<const SymbolDefinition*, size_t>> stack{{start, 0}};
    active.insert(startName);
    while (!stack.empty()) {
      auto& [symbol, next] = stack.back();
      const auto& children = symbol->timeline.children;
      if (next < children.size()) {
        // The index moves on before the descent, so the symbol resumes at the following child. The
        // push below may move the stack's entries and leave `symbol` and `next` dangling, hence
        // the immediate `continue`.
        const ChildDefinition& c = children[next++];
        if (c.kind != ChildDefinition::Kind::Symbol || !byName.count(c.className) ||
            known(c.className)) {
          continue;
        }
        if (active.count(c.className)) {
          throw PackageError("scenes package: symbol " + inQuotes(c.className) +
                             " contains itself");
        }
        active.insert(c.className);
        stack.emplace_back(byName.at(c.className), 0);
        continue;
      }
      // By now the incoming symbols placed here have been measured. Starting from 1 for the object
      // itself, a B with two shapes has nesting 2 and 3 objects; an A with B and one shape has
      // nesting 3 and 1 + 3 + 1 = 5 objects. Children count whatever their frames, even if they
      // never show together.
      Size size{1, 1};
      for (const ChildDefinition& c : children) {
        Size child{1, 1};
        if (c.kind == ChildDefinition::Kind::Symbol) {
          const Size* inPackage = known(c.className);
          child = inPackage ? *inPackage : sizeOf(c.className);
        }
        size.nesting = std::max(size.nesting, child.nesting + 1);
        // Held at one above the limit: a long list of children cannot make the sum grow further,
        // and the check below still sees it as too large.
        size.objects = std::min(size.objects + child.objects, kMaxObjects + 1);
      }
      const std::string& name = symbol->name;
      if (size.nesting > kMaxNesting) {
        throw PackageError("scenes package: symbol " + inQuotes(name) +
                           " nests display objects more than " + std::to_string(kMaxNesting) +
                           " levels deep");
      }
      if (size.objects > kMaxObjects) {
        throw PackageError("scenes package: symbol " + inQuotes(name) + " places more than " +
                           std::to_string(kMaxObjects) + " display objects");
      }
      sizes.emplace(name, size);
      active.erase(name);
      stack.pop_back();
    }
  }
  return sizes;
}

std::shared_ptr<DisplayObject> ClassSpace::addAnimation(
    std::shared_ptr<const PackageDefinition> package) {
  if (!package || package->root.empty()) {
    throw PackageError("scenes package: a packaged animation needs a root symbol");
  }
  // Copied first, because the package pointer is moved away in the next call.
  std::string root = package->root;
  addPackage(std::move(package));
  // If the space already had a class of the root's name, the object is made from that one.
  return create(root);
}

bool ClassSpace::hasClass(const std::string& name) const {
  return _state->registered.count(name) > 0 || _state->symbols.count(name) > 0;
}

bool ClassSpace::isRegistered(const std::string& name) const {
  return _state->registered.count(name) > 0;
}

const SymbolDefinition* ClassSpace::symbol(const std::string& name) const {
  // A plain registered class hides a symbol of its name; a symbol class shows the artwork it
  // wears.
  if (isRegistered(name) && !_state->symbolClasses.count(name)) return nullptr;
  auto it = _state->symbols.find(name);
  return it == _state->symbols.end() ? nullptr : it->second.definition;
}

std::shared_ptr<DisplayObject> ClassSpace::create(const std::string& name) const {
  return _state->create(name);
}

// The name is looked up at each call, so a class added after the factory was made is found. Once
// the space is gone the factory returns null.
std::function<std::shared_ptr<DisplayObject>()> ClassSpace::factory(const std::string& name) const {
  std::weak_ptr<State> weak = _state;
  return [weak, name]() -> std::shared_ptr<DisplayObject> {
    auto state = weak.lock();
    return state ? state->create(name) : nullptr;
  };
}

std::shared_ptr<const Timeline> ClassSpace::timeline(const std::string& name) const {
  if (isRegistered(name) && !_state->symbolClasses.count(name)) return nullptr;
  auto it = _state->symbols.find(name);
  // May build the timeline and store it in the shared State, although the method is const.
  return it == _state->symbols.end() ? nullptr : _state->timelineOf(it->second);
}

}  // namespace rt
