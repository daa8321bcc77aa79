#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Rows [top, bottom) of a picture.
struct RowSpan {
  int top = 0, bottom = 0;
};

// A picture to draw into: premultiplied ARGB words in the machine's byte order, alpha in
// the top byte, the layout that DecodedImage and bitmap data share. Either owns its pixels
// or draws into a buffer that someone else owns (a bitmap's).
class RenderSurface {
 public:
  RenderSurface(int width, int height);
  // Draws into pixels (width x height words, rows strideWords apart), which must outlive it.
  RenderSurface(std::uint32_t* pixels, int width, int height, int strideWords);
  ~RenderSurface();
  RenderSurface(const RenderSurface&) = delete;
  RenderSurface& operator=(const RenderSurface&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  bool valid() const { return _surface != nullptr; }

  // Every pixel becomes argb (0xAARRGGBB, not premultiplied).
  void clear(std::uint32_t argb);
  // The same for the rows from y0 up to (not including) y1.
  void clearRows(int y0, int y1, std::uint32_t argb);
  // Not premultiplied 0xAARRGGBB; 0 outside the picture.
  std::uint32_t pixel(int x, int y) const;
  const std::uint32_t* data() const;
  int strideWords() const;

  // Writes the picture as PNG; false (and a debug line) when the file cannot be written.
  bool writePng(const std::string& path) const;

  // For the drawing code: Cairo's view of the pixels. Call flush() before reading pixels
  // that Cairo drew and markDirty() after changing them behind Cairo's back.
  cairo_surface_t* cairoSurface() const { return _surface; }
  void flush() const;
  void markDirty() const;

 private:
  cairo_surface_t* _surface = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace rt
