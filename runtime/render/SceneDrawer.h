#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef union pixman_image pixman_image_t;

namespace rt {

class Bitmap;
class DisplayObject;
class LayerCache;
class ScaledBitmaps;
class Graphics;
class TextField;
class TextPainter;

// The walk over a display tree that drawing it and listing it share, so that both see the
// same leaves in the same order, in the same places, through the same clips.
//
// What is walked: children in index order over the object's own drawing; an object's alpha
// multiplies down into its descendants (each is blended on its own, no layer per container);
// hidden objects, objects with alpha 0 or a transform that collapses them, and objects that
// serve as a mask are left out. A scroll rectangle shifts the content by its origin and
// clips it to its size. A mask shows the object where the mask's drawing is (its coverage;
// the mask's own alpha and visibility do not matter), in the mask's place in the tree.
class SceneWalk {
 public:
  // The object under its own transform, alpha, visibility, scroll rectangle and mask, in the
  // space the walk starts in (its parent's).
  void drawObject(const DisplayObject& object, double parentAlpha = 1.0);
  // Only the content (own drawing and children) of the object, in the current space: what
  // drawing an object into a bitmap shows.
  void drawContent(const DisplayObject& object, double alpha = 1.0);

 protected:
  // worldToDevice maps the tree's root space (where concatenatedMatrix() leads) to the
  // device; masks are placed through it. rootToDevice is the space the walk starts in.
  SceneWalk(const Matrix& worldToDevice, const Matrix& rootToDevice);
  virtual ~SceneWalk() = default;

  // One leaf: a drawing, a bitmap or a text box, whose content covers `local`.
  struct Leaf {
    const DisplayObject& object;
    Rectangle local;
    uint64_t content;  // the versions of its drawing, pixels or text
    double alpha;
    bool vector;            // a drawing or a text, which costs more to draw than to copy
    Rectangle opaqueLocal;  // what it surely covers with opaque colour; mostly empty
  };
  virtual void graphicsLeaf(const Leaf& leaf, const Graphics& graphics) = 0;
  virtual void bitmapLeaf(const Leaf& leaf, const Bitmap& bitmap) = 0;
  virtual void textLeaf(const Leaf& leaf, const TextField& field) = 0;
  // An object is entered under its own transform `own` (the current space is still its
  // parent's) and left after its subtree; true from enter when it was shown another way (its
  // subtree is then not walked, and it is not left).
  virtual bool enter(const DisplayObject& object, const Matrix& own, double parentAlpha,
                     double alpha) = 0;
  virtual void leave() = 0;
  // The object entered last is seen through a scroll rectangle or a mask of its own.
  virtual void clippedWithin() {}
  // The object's content seen through the mask, whose drawing lands in `pixels` at most (the
  // walk's clip is not yet narrowed to them); walked with masked() and maskCoverage().
  virtual void masked(const DisplayObject& object, const DisplayObject& mask, double alpha,
                      const Rectangle& pixels) = 0;
  // The walk's state is saved, restored, moved by `m` before the current space, set to
  // `place`, clipped to `local` in the current space.
  virtual void saved() {}
  virtual void restored() {}
  virtual void transformed(const Matrix&) {}
  virtual void placed(const Matrix&) {}
  virtual void clippedTo(const Rectangle&) {}

  // The content under the mask, one mask deeper.
  void maskedContent(const DisplayObject& object, double alpha);
  // The mask's drawing in its own place.
  void maskCoverage(const DisplayObject& mask, const DisplayObject& masked);

  // Picture pixels a leaf may touch before any clip.
  Rectangle extentOf(const Rectangle& local) const;

  struct State {
    Matrix device;
    Rectangle clip;
    uint64_t clipKey;
    bool clipExact;
  };
  State save();
  void restore(const State& s);

  // The current space to the picture, and what clips it there.
  Matrix _device;
  Rectangle _clip;
  uint64_t _clipKey = 0;
  bool _clipExact = true;  // _clip is the clip itself, not a box around it
  int _maskDepth = 0;

 private:
  void walkClipped(const DisplayObject& object, double alpha);
  void walkMasked(const DisplayObject& object, const DisplayObject& mask, double alpha);
  // From the mask's parent space to the device.
  Matrix maskPlacement(const DisplayObject& mask, const DisplayObject& masked) const;
  // The current space's matrix goes before the picture's.
  void apply(const Matrix& m);
  void clipTo(const Rectangle& local);

  Matrix _worldToDevice;
};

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

// Draws a display tree with Cairo, one frame or one snapshot at a time.
class SceneDrawer : public SceneWalk {
 public:
  struct Options {
    BitmapData::Quality quality = BitmapData::Quality::High;
    // Smooth every bitmap, not only those that ask for it (a smoothed snapshot).
    bool smoothBitmaps = false;
    // Large bitmaps shown scaled come from here (null: resampled as they are drawn).
    ScaledBitmaps* scaled = nullptr;
    // Objects drawn from their cached pictures (null: everything drawn as it is).
    const LayerCache* layers = nullptr;
    // The picture row at the top of cr's device space (a band's first row).
    int deviceTop = 0;
    // The whole picture's pixels, which layers are copied into directly where nothing clips
    // them but whole pixels (null: through Cairo).
    pixman_image_t* picture = nullptr;
    // Opaque bitmaps copied over what lies under them rather than blended (the same pixels).
    bool opaqueCopies = true;
  };

  // worldToDevice maps the tree's root space (where concatenatedMatrix() leads) to cr's
  // device space; masks are placed through it. The walk starts in cr's current space.
  SceneDrawer(cairo_t* cr, TextPainter& text, Options options, const Matrix& worldToDevice);

  // Draws only the leaves that may touch one of these picture rectangles (all when empty).
  void setCull(std::vector<Rectangle> areas) { _cull = std::move(areas); }

 private:
  void graphicsLeaf(const Leaf& leaf, const Graphics& graphics) override;
  void bitmapLeaf(const Leaf& leaf, const Bitmap& bitmap) override;
  void textLeaf(const Leaf& leaf, const TextField& field) override;
  bool enter(const DisplayObject& object, const Matrix&, double, double) override;
  void leave() override {}
  void masked(const DisplayObject& object, const DisplayObject& mask, double alpha,
              const Rectangle& pixels) override;
  void saved() override;
  void restored() override;
  void transformed(const Matrix& m) override;
  void placed(const Matrix& place) override;
  void clippedTo(const Rectangle& local) override;

  // False when a leaf need not be drawn (culled).
  bool shows(const Leaf& leaf) const;
  void drawGraphics(const Graphics& graphics, double alpha);
  void drawBitmap(const Bitmap& bitmap, double alpha);
  void drawText(const TextField& field, double alpha);
  bool drawScaled(const BitmapData& data, bool smooth, double alpha);
  // The object's cached picture, when it has one this frame.
  bool drawLayer(const DisplayObject& object);

  cairo_t* _cr;
  std::vector<Rectangle> _cull;
  TextPainter& _text;
  Options _options;
  // Drawing a mask: every fill, line, bitmap and glyph counts as fully opaque.
  bool _coverage = false;
};

}  // namespace rt
