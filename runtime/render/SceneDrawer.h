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

// Draws a display tree with Cairo, one frame or one snapshot at a time.
//
// What is drawn: children in index order over the object's own drawing; an object's alpha
// multiplies down into its descendants (each is blended on its own, no layer per container);
// hidden objects, objects with alpha 0 or a transform that collapses them, and objects that
// serve as a mask are not drawn. A scroll rectangle shifts the content by its origin and
// clips it to its size. A mask shows the object where the mask's drawing is (its coverage;
// the mask's own alpha and visibility do not matter), in the mask's place in the tree.
class SceneDrawer {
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

  // One drawn leaf of a frame (a drawing, a bitmap or a text box), as a renderer compares
  // frames to find what changed.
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

  // worldToDevice maps the tree's root space (where concatenatedMatrix() leads) to cr's
  // device space; masks are placed through it.
  SceneDrawer(cairo_t* cr, TextPainter& text, Options options, const Matrix& worldToDevice);
  // Lists what drawing would draw, in drawing order, instead of drawing; rootToDevice stands
  // for cr's matrix.
  SceneDrawer(std::vector<Item>& out, TextPainter& text, Options options,
              const Matrix& worldToDevice, const Matrix& rootToDevice,
              std::vector<Node>* nodes = nullptr);

  // Draws only the leaves that may touch one of these picture rectangles (all when empty).
  void setCull(std::vector<Rectangle> areas) { _cull = std::move(areas); }

  // The object under its own transform, alpha, visibility, scroll rectangle and mask, in the
  // space that cr's matrix stands for (its parent's).
  void drawObject(const DisplayObject& object, double parentAlpha = 1.0);
  // Only the content (own drawing and children) of the object, in cr's current space: what
  // drawing an object into a bitmap shows.
  void drawContent(const DisplayObject& object, double alpha = 1.0);

 private:
  void drawClipped(const DisplayObject& object, double alpha);
  void drawMasked(const DisplayObject& object, const DisplayObject& mask, double alpha);
  void drawMaskCoverage(const DisplayObject& mask, const DisplayObject& masked);
  // From the mask's parent space to the device.
  Matrix maskPlacement(const DisplayObject& mask, const DisplayObject& masked) const;
  void drawGraphics(const Graphics& graphics, double alpha);
  void drawBitmap(const Bitmap& bitmap, double alpha);
  void drawText(const TextField& field, double alpha);
  bool drawScaled(const BitmapData& data, bool smooth, double alpha);
  // The object's cached picture, when it has one this frame.
  bool drawLayer(const DisplayObject& object);

  // A leaf whose content covers `local`: false when it need not be drawn (culled). Listing, it
  // records the leaf and gives false.
  bool leaf(const DisplayObject& object, const Rectangle& local, uint64_t content, double alpha,
            bool vector, const Rectangle& opaqueLocal = {});
  // The current space's matrix goes before the picture's (and cr's) matrix.
  void apply(const Matrix& m);
  void clipTo(const Rectangle& local);

  struct State {
    Matrix device;
    Rectangle clip;
    uint64_t clipKey;
    bool clipExact;
  };
  State save();
  void restore(const State& s);

  cairo_t* _cr;
  std::vector<Item>* _out = nullptr;
  std::vector<Node>* _nodes = nullptr;
  std::vector<uint32_t> _openNodes;
  std::vector<Rectangle> _cull;
  // The current space to the picture, and what clips it there.
  Matrix _device;
  Rectangle _clip;
  uint64_t _clipKey = 0;
  bool _clipExact = true;  // _clip is the clip itself, not a box around it
  TextPainter& _text;
  Options _options;
  Matrix _worldToDevice;
  int _maskDepth = 0;
  // Drawing a mask: every fill, line, bitmap and glyph counts as fully opaque.
  bool _coverage = false;
};

}  // namespace rt
