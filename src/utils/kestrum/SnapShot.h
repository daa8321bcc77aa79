#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"

// A picture drawn once from another display object that frees its pixels when it is taken off
// the display tree (the maker's utility). Make it with SnapShot::create so it can watch itself.
class SnapShot : public rt::Bitmap {
 public:
  struct Options {
    // 0 takes the object's own size.
    double width = 0;
    double height = 0;
    // "low", "medium", "high", "best"; "" takes the stage's current quality.
    std::string quality;
    bool smoothing = true;
    std::optional<rt::Matrix> matrix;
    std::optional<rt::Rectangle> clipRect;
    bool transparent = true;
    std::string pixelSnapping = "auto";
    uint32_t fillColor = 0;
  };

  static std::shared_ptr<SnapShot> create(const rt::DisplayObject& source, Options options);
  static std::shared_ptr<SnapShot> create(const rt::DisplayObject& source) {
    return create(source, Options{});
  }

  // Frees the pixel buffer and stops watching for removal; a second call does nothing.
  void dispose();
  bool disposed() const { return _disposed; }

  bool disposeOnRemoved = true;
  std::string pixelSnapping;

  explicit SnapShot(bool smoothing);

 private:
  void onRemoved(rt::Event& event);

  bool _disposed = false;
};
