#pragma once

// The still pictures of the application folder, drawn with Cairo and Pango: PNG or JPEG by the
// file name's extension. Placeholders in the book's soft palette, sized as the book shows them.

#include <cairo.h>

#include <functional>
#include <string>

namespace assets {

// Draws w x h pixels with `draw` and writes them to `path` (".png" or ".jpg"), creating folders.
// Throws std::runtime_error.
void writePicture(const std::string& path, int w, int h, const std::function<void(cairo_t*)>& draw);

// Where the index picture draws page `position`'s tile (0 to 22), in picture pixels.
struct Tile {
  double x, y, w, h;
};
Tile indexTile(int position);
// The top-left corner of star slot k (0 to 3) of page `position`, in picture pixels: four 40 x 39
// cells, 36 apart, in a row on a plate across the tile's lower edge, where the book copies its
// stars.
struct Slot {
  double x, y;
};
Slot indexStarSlot(int position, int k);
// The plate colour under the slots; the book's star sheet is drawn on the same colour.
constexpr unsigned kIndexSlotPlate = 0x2E2448;

// The index picture; `drawTile` draws page `position`'s thumbnail into its tile (clipped to
// it); without it the tiles show a plain landscape.
using TileDrawing = std::function<void(cairo_t*, int position, const Tile&)>;
void writeIndexPicture(const std::string& path, bool allStarsFound,
                       const TileDrawing& drawTile = {});
void writeSideCover(const std::string& path, bool left);
// The scrolling credits text for a locale; `small` gives the half-size variant of old phones.
void writeCreditsPicture(const std::string& path, const std::string& locale, bool small);
void writeCreditsBackground(const std::string& path);
void writeCreditsTop(const std::string& path);
// A full-screen picture between two pages, or a page's extra picture; `title` varies the drawing.
// A cut-scene picture follows the tilt by up to kCutsceneTilt each way and stands 30 above the
// screen's centre, so it is drawn wide and tall enough to cover the widest visible area at every
// tilt, down to the screen's bottom edge.
constexpr int kCutsceneTilt = 219;
constexpr int kCutscenePictureWidth = 1152 + 2 * kCutsceneTilt + 10;
constexpr int kCutscenePictureHeight = 768 + 2 * 30;
void writeScenePicture(const std::string& path, const std::string& title, int w, int h);

}  // namespace assets
