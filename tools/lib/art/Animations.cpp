/*
 * Builds the animations that are not pages as package definitions in memory: the intro, the
 * cut-scene hands, a cut-scene picture with its captions, and the drifting extras. The small
 * helpers at the top make one timeline child or one key. Each builder fills a symbol's timeline
 * with them and moves the symbol into a package whose root field names the symbol to start from.
 * Frames count from 1 and a child's first and last frame are both included. Symbols refer to each
 * other by class name, so the strings on both sides must match.
 */
#include "tools/lib/art/Animations.h"

#include "tools/lib/art/ExtraPictures.h"
#include "tools/lib/art/PlaceholderArt.h"

namespace assets {
namespace {

// Placed on a frame, it halts the timeline there; a timeline without it runs on and starts again.
rt::ScriptOp stopOperation() {
  rt::ScriptOp op;
  op.kind = rt::ScriptOp::Kind::Stop;
  return op;
}

using rt::ChildDefinition;
using rt::KeyDefinition;

// The child is on the timeline from `first` to `last`, both included: the hands pass the same
// number twice to show a shape for a single frame. The arguments are taken by value and moved on,
// so a caller may pass temporaries.
ChildDefinition shapeChild(std::string name, rt::ShapeDefinition shape, int depth, int first,
                           int last, std::vector<KeyDefinition> keys) {
  ChildDefinition c;
  c.kind = ChildDefinition::Kind::Shape;
  c.name = std::move(name);
  c.shape = std::move(shape);
  c.depth = depth;
  c.firstFrame = first;
  c.lastFrame = last;
  c.keys = std::move(keys);
  return c;
}

// The same as shapeChild, but sets the kind to Text and fills the text instead of the shape; the
// kind and the filled field must agree.
ChildDefinition textChild(std::string name, rt::TextDefinition text, int depth, int first, int last,
                          std::vector<KeyDefinition> keys) {
  ChildDefinition c;
  c.kind = ChildDefinition::Kind::Text;
  c.name = std::move(name);
  c.text = std::move(text);
  c.depth = depth;
  c.firstFrame = first;
  c.lastFrame = last;
  c.keys = std::move(keys);
  return c;
}

// Places another symbol by its class name. The frame range keeps its defaults, and
// cutsceneAnimation, the caller here, puts each named symbol into the same package.
ChildDefinition symbolChild(std::string name, std::string className, int depth,
                            std::vector<KeyDefinition> keys) {
  ChildDefinition c;
  c.kind = ChildDefinition::Kind::Symbol;
  c.name = std::move(name);
  c.className = std::move(className);
  c.depth = depth;
  c.keys = std::move(keys);
  return c;
}

// Bold, centred in a box `width` wide, in the Polish slot (the only one these texts use).
rt::TextDefinition centredText(std::string caption, double size, rt::Argb color, double width) {
  rt::TextDefinition text;
  // The cut-scene captions of the other languages go into this slot too: there the frame decides
  // the language, so "Onward!" is stored under "pl" on the frame labelled "en".
  text.byLocale["pl"] = std::move(caption);
  text.size = size;
  text.color = color;
  text.width = width;
  text.align = rt::TextDefinition::Align::Center;
  text.bold = true;
  return text;
}

// One scale serves both axes. `tween` makes the values glide towards the next key, so the last key
// of a row and the keys of still children pass false.
KeyDefinition key(int frame, double x, double y, double s = 1, double alpha = 1,
                  bool tween = true) {
  KeyDefinition k;
  k.frame = frame;
  k.x = x;
  k.y = y;
  k.scaleX = k.scaleY = s;
  k.alpha = alpha;
  k.tween = tween;
  return k;
}

// Wraps a single filled path without an outline as a shape.
rt::ShapeDefinition roundedRect(double x, double y, double w, double h, double r, rt::Argb color) {
  rt::ShapeDefinition s;
  rt::ShapePart p;
  p.commands = roundRectPath(x, y, w, h, r);
  p.fill = color;
  s.parts.push_back(std::move(p));
  return s;
}

// A radius of 0 gives square corners.
rt::ShapeDefinition rect(double x, double y, double w, double h, rt::Argb color) {
  return roundedRect(x, y, w, h, 0, color);
}

}  // namespace

// The sun and the title share a schedule: the sun is up at frame 60 and settled by 90, the title
// fades in from 40 to 70, both hold until 130 and both are gone at 150, leaving only the sky.
rt::PackageDefinition introAnimation() {
  rt::SymbolDefinition root;
  root.name = "intro_animation";
  root.base = "MovieClip";
  auto& tl = root.timeline;
  tl.frameCount = 150;
  // Laid out on the 1024-wide design frame on which the book centres the intro; the sky reaches
  // far past both sides, so that no screen, however wide, shows the page around it.
  tl.children.push_back(shapeChild("sky", rect(-600, 0, 2224, 768, 0xFF3B2F5C), 0, 1, 150,
                                   {key(1, 0, 0, 1, 1, false)}));
  // The sun starts at y 900, below the 768-high frame, swells to 1.2 on its way up, then settles
  // 20 lower at its normal size. In the last 20 frames it shrinks to 0.2 while it fades.
  rt::ShapeDefinition sun = drawLook(Look::Star, 220, 220, 0xFFF9D85E);
  tl.children.push_back(
      shapeChild("sun", sun, 1, 1, 150,
                 {key(1, 512, 900, 0.3), key(60, 512, 330, 1.2), key(90, 512, 350, 1.0),
                  key(130, 512, 350, 1.0), key(150, 512, 350, 0.2, 0, false)}));
  // The text box is 800 wide and starts at 112, which is (1024 - 800) / 2, so the centred title
  // sits in the middle of the design frame.
  tl.children.push_back(textChild("title", centredText("Kestrum", 72, 0xFFFFF4D6, 800), 2, 40, 150,
                                  {key(40, 112, 520, 1, 0), key(70, 112, 520, 1, 1),
                                   key(130, 112, 520, 1, 1), key(150, 112, 520, 1, 0, false)}));
  // Without the stop the intro would start again after its last frame.
  tl.scripts[150].push_back(stopOperation());
  rt::PackageDefinition pkg;
  // The name has to be copied before root is moved away on the next line. The other builders that
  // use root.name keep this order too.
  pkg.root = root.name;
  pkg.symbols.push_back(std::move(root));
  return pkg;
}

// Makes four children, a top and a bottom hand for each of the two frames, each visible on its own
// frame only. Going to a frame therefore changes the pose of both hands at once.
rt::PackageDefinition handsAnimation(const std::string& rootName, int variant) {
  rt::SymbolDefinition root;
  root.name = rootName;
  root.base = "MovieClip";
  auto& tl = root.timeline;
  tl.frameCount = 2;
  // Variant 0 is blue; any other value gives orange.
  rt::Argb skin = variant == 0 ? 0xFF6FA8DC : 0xFFF4A259;
  // The hands stand at the edge of the cut-scene picture, which lies 288 outside a 4:3 screen
  // and up to 219 further when the picture was tilted: an arm carries each hand from the clip's
  // origin far enough into the screen that the reader sees it grip the picture.
  constexpr double kHandReach = 560;
  for (int side = 0; side < 2; ++side) {
    double y = side == 0 ? 60 : 640;
    for (int f = 1; f <= 2; ++f) {
      rt::ShapeDefinition hand;
      rt::ShapePart arm;
      // The arm is 52 high and centred on the clip's origin line, running from x 0 to the palm at
      // kHandReach. Palm and fingers take their place from that constant too, so changing it moves
      // the whole hand.
      arm.commands = roundRectPath(0, -26, kHandReach, 52, 20);
      arm.fill = darker(skin, 0.8);
      arm.stroke = darker(skin);
      arm.strokeWidth = 4;
      hand.parts.push_back(arm);
      rt::ShapePart palm;
      palm.commands = ellipsePath(kHandReach, 0, 70, 50);
      palm.fill = skin;
      palm.stroke = darker(skin);
      palm.strokeWidth = 4;
      hand.parts.push_back(palm);
      for (int k = 0; k < 4; ++k) {
        rt::ShapePart finger;
        double len = f == 1 ? 55 : 25;  // gripping fingers curl in
        // The fingers are 18 high and 24 apart, which leaves gaps of 6; each starts 2 further out
        // than the one above.
        finger.commands = roundRectPath(kHandReach + 30 + k * 2, -38 + k * 24, len, 18, 9);
        finger.fill = skin;
        finger.stroke = darker(skin);
        finger.strokeWidth = 3;
        hand.parts.push_back(finger);
      }
      // The depths come out as 0 and 1 for the top hand and 2 and 3 for the bottom one, so no two
      // children share a depth.
      tl.children.push_back(shapeChild(side == 0 ? "hand_top" : "hand_bottom", hand,
                                       side * 2 + f - 1, f, f, {key(f, 0, y, 1, 1, false)}));
    }
  }
  // Both frames stop, so the clip rests in whichever pose it is sent to and does not flicker
  // between open and gripping.
  tl.scripts[1].push_back(stopOperation());
  tl.scripts[2].push_back(stopOperation());
  rt::PackageDefinition pkg;
  pkg.root = root.name;
  pkg.symbols.push_back(std::move(root));
  return pkg;
}

// The symbols nest: the root holds "clip", which holds the two tilt planes, "plan_teksty" and
// "napisy", and "napisy" holds "text". Each class name starts with rootName, which keeps the
// symbols of different cut-scenes apart.
rt::PackageDefinition cutsceneAnimation(const std::string& rootName, const CutsceneArt& art) {
  // The order sets the frame numbers: "pl" is frame 1 and "ch" frame 5. A language added here also
  // needs the frame count and the plate's last frame in the captions clip raised.
  static const std::pair<const char*, const char*> kCaptions[] = {{"pl", "Dalej!"},
                                                                  {"en", "Onward!"},
                                                                  {"es", "¡Adelante!"},
                                                                  {"ru", "Вперёд!"},
                                                                  {"ch", "前进！"}};
  rt::PackageDefinition pkg;

  // A clip with a frame per locale, labelled with the locale's code.
  auto captions = [&](const std::string& name, double size) {
    // The plate scales with the text and is centred on x 0: at size 56 it runs from -201.6 for
    // 403.2, is 89.6 high and has a corner radius of half that. The text box from -300, 600 wide,
    // has the same centre.
    rt::SymbolDefinition clip;
    clip.name = name;
    clip.base = "MovieClip";
    clip.timeline.frameCount = 5;
    // A soft plate keeps the caption readable on light and dark pictures alike.
    clip.timeline.children.push_back(shapeChild(
        "plate",
        roundedRect(-size * 3.6, -size * 0.2, size * 7.2, size * 1.6, size * 0.8, 0xE6FFF8E7), 0, 1,
        5, {key(1, 0, 0, 1, 1, false)}));
    int frame = 1;
    for (const auto& [locale, caption] : kCaptions) {
      clip.timeline.labels.push_back({locale, frame});
      clip.timeline.children.push_back(textChild("caption",
                                                 centredText(caption, size, 0xFF3B2F5C, 600), 1,
                                                 frame, frame, {key(frame, -300, 0, 1, 1, false)}));
      ++frame;
    }
    // The clip rests on frame 1, the "pl" caption, until it is sent to another label.
    clip.timeline.scripts[1].push_back(stopOperation());
    pkg.symbols.push_back(std::move(clip));
  };
  // Two clips of the same build: a large one for the text plane and a smaller one for the caption
  // one level down.
  captions(rootName + "_plan_teksty", 56);
  captions(rootName + "_text", 32);

  // A container one level down that holds the "text" clip.
  rt::SymbolDefinition caption;
  caption.name = rootName + "_caption";
  caption.base = "MovieClip";
  caption.timeline.children.push_back(
      symbolChild("text", rootName + "_text", 0, {key(1, 0, 0, 1, 1, false)}));
  pkg.symbols.push_back(std::move(caption));

  rt::SymbolDefinition content;
  content.name = rootName + "_clip";
  content.base = "MovieClip";
  // The picture's two tilt layers; the back reaches past the 1152-wide window by more than the
  // tilt on both sides.
  content.timeline.children.push_back(
      shapeChild("plan_tlo", art.back, 0, 1, 1, {key(1, 0, 0, 1, 1, false)}));
  content.timeline.children.push_back(
      shapeChild("plan_przod", art.front, 1, 1, 1, {key(1, 0, 0, 1, 1, false)}));
  // x 512 is the middle of the 1024-wide frame, which fits the captions being centred on their own
  // origin. The text lies at depth 2, above both tilt planes.
  content.timeline.children.push_back(
      symbolChild("plan_teksty", rootName + "_plan_teksty", 2, {key(1, 512, 120, 1, 1, false)}));
  content.timeline.children.push_back(
      symbolChild("napisy", rootName + "_caption", 3, {key(1, 512, 30, 1, 1, false)}));
  pkg.symbols.push_back(std::move(content));

  rt::SymbolDefinition root;
  root.name = rootName;
  root.base = "MovieClip";
  root.timeline.children.push_back(
      symbolChild("clip", rootName + "_clip", 0, {key(1, 0, 0, 1, 1, false)}));
  pkg.symbols.push_back(std::move(root));
  pkg.root = rootName;
  return pkg;
}

// The drawings come from extraParts, chosen by title. There is no stop, so the 90 frames play
// round and round.
rt::PackageDefinition extraAnimation(const std::string& rootName, const std::string& title) {
  rt::SymbolDefinition root;
  root.name = rootName;
  root.base = "MovieClip";
  auto& tl = root.timeline;
  tl.frameCount = 90;
  std::vector<ExtraPart> parts = extraParts(title);
  // A title without drawings of its own gets three clouds in the title's palette colour, at x 120,
  // 380 and 640 with the middle one 60 lower, each drifting 40 across and 10 up.
  if (parts.empty()) {
    for (int i = 0; i < 3; ++i) {
      parts.push_back({drawLook(Look::Cloud, 200, 90, paletteColor(title)), 120.0 + i * 260,
                       80.0 + (i % 2) * 60, 40, -10});
    }
  }
  // Each part moves out by (dx, dy) until frame 45 and is back at its start on frame 90, so the
  // wrap to frame 1 shows no jump. The index gives each part its own depth and name.
  for (size_t i = 0; i < parts.size(); ++i) {
    const ExtraPart& p = parts[i];
    tl.children.push_back(shapeChild(
        "part" + std::to_string(i), p.shape, static_cast<int>(i), 1, 90,
        {key(1, p.x, p.y), key(45, p.x + p.dx, p.y + p.dy), key(90, p.x, p.y, 1, 1, false)}));
  }
  rt::PackageDefinition pkg;
  pkg.root = root.name;
  pkg.symbols.push_back(std::move(root));
  return pkg;
}

}  // namespace assets
