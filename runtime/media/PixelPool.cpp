#include "runtime/media/PixelPool.h"

#include <cairo.h>
#include <pixman.h>

#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

// A block is handed out for a picture that needs at least this share of it: little is wasted,
// and a page's pictures of about the same sizes find the last page's blocks.
constexpr double kFit = 0.75;
// Blocks come in steps of 64 KB: pictures that differ by a few rows share one.
constexpr size_t kStep = 64 * 1024;

const cairo_user_data_key_t kBlockKey{};

struct Held {
  PixelPool* pool;
  unsigned char* data;
  size_t size;
};

}  // namespace

PixelPool& PixelPool::shared() {
  // Never destroyed: a picture destroyed at exit, after static objects, still finds it.
  static PixelPool* pool = new PixelPool;
  return *pool;
}

cairo_surface_t* PixelPool::make(int format, int width, int height, bool coveredByDrawing) {
  const auto f = static_cast<cairo_format_t>(format);
  const int stride = cairo_format_stride_for_width(f, width);
  if (width <= 0 || height <= 0 || stride <= 0) return nullptr;
  const size_t needed = size_t(stride) * size_t(height);
  Block block{nullptr, 0};
  {
    const std::lock_guard<std::mutex> lock(_mutex);
    // The smallest idle block that fits well.
    size_t best = _idle.size();
    for (size_t i = 0; i < _idle.size(); ++i) {
      const size_t s = _idle[i].size;
      if (s >= needed && double(needed) >= kFit * double(s) &&
          (best == _idle.size() || s < _idle[best].size)) {
        best = i;
      }
    }
    if (best < _idle.size()) {
      block = _idle[best];
      _idle.erase(_idle.begin() + long(best));
      _idleBytes -= block.size;
    }
  }
  bool clear = !coveredByDrawing;
  if (!block.data) {
    // Fresh memory comes cleared from the system, its pages made only where drawn.
    const size_t size = (needed + kStep - 1) / kStep * kStep;
    block = {static_cast<unsigned char*>(std::calloc(size, 1)), size};
    if (!block.data) return nullptr;
    clear = false;
  }
  if (clear) {
    pixman_fill(reinterpret_cast<uint32_t*>(block.data), stride / 4, 32, 0, 0, stride / 4, height,
                0);
  }
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(block.data, f, width, height, stride);
  auto* held = new Held{this, block.data, block.size};
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kBlockKey, held, &PixelPool::giveBack) !=
          CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    delete held;
    put(block);
    return nullptr;
  }
  const std::lock_guard<std::mutex> lock(_mutex);
  _inUse += block.size;
  return surface;
}

void PixelPool::giveBack(void* data) {
  auto* held = static_cast<Held*>(data);
  {
    const std::lock_guard<std::mutex> lock(held->pool->_mutex);
    held->pool->_inUse -= held->size;
  }
  held->pool->put({held->data, held->size});
  delete held;
}

void PixelPool::put(Block block) {
  const std::lock_guard<std::mutex> lock(_mutex);
  _idle.push_back(block);
  _idleBytes += block.size;
}

void PixelPool::endFrame() {
  Block out{nullptr, 0};
  {
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_idleBytes <= _limit || _idle.empty()) return;
    out = _idle.front();
    _idle.erase(_idle.begin());
    _idleBytes -= out.size;
  }
  std::free(out.data);
}

void PixelPool::setLimit(size_t bytes) {
  const std::lock_guard<std::mutex> lock(_mutex);
  _limit = bytes;
}

size_t PixelPool::inUse() const {
  const std::lock_guard<std::mutex> lock(_mutex);
  return _inUse;
}

size_t PixelPool::idle() const {
  const std::lock_guard<std::mutex> lock(_mutex);
  return _idleBytes;
}

}  // namespace rt
