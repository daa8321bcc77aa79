/*
 * Draws two five-pointed stars side by side into the bitmap when it is constructed. For each cell
 * drawCell builds a larger outline star and a smaller body star, measures how much of each pixel
 * they cover and lets mix blend plate, outline and fill by those shares. The cells differ only in
 * position and colours.
 */
#include "view/components/gwiazdka_png.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kSamples = 4;

using Star = std::array<rt::Point, 10>;

// Ten corners, 36 degrees apart and starting straight up, alternate between the tip radius and
// 0.47 of it: 16.5 gives inner corners at about 7.8.
Star starAt(double cx, double cy, double outer) {
  Star s;
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 ? outer * 0.47 : outer;
    s[size_t(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
  }
  return s;
}

bool inside(const Star& s, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = s.size() - 1; i < s.size(); j = i++) {
    // Even-odd rule: an edge crossed to the right of the point flips the answer. The strict
    // comparison counts a shared corner once and skips level edges, which would divide by 0.
    if ((s[i].y > y) != (s[j].y > y) &&
        x < (s[j].x - s[i].x) * (y - s[i].y) / (s[j].y - s[i].y) + s[i].x) {
      in = !in;
    }
  }
  return in;
}

// Share of the pixel's samples inside the star.
double coverage(const Star& s, int px, int py) {
  int n = 0;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      n += inside(s, px + (i + 0.5) / kSamples, py + (j + 0.5) / kSamples) ? 1 : 0;
    }
  }
  return double(n) / (kSamples * kSamples);
}

uint32_t mix(uint32_t ground, uint32_t outline, uint32_t fill, double outer, double inner) {
  uint32_t out = 0xFF000000;
  for (int shift : {16, 8, 0}) {
    // The weights add up to 1 as long as inner does not exceed outer: outer 1 and inner 0.25 give
    // three quarters outline and one quarter fill.
    const double c = ((ground >> shift) & 0xFF) * (1 - outer) +
                     ((outline >> shift) & 0xFF) * (outer - inner) +
                     ((fill >> shift) & 0xFF) * inner;
    out |= uint32_t(std::lround(std::clamp(c, 0.0, 255.0))) << shift;
  }
  return out;
}

void drawCell(rt::BitmapData& sheet, int left, uint32_t outline, uint32_t fill) {
  const double cx = left + gwiazdka_png::CELL_WIDTH / 2.0;
  const double cy = gwiazdka_png::CELL_HEIGHT / 2.0 + 1;
  const Star border = starAt(cx, cy, 16.5);
  const Star body = starAt(cx, cy, 13.5);
  for (int y = 0; y < gwiazdka_png::CELL_HEIGHT; ++y) {
    for (int x = left; x < left + gwiazdka_png::CELL_WIDTH; ++x) {
      const double outer = coverage(border, x, y);
      const double inner = std::min(outer, coverage(body, x, y));
      sheet.setPixel32(x, y, mix(gwiazdka_png::PLATE_COLOR, outline, fill, outer, inner));
    }
  }
}

}  // namespace

gwiazdka_png::gwiazdka_png() : rt::BitmapData(2 * CELL_WIDTH, CELL_HEIGHT, true, PLATE_COLOR) {
  drawCell(*this, 0, 0xFFB07A10, 0xFFFFD23F);
  drawCell(*this, CELL_WIDTH, 0xFF8A7FB0, 0xFF463A6B);
}
