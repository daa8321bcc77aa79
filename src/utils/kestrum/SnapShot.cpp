/*
 * Draws a display object once into a new pixel buffer and shows that buffer as a bitmap. create()
 * sizes the buffer, draws the source and registers the removal listener; removal from the display
 * tree then leads to dispose(), which can also be called directly.
 */
#include "utils/kestrum/SnapShot.h"

#include <cmath>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"

namespace {
rt::BitmapData::Quality qualityOf(const std::string& name, const rt::DisplayObject& source) {
  std::string q = name;
  // An empty name with a source that is not on a stage stays empty and ends, like an unknown name,
  // as High.
  if (q.empty() && source.stage()) q = source.stage()->quality;
  if (q == "low") return rt::BitmapData::Quality::Low;
  if (q == "medium") return rt::BitmapData::Quality::Medium;
  if (q == "best") return rt::BitmapData::Quality::Best;
  return rt::BitmapData::Quality::High;
}
}  // namespace

SnapShot::SnapShot(bool smoothing) : rt::Bitmap(nullptr, smoothing) {}

std::shared_ptr<SnapShot> SnapShot::create(const rt::DisplayObject& source, Options options) {
  auto shot = std::make_shared<SnapShot>(options.smoothing);
  shot->pixelSnapping = options.pixelSnapping;
  const double w = options.width != 0 ? options.width : source.width();
  const double h = options.height != 0 ? options.height : source.height();
  // Whole pixels; a buffer is at least one pixel so that an empty object still gives a picture.
  const int pw = std::max(1, static_cast<int>(std::ceil(w)));
  // A height of 10.2 becomes 11, so no part of a row is cut off; 0 becomes 1.
  const int ph = std::max(1, static_cast<int>(std::ceil(h)));
  auto data = std::make_shared<rt::BitmapData>(pw, ph, options.transparent, options.fillColor);
  data->draw(source, options.matrix.value_or(rt::Matrix{}), options.clipRect, true,
             qualityOf(options.quality, source));
  shot->setBitmapData(std::move(data));
  // The flag is read only here, so changing disposeOnRemoved on the finished object has no effect.
  if (shot->disposeOnRemoved) {
    shot->addEventListener(rt::Event::REMOVED, shot.get(), &SnapShot::onRemoved);
  }
  return shot;
}

void SnapShot::onRemoved(rt::Event& event) {
  // Only the removal of this object itself counts, not an event that another object started.
  if (event.target() != this) return;
  dispose();
}

void SnapShot::dispose() {
  if (_disposed) return;
  // Set before the clean-up, so a nested call returns at once.
  _disposed = true;
  if (const auto& data = bitmapData()) data->dispose();
  setBitmapData(nullptr);
  removeEventListener(rt::Event::REMOVED, this, &SnapShot::onRemoved);
}
