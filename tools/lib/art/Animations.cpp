#include "tools/lib/art/Animations.h"

#include "tools/lib/art/PlaceholderArt.h"

namespace assets {
namespace {

rt::ScriptOp stopOperation() {
  rt::ScriptOp op;
  op.kind = rt::ScriptOp::Kind::Stop;
  return op;
}

using rt::ChildDefinition;
using rt::KeyDefinition;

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

rt::ShapeDefinition rect(double x, double y, double w, double h, rt::Argb color) {
  rt::ShapeDefinition s;
  rt::ShapePart p;
  p.commands = roundRectPath(x, y, w, h, 0);
  p.fill = color;
  s.parts.push_back(std::move(p));
  return s;
}

}  // namespace

rt::PackageDefinition introAnimation() {
  rt::SymbolDefinition root;
  root.name = "intro_animation";
  root.base = "MovieClip";
  auto& tl = root.timeline;
  tl.frameCount = 150;
  tl.children.push_back(
      shapeChild("sky", rect(0, 0, 1152, 768, 0xFF3B2F5C), 0, 1, 150, {key(1, 0, 0, 1, 1, false)}));
  rt::ShapeDefinition sun = drawLook(Look::Star, 220, 220, 0xFFF9D85E);
  tl.children.push_back(
      shapeChild("sun", sun, 1, 1, 150,
                 {key(1, 576, 900, 0.3), key(60, 576, 330, 1.2), key(90, 576, 350, 1.0),
                  key(130, 576, 350, 1.0), key(150, 576, 350, 0.2, 0, false)}));
  rt::TextDefinition name;
  name.byLocale["pl"] = "Kestrum";
  name.size = 72;
  name.color = 0xFFFFF4D6;
  name.width = 800;
  name.align = rt::TextDefinition::Align::Center;
  name.bold = true;
  ChildDefinition title;
  title.kind = ChildDefinition::Kind::Text;
  title.name = "title";
  title.text = name;
  title.depth = 2;
  title.firstFrame = 40;
  title.lastFrame = 150;
  title.keys = {key(40, 176, 520, 1, 0), key(70, 176, 520, 1, 1), key(130, 176, 520, 1, 1),
                key(150, 176, 520, 1, 0, false)};
  tl.children.push_back(std::move(title));
  tl.scripts[150].push_back(stopOperation());
  rt::PackageDefinition pkg;
  pkg.root = root.name;
  pkg.symbols.push_back(std::move(root));
  return pkg;
}

rt::PackageDefinition handsAnimation(const std::string& rootName, int variant) {
  rt::SymbolDefinition root;
  root.name = rootName;
  root.base = "MovieClip";
  auto& tl = root.timeline;
  tl.frameCount = 2;
  rt::Argb skin = variant == 0 ? 0xFF6FA8DC : 0xFFF4A259;
  for (int side = 0; side < 2; ++side) {
    double y = side == 0 ? 60 : 640;
    for (int f = 1; f <= 2; ++f) {
      rt::ShapeDefinition hand;
      rt::ShapePart palm;
      palm.commands = ellipsePath(0, 0, 70, 50);
      palm.fill = skin;
      palm.stroke = darker(skin);
      palm.strokeWidth = 4;
      hand.parts.push_back(palm);
      for (int k = 0; k < 4; ++k) {
        rt::ShapePart finger;
        double len = f == 1 ? 55 : 25;  // gripping fingers curl in
        finger.commands = roundRectPath(30 + k * 2, -38 + k * 24, len, 18, 9);
        finger.fill = skin;
        finger.stroke = darker(skin);
        finger.strokeWidth = 3;
        hand.parts.push_back(finger);
      }
      tl.children.push_back(shapeChild(side == 0 ? "hand_top" : "hand_bottom", hand,
                                       side * 2 + f - 1, f, f, {key(f, 0, y, 1, 1, false)}));
    }
  }
  tl.scripts[1].push_back(stopOperation());
  tl.scripts[2].push_back(stopOperation());
  rt::PackageDefinition pkg;
  pkg.root = root.name;
  pkg.symbols.push_back(std::move(root));
  return pkg;
}

rt::PackageDefinition cutsceneAnimation(const std::string& rootName, const std::string& title) {
  static const std::pair<const char*, const char*> kCaptions[] = {{"pl", "Dalej!"},
                                                                  {"en", "Onward!"},
                                                                  {"es", "¡Adelante!"},
                                                                  {"ru", "Вперёд!"},
                                                                  {"ch", "前进！"}};
  rt::PackageDefinition pkg;

  // A clip with a frame per locale, labelled with the locale's code.
  auto captions = [&](const std::string& name, double size) {
    rt::SymbolDefinition clip;
    clip.name = name;
    clip.base = "MovieClip";
    clip.timeline.frameCount = 5;
    int frame = 1;
    for (const auto& [locale, caption] : kCaptions) {
      clip.timeline.labels.push_back({locale, frame});
      rt::TextDefinition text;
      text.byLocale["pl"] = caption;
      text.size = size;
      text.color = 0xFF3B2F5C;
      text.width = 600;
      text.align = rt::TextDefinition::Align::Center;
      text.bold = true;
      ChildDefinition c;
      c.kind = ChildDefinition::Kind::Text;
      c.name = "caption";
      c.text = text;
      c.depth = 0;
      c.firstFrame = c.lastFrame = frame;
      c.keys = {key(frame, -300, 0, 1, 1, false)};
      clip.timeline.children.push_back(std::move(c));
      ++frame;
    }
    clip.timeline.scripts[1].push_back(stopOperation());
    pkg.symbols.push_back(std::move(clip));
  };
  captions(rootName + "_plan_teksty", 56);
  captions(rootName + "_text", 32);

  // A container one level down that holds the "text" clip.
  rt::SymbolDefinition caption;
  caption.name = rootName + "_caption";
  caption.base = "MovieClip";
  ChildDefinition text;
  text.kind = ChildDefinition::Kind::Symbol;
  text.name = "text";
  text.className = rootName + "_text";
  text.keys = {key(1, 0, 0, 1, 1, false)};
  caption.timeline.children.push_back(std::move(text));
  pkg.symbols.push_back(std::move(caption));

  rt::SymbolDefinition content;
  content.name = rootName + "_clip";
  content.base = "MovieClip";
  const rt::Argb c = paletteColor(title);
  content.timeline.children.push_back(shapeChild("plan_tlo", rect(-100, -60, 1352, 888, lighter(c)),
                                                 0, 1, 1, {key(1, 0, 0, 1, 1, false)}));
  rt::ShapeDefinition front;
  for (int i = 0; i < 4; ++i) {
    rt::ShapeDefinition hill = drawLook(Look::Cloud, 420, 200, darker(c, 0.85));
    for (auto& part : hill.parts) {
      for (auto& command : part.commands) {
        for (int k = 0; k < 6; k += 2) {
          command.v[k] += 150 + i * 290;
          command.v[k + 1] += 690;
        }
      }
      front.parts.push_back(part);
    }
  }
  content.timeline.children.push_back(
      shapeChild("plan_przod", front, 1, 1, 1, {key(1, 0, 0, 1, 1, false)}));
  ChildDefinition plane;
  plane.kind = ChildDefinition::Kind::Symbol;
  plane.name = "plan_teksty";
  plane.className = rootName + "_plan_teksty";
  plane.depth = 2;
  plane.keys = {key(1, 576, 120, 1, 1, false)};
  content.timeline.children.push_back(std::move(plane));
  ChildDefinition words;
  words.kind = ChildDefinition::Kind::Symbol;
  words.name = "napisy";
  words.className = rootName + "_caption";
  words.depth = 3;
  words.keys = {key(1, 576, 600, 1, 1, false)};
  content.timeline.children.push_back(std::move(words));
  pkg.symbols.push_back(std::move(content));

  rt::SymbolDefinition root;
  root.name = rootName;
  root.base = "MovieClip";
  ChildDefinition inner;
  inner.kind = ChildDefinition::Kind::Symbol;
  inner.name = "clip";
  inner.className = rootName + "_clip";
  inner.keys = {key(1, 0, 0, 1, 1, false)};
  root.timeline.children.push_back(std::move(inner));
  pkg.symbols.push_back(std::move(root));
  pkg.root = rootName;
  return pkg;
}

rt::PackageDefinition extraAnimation(const std::string& rootName, const std::string& title) {
  rt::SymbolDefinition root;
  root.name = rootName;
  root.base = "MovieClip";
  auto& tl = root.timeline;
  tl.frameCount = 90;
  rt::Argb c = paletteColor(title);
  for (int i = 0; i < 3; ++i) {
    double x = 120 + i * 260, y = 80 + (i % 2) * 60;
    tl.children.push_back(
        shapeChild("part" + std::to_string(i), drawLook(Look::Cloud, 200, 90, c), i, 1, 90,
                   {key(1, x, y), key(45, x + 40, y - 10), key(90, x, y, 1, 1, false)}));
  }
  rt::PackageDefinition pkg;
  pkg.root = root.name;
  pkg.symbols.push_back(std::move(root));
  return pkg;
}

}  // namespace assets
