#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/Matrix.h"

typedef struct _cairo cairo_t;

namespace rt {

class Bitmap;
class DisplayObject;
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
  };

  // worldToDevice maps the tree's root space (where concatenatedMatrix() leads) to cr's
  // device space; masks are placed through it.
  SceneDrawer(cairo_t* cr, TextPainter& text, Options options, const Matrix& worldToDevice);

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

  cairo_t* _cr;
  TextPainter& _text;
  Options _options;
  Matrix _worldToDevice;
  int _maskDepth = 0;
  // Drawing a mask: every fill, line, bitmap and glyph counts as fully opaque.
  bool _coverage = false;
};

}  // namespace rt
