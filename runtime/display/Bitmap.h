#pragma once

// Shows a BitmapData at (0, 0), one unit per pixel. Several bitmaps may share one buffer.

#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
      : _data(std::move(data)), _smoothing(smoothing) {}

  const std::shared_ptr<BitmapData>& bitmapData() const { return _data; }
  void setBitmapData(std::shared_ptr<BitmapData> data) { _data = std::move(data); }
  bool smoothing() const { return _smoothing; }
  void setSmoothing(bool v) { _smoothing = v; }

  // The pixel rectangle; the pointer and the shape test use it too.
  Rectangle contentBounds() const override {
    return _data && !_data->disposed() ? _data->rect() : Rectangle{};
  }
  bool contentHitTest(double x, double y) const override { return contentBounds().contains(x, y); }

 private:
  std::shared_ptr<BitmapData> _data;
  bool _smoothing;
};

}  // namespace rt
