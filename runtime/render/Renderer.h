#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Shortcuts.h"

typedef struct _cairo cairo_t;

namespace rt {

class DisplayObject;
class RenderSurface;
class Stage;

// Draws the display tree into a picture of the size it is shown at (the stage's frame as it
// fits the window, or the headless screen; premultiplied ARGB, see RenderSurface), which the
// window uploads and a screenshot writes as PNG.
//
// Stage coordinates are design units: the picture shows them at scale() pixels per unit
// from its top-left corner; the stage is 768 units high, so scale = picture height / 768.
//
// Frames cost what changed: each frame first lists what it would draw (SceneLister::Item); a
// frame that lists the same as the last one is not drawn at all (frameChanged() is false, so a
// window uploads nothing), and one in which a few things changed draws again only the bands of
// rows that those touched, before and after, through the same drawing (so with the same
// pixels). The background is not cleared under an opaque layer that covers it (a page's sky).
// Large bitmaps shown scaled are resampled once (ScaledBitmaps) and drawn at whole pixels;
// large parts that only move are drawn once and copied at whole pixels (LayerCache). Every such
// shortcut has a name, a reason and a switch in Shortcuts.h.
//
// Making a renderer (or calling installHooks) connects the display runtime to it: drawing a
// display object into bitmap data, and the text fields' metrics, then work in that process.
class Renderer {
 public:
  static constexpr double kDesignHeight = 768.0;

  Renderer(int widthPx, int heightPx);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The picture's size; the scale follows the height (scaleForHeight) unless set after.
  void resize(int widthPx, int heightPx);
  int width() const;
  int height() const;

  double scale() const { return _scale; }
  void setScale(double pixelsPerUnit);
  static double scaleForHeight(int heightPx) { return heightPx / kDesignHeight; }

  // The colour behind everything (0xAARRGGBB); opaque white at first.
  void setBackground(std::uint32_t argb) { _background = argb; }
  std::uint32_t background() const { return _background; }

  // Vector quality of the frame; render(Stage&) takes it from the stage's quality setting.
  void setQuality(BitmapData::Quality q) { _quality = q; }
  BitmapData::Quality quality() const { return _quality; }
  // "low", "medium", "high", "best" (any case; "8x8..." and "16x16..." variants count as best);
  // anything else is high.
  static BitmapData::Quality qualityFromName(const std::string& name);

  // Draws the stage at its quality setting.
  void render(const Stage& stage);
  // Draws any tree (under its root's own transform) over the background.
  void render(const DisplayObject& root);
  // A window's frame: the picture follows the pixel size (and so the scale follows its
  // height), then the stage is drawn into it.
  const RenderSurface& renderAt(const Stage& stage, int widthPx, int heightPx);

