#pragma once

#include <cstdint>

#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"

namespace rt {

class Bitmap;
class DisplayObject;
class Graphics;
class TextField;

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
  // walk's clip is not yet narrowed to them); the content is walked with drawContent() one mask
  // deeper (_maskDepth), the mask with maskCoverage().
  virtual void masked(const DisplayObject& object, const DisplayObject& mask, double alpha,
                      const Rectangle& pixels) = 0;
  // The walk's state is saved, restored, moved by `m` before the current space, set to
  // `place`, clipped to `local` in the current space.
  virtual void saved() {}
  virtual void restored() {}
  virtual void transformed(const Matrix&) {}
  virtual void placed(const Matrix&) {}
  virtual void clippedTo(const Rectangle&) {}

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

}  // namespace rt
