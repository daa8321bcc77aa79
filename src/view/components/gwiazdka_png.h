#pragma once

#include "runtime/display/BitmapData.h"

// The star sheet of the page index, embedded in the application: the found star in the 40 x 39
// cell at (0, 0), the empty star in the cell at (40, 0). The cells are opaque, on the colour of
// the slot plates the index pictures draw, because they replace the picture's pixels; each star
// keeps 4 pixels clear of the cell's sides, so that cells laid 36 pixels apart do not cut it.
class gwiazdka_png : public rt::BitmapData {
 public:
  static constexpr int CELL_WIDTH = 40;
  static constexpr int CELL_HEIGHT = 39;
  static constexpr uint32_t PLATE_COLOR = 0xFF2E2448;

  gwiazdka_png();

  static rt::Rectangle fullCell() { return {0, 0, CELL_WIDTH, CELL_HEIGHT}; }
  static rt::Rectangle emptyCell() { return {CELL_WIDTH, 0, CELL_WIDTH, CELL_HEIGHT}; }
};