  // Whether the last render changed the picture (a window uploads only then).
  bool frameChanged() const { return _frameChanged; }
  // The rows the last render drew, top down (none when it changed nothing): all that a window
  // holding the frame before needs to upload.
  const std::vector<RowSpan>& changedRows() const { return _changedRows; }
  // The next render draws the whole picture again.
  void invalidate() { _drawn = false; }
  // Off: every render clears and draws the whole picture, every bitmap resampled and every
  // object drawn as it is (the reference that the shortcuts are held to).
  void setIncremental(bool on) { _incremental = on; }
  // Off: no parts are copied from pictures of their own, so that what changes is drawn exactly
  // as in a whole frame (the other shortcuts stay).
  void setLayers(bool on);
  // The shortcuts taken (those that BOOK_RENDER_OFF does not switch off, unless set); any set
  // gives the same pixels, at its own cost.
  void setShortcuts(const Shortcuts& shortcuts);
  const Shortcuts& shortcuts() const;
  // Above 0: every row of each frame is drawn, in bands of this many rows, as a frame that
  // changed in a few places draws its bands (0: as the frame needs). For tests: a band shows
  // the same pixels as the whole frame.
  void setBandRows(int rows) { _bandRows = std::max(0, rows); }
  // Why a frame was drawn whole rather than in bands of rows: the first since the picture was
  // made or invalidated; its size, scale, background or quality changed; the reference renderer
  // (setIncremental(false)); a leaf listed twice, in this frame or the last; unchanged leaves
  // that swapped places; changes over most rows; a shortcut switched off.
  enum class WholeFrame { First, Settings, Reference, Listing, Stacking, MostRows, ShortcutOff };
  static constexpr size_t kWholeFrameReasons = size_t(WholeFrame::ShortcutOff) + 1;
  static std::string_view nameOf(WholeFrame why);
  // The frames drawn whole since the renderer was made, per reason.
  const std::array<long, kWholeFrameReasons>& wholeFrames() const { return _wholeFrames; }
  // The parts copied from pictures of their own in the last frame.
  size_t layers() const;
  // The pictures of such parts that the last frame drew, for itself or ahead of need.
  size_t picturesDrawn() const;
  // The bitmaps that the last frame resampled (not those resampled ahead with their decoding,
  // ScaledBitmaps::offer).
  size_t bitmapsResampled() const { return _resampled; }

  // The tree's drawing calls at this renderer's scale and quality, into any Cairo context (a
  // recording, for instance), without the background.
  void drawTree(cairo_t* cr, const DisplayObject& root) const;

  const RenderSurface& surface() const { return *_surface; }
  // Not premultiplied 0xAARRGGBB of a picture pixel; 0 outside.
  std::uint32_t pixel(int x, int y) const;
  // The last frame as PNG; false (and a debug line) when it cannot be written.
  bool writePng(const std::string& path) const;

  // Connects BitmapData::draw and the text fields' measurement to this drawing code.
  static void installHooks();
  // Tells the C library, once a process, to keep the memory of freed pictures for the next
  // ones: a large screen's pictures then mostly reuse memory already in place, with few page
  // faults and nothing given back to the system inside a frame.
  static void keepFreedMemory();
  // What BitmapData::draw does with the hooks installed: the source's content (its own
  // transform, alpha and visibility left out) through the request's matrix, within its clip
  // rectangle, blended over the target's pixels.
  static bool drawInto(BitmapData& target, const BitmapData::DrawRequest& request);

 private:
  std::unique_ptr<RenderSurface> _surface;
  double _scale = 1.0;
  std::uint32_t _background = 0xFFFFFFFF;
  BitmapData::Quality _quality = BitmapData::Quality::High;
  bool _frameChanged = true;
  std::vector<RowSpan> _changedRows;

  // The picture as last drawn.
  struct Settings {
    int width = 0, height = 0;
    double scale = 0;
    std::uint32_t background = 0;
    BitmapData::Quality quality = BitmapData::Quality::High;
    bool operator==(const Settings&) const = default;
  };
  using Band = RowSpan;
  // The rows that changed; all of them, and why, when the frames cannot be compared.
  // A frame's leaves and objects as listed.
  struct Listing;
  std::vector<Band> damage(const Listing& now, std::optional<WholeFrame>& whole) const;
  void draw(const DisplayObject& root, const std::vector<Band>& bands, bool allRows,
            const Listing& now);

  bool _incremental = true;
  // Read from the environment at the first frame, when the program's debug lines go where it
  // shows them (a renderer may be made while another part collects them).
  void chooseShortcuts();
  Shortcuts _shortcuts;
  bool _shortcutsChosen = false;
  int _bandRows = 0;
  bool _drawn = false;
  size_t _resampled = 0;
  std::array<long, kWholeFrameReasons> _wholeFrames{};
  Settings _settings;
  // What the shortcuts keep from frame to frame: the last frame's leaves and their covers, the
  // resampled bitmaps, the layers.
  struct Kept;
  std::unique_ptr<Kept> _kept;
};

}  // namespace rt
