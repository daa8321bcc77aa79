#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"
#include "runtime/render/SceneWalk.h"

namespace rt {

class Bitmap;
class DisplayObject;
class Graphics;
class TextField;

// Lists what drawing would draw, leaf for leaf and in drawing order, instead of drawing: what
// a renderer compares frames by to find what changed.
class SceneLister : public SceneWalk {
 public:
  // One drawn leaf of a frame (a drawing, a bitmap or a text box).
  struct Item {
    uint64_t serial = 0;   // the object's
    uint64_t content = 0;  // what it draws: the versions of its drawing, pixels or text
    uint64_t clip = 0;     // the scroll rectangles and masks it is seen through
    Matrix device;         // its content space to the picture
    double alpha = 1;
    Rectangle bounds;        // picture pixels it may touch
    Rectangle opaque;        // whole picture pixels it covers with opaque colour; mostly empty
    Rectangle extent;        // bounds before any clip
    Rectangle opaqueExtent;  // opaque before any clip
    bool vector = false;     // a drawing or a text, which costs more to draw than to copy
    bool sameAs(const Item& o) const {
      return serial == o.serial && content == o.content && clip == o.clip && device == o.device &&
             alpha == o.alpha;
    }
  };

  // One object drawn in a listed frame, in drawing order: its leaves are items[itemBegin,
  // itemEnd), the nodes of its subtree nodes(this, nodeEnd).
  struct Node {
    uint64_t serial = 0;
    const DisplayObject* object = nullptr;  // for the frame being drawn only
    Matrix parent;                          // its parent's space to the picture
    double parentAlpha = 1;
    Matrix device;  // its own space to the picture
    double alpha = 1;
    uint32_t itemBegin = 0, itemEnd = 0, nodeEnd = 0;
    // Nothing in it clips or masks it: it can be drawn apart and copied.
    bool rigid = true;
    // What clips it from outside, in the picture; whether that is the clip itself or a box.
    Rectangle clip;
    bool clipExact = true;
  };

  // rootToDevice stands for the matrix drawing would start with; nodes, when given, receives
  // the objects drawn outside masks.
  SceneLister(std::vector<Item>& out, const Matrix& worldToDevice, const Matrix& rootToDevice,
              std::vector<Node>* nodes = nullptr);

 private:
  void graphicsLeaf(const Leaf& leaf, const Graphics&) override { record(leaf); }
  void bitmapLeaf(const Leaf& leaf, const Bitmap&) override { record(leaf); }
  void textLeaf(const Leaf& leaf, const TextField&) override { record(leaf); }
  bool enter(const DisplayObject& object, const Matrix& own, double parentAlpha,
             double alpha) override;
  void leave() override;
  void clippedWithin() override;
  void masked(const DisplayObject& object, const DisplayObject& mask, double alpha,
              const Rectangle& pixels) override;
  void record(const Leaf& leaf);

  std::vector<Item>* _out;
  std::vector<Node>* _nodes;
  std::vector<uint32_t> _openNodes;
};

}  // namespace rt
