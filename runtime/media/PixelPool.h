#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// The pixel memory of the renderer's own pictures (a layer's, a resampled bitmap's), kept when a
// picture is given back and handed out again for the next one of about its size. A fresh picture
// of a few megabytes costs a page fault on every 4 KB page, and giving it back to the system
// costs as much again, both inside the frame that makes or drops it; kept, neither happens once
// the book has turned a page or two. What is kept idle is bounded (limit()); above it one idle
// block a frame is given back (endFrame), so that no frame pays for many.
class PixelPool {
 public:
  // The one pool of the process, for as long as it runs (pictures may be destroyed late).
  static PixelPool& shared();

  // An image surface of width x height pixels (CAIRO_FORMAT_ARGB32 or RGB24, as `format`) on
  // pooled memory, which goes back to the pool when the surface is destroyed; null when it cannot
  // be made. Cleared to transparent unless `coveredByDrawing` (the caller paints every pixel).
  cairo_surface_t* make(int format, int width, int height, bool coveredByDrawing);
  // Gives back at most one idle block while more than limit() bytes are idle.
  void endFrame();
  // Bytes kept idle at most (beyond it, endFrame gives blocks back); 0, at first, keeps none.
  void setLimit(size_t bytes);
  size_t limit() const { return _limit; }
  // Bytes in pictures now, and kept idle.
  size_t inUse() const;
  size_t idle() const;

 private:
  PixelPool() = default;
  struct Block {
    unsigned char* data;
    size_t size;
  };
  static void giveBack(void* block);
  void put(Block block);

  mutable std::mutex _mutex;
  std::vector<Block> _idle;  // oldest first
  size_t _idleBytes = 0;
  size_t _inUse = 0;
  size_t _limit = 0;
};

}  // namespace rt
