#pragma once

// A pixel buffer: 32-bit ARGB, premultiplied by alpha (the layout of a Cairo ARGB32 image
// surface on a little-endian machine: one uint32_t per pixel, row after row, stride = width).
//
// getPixel32/setPixel32 speak unmultiplied 0xAARRGGBB, like colour values elsewhere; pixels()
// gives the premultiplied buffer itself. copyPixels copies without blending. A disposed buffer
// has width and height 0 and ignores every operation.
//
// Drawing a display object into a buffer needs the renderer, which lives elsewhere: it installs
// a handler with setDrawHandler(); without one draw() leaves the buffer as it is and returns
// false.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace rt {

class DisplayObject;

class BitmapData {
 public:
  // A transparent buffer starts filled with fillColor (unmultiplied ARGB); an opaque one ignores
  // the colour's alpha.
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

  int width() const { return _width; }
  int height() const { return _height; }
  bool transparent() const { return _transparent; }
  // Every pixel fully opaque (always so for an opaque buffer); looked at once per version.
  bool opaque() const;
  Rectangle rect() const { return {0, 0, double(_width), double(_height)}; }

  uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, uint32_t argb);
  // 0xRRGGBB without alpha.
  uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

  // Writable pixels: the buffer counts as changed (see version()).
  uint32_t* pixels() {
    touch();
    return _pixels.data();
  }
  const uint32_t* pixels() const { return _pixels.data(); }

  void fillRect(const Rectangle& r, uint32_t argb);
  std::shared_ptr<BitmapData> clone() const;
  void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint);
  void dispose();
  bool disposed() const { return _disposed; }

  // Changes with every change of the pixels, and no two buffers ever share one: a renderer
  // keeps what it made of a buffer while the version stays.
  uint64_t version() const { return _version; }
  void touch();

  enum class Quality { Low, Medium, High, Best };
  struct DrawRequest {
    const DisplayObject* source;
    Matrix matrix;
    std::optional<Rectangle> clipRect;
    bool smoothing;
    Quality quality;
  };
  using DrawHandler = std::function<bool(BitmapData& target, const DrawRequest& request)>;
  static void setDrawHandler(DrawHandler handler);
  bool draw(const DisplayObject& source, const Matrix& matrix = {},
            std::optional<Rectangle> clipRect = std::nullopt, bool smoothing = false,
            Quality quality = Quality::High);

 private:
  int _width;
  int _height;
  bool _transparent;
  bool _disposed = false;
  uint64_t _version = 0;
  mutable uint64_t _opaqueVersion = ~uint64_t(0);
  mutable bool _opaque = false;
  std::vector<uint32_t> _pixels;
};

}  // namespace rt
