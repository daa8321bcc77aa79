#pragma once

// The plain content of a scenes package, as the loader reads it and the asset builder writes it.
// Nothing here knows about display objects: the class space turns symbols into clips.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Timeline.h"  // FrameLabel

namespace rt {

// Colours are 0xAARRGGBB.
using Argb = std::uint32_t;

struct PathCommand {
  enum class Kind { MoveTo, LineTo, QuadTo, CubicTo, Close };
  Kind kind = Kind::MoveTo;
  // MoveTo/LineTo: x, y. QuadTo: control, end. CubicTo: control 1, control 2, end.
  double v[6] = {0, 0, 0, 0, 0, 0};

  bool operator==(const PathCommand&) const = default;
};

// One filled and/or stroked path of a shape.
struct ShapePart {
  std::vector<PathCommand> commands;
  std::optional<Argb> fill;
  std::optional<Argb> stroke;
  double strokeWidth = 1.0;

  bool operator==(const ShapePart&) const = default;
};

struct ShapeDefinition {
  std::vector<ShapePart> parts;

  bool operator==(const ShapeDefinition&) const = default;
};

// A text box; the text is given per locale code ("pl", "en", "es", "ru", "ch"), and a locale
// that has none shows the Polish text.
struct TextDefinition {
  std::map<std::string, std::string> byLocale;
  double size = 24.0;
  Argb color = 0xFF000000;
  double width = 0.0;  // 0: as wide as the text
  enum class Align { Left, Center, Right };
  Align align = Align::Left;
  bool bold = false;

  bool operator==(const TextDefinition&) const = default;
};

// Placement of a child at one key frame. Interpolation runs from this key to the next when
// `tween` is set (eased by `ease`, -1 .. 1: negative eases in, positive out); otherwise the values
// hold until the next key.
struct KeyDefinition {
  int frame = 1;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // degrees
  double alpha = 1;
  bool tween = false;
  double ease = 0;

  bool operator==(const KeyDefinition&) const = default;
};

// One child that the timeline places for a span of frames. Exactly one kind of content.
struct ChildDefinition {
  enum class Kind { Symbol, Shape, Text, Bitmap };
  Kind kind = Kind::Symbol;
  std::string name;       // instance name, may be empty
  std::string className;  // Kind::Symbol: a package symbol or a class of the class space
  ShapeDefinition shape;  // Kind::Shape
  TextDefinition text;    // Kind::Text
  std::string bitmap;     // Kind::Bitmap: name in the package's bitmap table
  int depth = 0;          // lower depths are drawn first
  int firstFrame = 1;
  int lastFrame = 1;
  std::vector<KeyDefinition> keys;  // at least one; the first at firstFrame, increasing frames

  bool operator==(const ChildDefinition&) const = default;
};

// The fixed vocabulary of frame-script operations.
struct ScriptOp {
  enum class Kind {
    Stop,        // the clip's stop()
    Play,        // the clip's play()
    Repeat,      // repeat(): ends an animation
    Reset,       // reset(): the step count starts again
    Goto,        // go to `frame` or `label`, then play or stop (`play`)
    Sound,       // request the sound `name` of `group`
    Halt,        // halt the sound `name` of `group`
    Sounds,      // the clip's sound list `list` in `group`
    Steps,       // steps := `number`
    Call,        // the callback slot `name` when page code has set it
    PointerOff,  // the clip stops taking pointer input; with `children`, its children too
    Show,        // the child `name` becomes visible
    Hide,        // the child `name` becomes invisible
  };
  Kind kind = Kind::Stop;
  int frame = 0;  // Goto by number; 0 when by label
  std::string label;
  bool play = false;              // Goto: play (true) or stop
  std::string name;               // Sound, Halt: sound name; Call: slot; Show, Hide: child name
  std::string group;              // Sound, Halt, Sounds
  std::vector<std::string> list;  // Sounds
  int number = 0;                 // Steps
  bool children = false;          // PointerOff

  bool operator==(const ScriptOp&) const = default;
};

struct TimelineDefinition {
  int frameCount = 1;
  std::vector<FrameLabel> labels;  // in timeline order
  std::vector<ChildDefinition> children;
  // Frame number -> operations, run in the order written.
  std::map<int, std::vector<ScriptOp>> scripts;

  bool operator==(const TimelineDefinition&) const = default;
};

struct SymbolDefinition {
  std::string name;
  std::string base;  // a runtime class, an application class or another symbol
  TimelineDefinition timeline;

  bool operator==(const SymbolDefinition&) const = default;
};

struct BitmapDefinition {
  std::string name;
  std::string file;  // entry of the container
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // the encoded image (PNG or JPEG) as stored

  bool operator==(const BitmapDefinition&) const = default;
};

struct PackageDefinition {
  int version = 1;
  std::string root;  // the symbol a packaged animation shows; may be empty
  std::vector<SymbolDefinition> symbols;
  std::vector<BitmapDefinition> bitmaps;

  const SymbolDefinition* findSymbol(const std::string& name) const;
  const BitmapDefinition* findBitmap(const std::string& name) const;

  bool operator==(const PackageDefinition&) const = default;
};

}  // namespace rt
