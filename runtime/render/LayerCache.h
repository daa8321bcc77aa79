#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"
#include "runtime/render/Covers.h"
#include "runtime/render/SceneDrawer.h"
#include "runtime/render/SceneLister.h"
#include "runtime/render/Shortcuts.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_region cairo_region_t;
typedef union pixman_image pixman_image_t;

namespace rt {

class TextPainter;

// Pictures of the parts of a frame that only move: a page's tilt planes, a page sliding in, the
// hands of a cut-scene. An object whose drawing stayed the same, up to where it stands, over the
// last frames is drawn once into a picture of its own and from then on copied at whole pixels
// (rounding its position by at most half a pixel), until its drawing changes or it moves past
// what its picture holds. Its listed items are moved to where the copy goes, so a move smaller
// than half a pixel changes nothing in the frame. Of a picture only what shows is copied: not
// the parts it leaves clear, nor those under the opaque parts of what is drawn after it (layers,
// and leaves such as a cut-scene picture over the page); where it is one opaque colour a tile
// (a sky's bands, a hill's body), that colour is filled in instead. Frames that show nothing new
// draw the pictures of layers still to come ahead, a few at a time (a page built under a
// cut-scene picture has them before it shows).
class LayerCache {
 public:
  // A picture, where its top-left pixel goes in the frame, and the frame's pixels it shows in,
  // apart: those where it is one opaque colour a tile (filled with it, which writes without
  // reading), those where it is otherwise opaque (copied as they are) and the others (blended).
  struct Placed {
    cairo_surface_t* surface = nullptr;
    pixman_image_t* image = nullptr;  // the same pixels
    int x = 0, y = 0;
    cairo_region_t* filledIn = nullptr;
    cairo_region_t* copied = nullptr;
    cairo_region_t* blended = nullptr;
    // The colour of each tile of the picture (tile x tile pixels, row by row, columns a
    // row), as the frame takes it; 0 where a tile is not one opaque colour.
    std::vector<uint32_t> colours;
    int columns = 0;
    int tile = 0;
  };

  LayerCache() = default;
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // Chooses this frame's layers among the listed nodes (outermost first) and moves their items
  // to whole-pixel places. The frame is width x height pixels.
  void plan(std::vector<SceneLister::Item>& items, const std::vector<SceneLister::Node>& nodes,
            int width, int height, const Shortcuts& shortcuts = {});
  // Draws the pictures of the layers chosen for the first time in this frame (nodes as
  // planned) and works out what of each shows, under the covers of the planned items; options
  // and worldToDevice as the frame's own drawing has them.
  void prepare(const std::vector<SceneLister::Node>& nodes, const Covers& covers, TextPainter& text,
               SceneDrawer::Options options, const Matrix& worldToDevice,
               const Shortcuts& shortcuts = {});
  // In a frame that draws nothing: draws the pictures of some of the layers chosen for the first
  // time (outermost first, a share of a frame's pixels of them), which later frames then copy,
  // and forgets the others.
  void prepareAhead(const std::vector<SceneLister::Node>& nodes, TextPainter& text,
                    SceneDrawer::Options options, const Matrix& worldToDevice);
  // Forgets the layers chosen for the first time in this frame.
  void dropNew();
  // The layer of the object with this serial in this frame; null when it is drawn as it is.
  const Placed* find(uint64_t serial) const;
  void clear();
  size_t size() const { return _layers.size(); }
  // The pictures drawn in the last frame, for it or ahead.
  size_t picturesDrawn() const { return _picturesDrawn; }

 private:
  // An item as its layer's picture holds it: its place, and the whole pixels it made opaque.
  struct Drawn {
    Matrix device;
    Rectangle opaque;
  };
  struct Layer {
    Layer() = default;
    Layer(Layer&& o) noexcept;
    Layer& operator=(Layer&& o) noexcept;
    ~Layer();
    // Gives back the pictures and regions it holds.
    void release();
    Placed placed;
    // Its own pixels that hold anything, and those that are opaque, in its own coordinates.
    cairo_region_t* filled = nullptr;
    cairo_region_t* solid = nullptr;
    // Of the solid ones, those whose tile is one colour (their colours in placed.colours).
    cairo_region_t* uniform = nullptr;
    Rectangle covers;          // whole pixels of the frame the picture was drawn for
    double tx = 0, ty = 0;     // where the object stood then
    std::vector<Drawn> drawn;  // its items then
    uint32_t node = 0;         // this frame's node
    bool opaque = false;
  };
  static void classify(Layer& layer);
  // Draws the layer's picture and tells its tiles apart; false when it cannot be made.
  static bool drawPicture(Layer& layer, const SceneLister::Node& n, TextPainter& text,
                          SceneDrawer::Options options, const Matrix& worldToDevice);
  // The node's items stand as they stood, relative to it, in the last frame.
  bool unchangedSinceLast(const SceneLister::Node& n, const std::vector<SceneLister::Item>& items,
                          const SceneLister::Node& last) const;

  std::unordered_map<uint64_t, Layer> _layers;
  int _width = 0, _height = 0;
  size_t _picturesDrawn = 0;
  // The last frame as listed, before any item was moved; and for how many frames in a row each
  // node has stood unchanged.
  std::vector<SceneLister::Item> _lastItems;
  std::vector<SceneLister::Node> _lastNodes;
  std::unordered_map<uint64_t, uint32_t> _lastIndex;
  std::unordered_map<uint64_t, int> _unchangedFrames;
};

}  // namespace rt
