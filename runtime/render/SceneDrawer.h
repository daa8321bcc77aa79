#pragma once

#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Rectangle.h"
#include "runtime/render/SceneWalk.h"

typedef struct _cairo cairo_t;
typedef union pixman_image pixman_image_t;

namespace rt {

class Bitmap;
class DisplayObject;
class Graphics;
class LayerCache;
class ScaledBitmaps;
class TextField;
class TextPainter;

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

  // Cairo's antialias (as an int) with which a frame of this quality is drawn.
  static int antialiasOf(BitmapData::Quality q);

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
