#pragma once

#include "runtime/display/BitmapData.h"

// The paw that marks the current page on the page index, embedded in the application: a paw
// print on a transparent ground.
class index_lapa_png : public rt::BitmapData {
 public:
  static constexpr int WIDTH = 64;
  static constexpr int HEIGHT = 60;

  index_lapa_png();
};
