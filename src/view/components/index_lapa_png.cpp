/*
 * Paints a paw print from five ellipses into the bitmap's pixels when it is constructed. Covered
 * pixels are measured twice, once with the ellipses widened by 2.5 for the rim and once at their
 * own size for the body. The widened share sets the alpha, and the two shares together set the
 * colour.
 */
#include "view/components/index_lapa_png.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kSamples = 4;

struct Ellipse {
  double cx, cy, rx, ry;
  bool contains(double x, double y) const {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
  }
};

// The pad and four toes, in pixels of the 64 x 60 picture.
const std::vector<Ellipse>& paw() {
  static const std::vector<Ellipse> parts = {{32, 40, 15, 13},
                                             {13, 24, 6.5, 8.5},
                                             {24, 13, 6.5, 8.5},
                                             {40, 13, 6.5, 8.5},
                                             {51, 24, 6.5, 8.5}};
  return parts;
}

double coverage(double grow, int px, int py) {
  int n = 0;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      const double x = px + (i + 0.5) / kSamples, y = py + (j + 0.5) / kSamples;
      for (const Ellipse& e : paw()) {
        if (Ellipse{e.cx, e.cy, e.rx + grow, e.ry + grow}.contains(x, y)) {
          ++n;
          // Widened ellipses can overlap, so a sample counts once however many of them hold it;
          // otherwise the share could pass 1.
          break;
        }
      }
    }
  }
  return double(n) / (kSamples * kSamples);
}

}  // namespace

index_lapa_png::index_lapa_png() : rt::BitmapData(WIDTH, HEIGHT, true, 0x00000000) {
  // A light rim around a warm brown print, so that it shows on any thumbnail.
  const uint32_t rim = 0xFFF8F2E8, body = 0xFF9A4E22;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const double outer = coverage(2.5, x, y);
      // Pixels without cover stay transparent, and the division by outer below never meets 0.
      if (outer <= 0) continue;
      const double inner = std::min(outer, coverage(0, x, y));
      uint32_t argb = uint32_t(std::lround(outer * 255)) << 24;
      for (int shift : {16, 8, 0}) {
        // Dividing by outer keeps the alpha out of the colour: outer 0.5 and inner 0.25 give alpha
        // 128 and an even mix of rim and body.
        const double c =
            (((rim >> shift) & 0xFF) * (outer - inner) + ((body >> shift) & 0xFF) * inner) / outer;
        argb |= uint32_t(std::lround(std::clamp(c, 0.0, 255.0))) << shift;
      }
      setPixel32(x, y, argb);
    }
  }
}
