#pragma once

// Generated scenes packages that stress the class space: long chains of nested symbols and
// symbols with many children. Small to describe, built here, never committed.

#include <string>

#include "runtime/package/PackageDefinition.h"

namespace test_support {

// A child of a symbol: an instance of `className` on frame 1 at `depth`.
inline rt::ChildDefinition symbolChild(const std::string& className, int depth,
                                       const std::string& name = "") {
  rt::ChildDefinition c;
  c.kind = rt::ChildDefinition::Kind::Symbol;
  c.className = className;
  c.name = name;
  c.depth = depth;
  c.keys = {rt::KeyDefinition{}};
  return c;
}

// A small filled triangle on frame 1 at `depth`, `x` to the right.
inline rt::ChildDefinition shapeChild(int depth, double x = 0) {
  rt::ChildDefinition c;
  c.kind = rt::ChildDefinition::Kind::Shape;
  c.depth = depth;
  rt::ShapePart part;
  part.fill = 0xFF336699u;
  using K = rt::PathCommand::Kind;
  part.commands = {{K::MoveTo, {0, 0}}, {K::LineTo, {4, 0}}, {K::LineTo, {0, 4}}};
  c.shape.parts = {part};
  c.keys = {rt::KeyDefinition{.x = x}};
  return c;
}

inline rt::SymbolDefinition symbolOf(const std::string& name, const std::string& base = "Sprite") {
  rt::SymbolDefinition s;
  s.name = name;
  s.base = base;
  return s;
}

// `levels` symbols prefix0 .. prefix<levels-1>, each placing the next as "inner"; the last one
// places `bottom` (a class name), or a shape when it is empty. An instance of prefix0 is
// levels + 1 display objects deep.
inline rt::PackageDefinition nestedChain(const std::string& prefix, int levels,
                                         const std::string& bottom = "") {
  rt::PackageDefinition pkg;
  for (int i = 0; i < levels; ++i) {
    rt::SymbolDefinition s = symbolOf(prefix + std::to_string(i));
    if (i + 1 < levels) {
      s.timeline.children.push_back(symbolChild(prefix + std::to_string(i + 1), 0, "inner"));
    } else if (!bottom.empty()) {
      s.timeline.children.push_back(symbolChild(bottom, 0, "inner"));
    } else {
      s.timeline.children.push_back(shapeChild(0));
    }
    pkg.symbols.push_back(std::move(s));
  }
  return pkg;
}

// One symbol `name` with `shapes` shape children, listed deepest first.
inline rt::SymbolDefinition wideSymbol(const std::string& name, int shapes,
                                       const std::string& base = "Sprite") {
  rt::SymbolDefinition s = symbolOf(name, base);
  for (int i = shapes - 1; i >= 0; --i) s.timeline.children.push_back(shapeChild(i, i));
  return s;
}

}  // namespace test_support
