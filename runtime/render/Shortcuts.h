#pragma once

#include <array>
#include <bitset>
#include <string_view>

namespace rt {

// The renderer's shortcuts: ways to get a frame's pixels for less than drawing the whole tree.
// Each gives the pixels that drawing the whole frame gives (the layers at most half a pixel
// away), so switching one off changes only what a frame costs: a fault seen on screen that goes
// when a shortcut is off lies in that shortcut. BOOK_RENDER_OFF names those to switch off,
// comma-separated (BOOK_RENDER_OFF=layers,bands).
enum class Shortcut {
  UnchangedFrames,
  Bands,
  WholeCovers,
  OpaqueCovers,
  ClearSkip,
  Resampled,
  Doubling,
  OpaqueCopies,
  Layers,
  LayerTiles,
  OneColourFills,
  DirectCopies,
  KeptPictures,
  DrawingAhead,
  PictureBudget,
  ChangedRows,
};

struct ShortcutInfo {
  Shortcut shortcut;
  std::string_view name;
  std::string_view reason;
};

inline constexpr std::array<ShortcutInfo, 16> kShortcuts{{
    {Shortcut::UnchangedFrames, "unchanged-frames",
     "a frame that lists what the last one listed is not drawn at all"},
    {Shortcut::Bands, "bands", "a frame that changed in a few places draws only their rows"},
    {Shortcut::WholeCovers, "whole-covers",
     "under an unchanged opaque leaf over the whole picture nothing counts as changed"},
    {Shortcut::OpaqueCovers, "opaque-covers",
     "a change under an unchanged opaque leaf, in this frame and the last, draws no rows"},
    {Shortcut::ClearSkip, "clear-skip",
     "rows that an opaque leaf paints over whole are not cleared first"},
    {Shortcut::Resampled, "resampled",
     "a large bitmap shown scaled is resampled once and copied at whole pixels"},
    {Shortcut::Doubling, "doubling",
     "a bitmap resampled at twice its size is doubled by a loop that gives Cairo's pixels"},
    {Shortcut::OpaqueCopies, "opaque-copies",
     "opaque pixels are copied over what lies under them, not blended"},
    {Shortcut::Layers, "layers",
     "a large part that only moves is drawn once into a picture and copied at whole pixels"},
    {Shortcut::LayerTiles, "layer-tiles",
     "of a layer's picture only the tiles that show are copied (not clear ones, nor those "
     "under opaque parts above)"},
    {Shortcut::OneColourFills, "one-colour-fills",
     "a layer's tiles of one opaque colour are filled with it, which writes without reading"},
    {Shortcut::DirectCopies, "direct-copies",
     "a layer clipped at whole pixels is copied straight into the picture's pixels, not "
     "through Cairo"},
    {Shortcut::KeptPictures, "kept-pictures",
     "a layer's picture is kept from frame to frame while its drawing stays the same"},
    {Shortcut::DrawingAhead, "drawing-ahead",
     "a frame that shows nothing new draws ahead the pictures of layers still to come, and a "
     "picture decoded ahead of its showing is resampled with it"},
    {Shortcut::PictureBudget, "picture-budget",
     "no more than two frames' pixels of new pictures a frame; the rest wait"},
    {Shortcut::ChangedRows, "changed-rows", "a window uploads only the rows a frame drew"},
}};

// Which shortcuts a renderer takes: all, unless switched off.
class Shortcuts {
 public:
  bool on(Shortcut s) const { return !_off.test(size_t(s)); }
  void set(Shortcut s, bool on) { _off.set(size_t(s), !on); }
  // The shortcuts named in a comma-separated list switched off (spaces around names allowed);
  // an unknown name gives a debug line and is passed over.
  static Shortcuts withOff(std::string_view list);
  // As BOOK_RENDER_OFF says, read once a process (all on when it is unset).
  static const Shortcuts& fromEnvironment();
  static const ShortcutInfo* find(std::string_view name);

 private:
  std::bitset<kShortcuts.size()> _off;
};

}  // namespace rt
