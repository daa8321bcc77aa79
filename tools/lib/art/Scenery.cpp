/*
 * Paints scenery and two small characters as flat shapes on a Sketch, back to front: a later fill
 * or stroke covers an earlier one, so the order of calls is part of each drawing. The sky, ground,
 * sea, stars and grass work straight in frame coordinates and spread across kLeft to kRight.
 * Pieces that take a scale hold a Sketch::Place for the whole function and draw in fixed local
 * numbers, with y growing downwards, so what stands on the ground has mostly negative y. Nothing
 * is kept between calls; scattered details come from a seed passed by value, so equal arguments
 * give equal pictures.
 */
#include "tools/lib/art/Scenery.h"

#include <cmath>

#include "tools/lib/art/PlaceholderArt.h"

namespace assets::scenery {
namespace {

// Far beyond every side of the design frame that a plane may show at any tilt.
constexpr double kLeft = -420, kRight = 1444;

// Steps the caller's seed and returns bits 16 to 30 of it, a number from 0 to 32767. Unsigned
// overflow wraps by definition, so the sequence is the same on every run; a seed of 1 gives 16838
// first. Adding, dropping or reordering a call shifts every later value drawn from that seed.
unsigned next(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7FFF;
}

constexpr rt::Argb kInk = 0xFF3A3A3A;

// `gap` is measured from cx to each eye's centre, so the centres are 2 * gap apart and the whites
// overlap once gap is below r. Both pupils shift the same way, right and down, which makes the
// eyes look in one direction instead of crossing.
void eyes(Sketch& k, double cx, double cy, double r, double gap) {
  for (int side : {-1, 1}) {
    k.fill(k.oval(cx + side * gap, cy, r, r * 1.15), 0xFFFFFFFF, kInk, 2);
    k.fill(k.circle(cx + side * gap + r * 0.25, cy + r * 0.2, r * 0.5), 0xFF2B2B2B);
  }
}

// `w` is half the mouth's width. The middle point lies below the ends because y grows downwards; a
// negative w would turn the smile into a frown.
void smile(Sketch& k, double cx, double cy, double w) {
  k.stroke(k.curve({{cx - w, cy}, {cx, cy + w * 0.8}, {cx + w, cy}}), kInk, 3);
}

}  // namespace

// Fades from `top` to `bottom` between y0 and y1, with plain colour above and below. The fills
// assume -220 <= y0 <= y1 <= 990, as otherwise a height goes negative.
void sky(Sketch& k, rt::Argb top, rt::Argb bottom, double y0, double y1) {
  const int bands = 10;
  k.fill(k.rect(kLeft, -220, kRight - kLeft, y0 + 220), top);
  for (int i = 0; i < bands; ++i) {
    double a = y0 + (y1 - y0) * i / bands;
    // Each band is one unit taller than its step so that no seam shows; the next band, or the
    // plain fill after the loop, covers the extra unit. The colour is taken at the band's middle:
    // with y0 = 0 and y1 = 500, band 3 starts at 150, is 51 high and mixes at 0.35.
    k.fill(k.rect(kLeft, a, kRight - kLeft, (y1 - y0) / bands + 1),
           mix(top, bottom, (i + 0.5) / bands));
  }
  k.fill(k.rect(kLeft, y1, kRight - kLeft, 990 - y1), bottom);
}

// The twelve rays, 30 degrees apart, start at 1.15r, clear of the disc painted last, and end at
// 1.55r, just past the halo at 1.45r. Their stroke stays 8 wide whatever r is.
void sun(Sketch& k, double cx, double cy, double r) {
  k.fill(k.circle(cx, cy, r * 1.45), 0x44FFF2A8);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    k.stroke(k.curve({{cx + std::cos(a) * r * 1.15, cy + std::sin(a) * r * 1.15},
                      {cx + std::cos(a) * r * 1.55, cy + std::sin(a) * r * 1.55}}),
             0xFFF9D85E, 8);
  }
  k.fill(k.circle(cx, cy, r), 0xFFFFE27A, 0xFFF2B544, 4);
}

// The two see-through discs add up: between 1.35r and 1.8r only the first shows, at about 13%
// cover, while nearer the moon both show, at about 31%. That gives a glow in two steps.
void moon(Sketch& k, double cx, double cy, double r) {
  k.fill(k.circle(cx, cy, r * 1.8), 0x22FFF6D8);
  k.fill(k.circle(cx, cy, r * 1.35), 0x33FFF6D8);
  k.fill(k.circle(cx, cy, r), 0xFFFFF3C4, 0xFFE0CF8E, 3);
  k.fill(k.circle(cx - r * 0.3, cy - r * 0.2, r * 0.18), 0xFFEDE0A6);
  k.fill(k.circle(cx + r * 0.35, cy + r * 0.3, r * 0.12), 0xFFEDE0A6);
  k.fill(k.circle(cx + r * 0.1, cy - r * 0.5, r * 0.09), 0xFFEDE0A6);
}

// Scatters `count` stars and collects them in two paths, so that each size is painted with a
// single fill and an opacity of its own. A count of zero or less leaves both paths empty.
void starField(Sketch& k, double y0, double y1, int count, unsigned seed, rt::Argb color) {
  Sketch::Path small, big;
  for (int i = 0; i < count; ++i) {
    // The span is 1864, so x falls on whole steps from -420 to 1443.
    double x = kLeft + next(seed) % static_cast<unsigned>(kRight - kLeft);
    // The floor of 1 keeps the remainder from dividing by zero and a negative span from being cast
    // to unsigned. When y1 <= y0, every star lands on y0.
    double y = y0 + next(seed) % static_cast<unsigned>(std::max(1.0, y1 - y0));
    // Every fifth star, starting with the first, is a big four-pointed one: a count of 20 gives 4
    // big and 16 small. A small star draws a third number for its radius (1.5, 2.5 or 3.5), so
    // changing this ratio also moves the stars that follow.
    if (i % 5 == 0) {
      Sketch::Path s = k.star(x, y, 9, 3.5, 4);
      big.insert(big.end(), s.begin(), s.end());
    } else {
      Sketch::Path s = k.circle(x, y, 1.5 + next(seed) % 3);
      small.insert(small.end(), s.begin(), s.end());
    }
  }
  k.fill(small, alpha(color, 0.8));
  k.fill(big, color);
}

void cloud(Sketch& k, double cx, double cy, double s, rt::Argb color) {
  Sketch::Place p(k, cx, cy, s);
  k.blob({k.oval(-60, 8, 55, 34), k.oval(0, -14, 62, 46), k.oval(58, 6, 50, 34),
          k.round(-110, 0, 220, 40, 20)},
         color);
  // The shade strip ends at y 40, level with the cloud's flat base, and stays 14 units inside it
  // on both sides.
  k.fill(k.round(-96, 26, 192, 14, 7), mix(color, 0xFFB0C4DE, 0.25));
}

// The origin is the centre of the head, and both tails stream to the upper left. The head goes on
// last to hide their blunt ends.
void comet(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-10, -14}, {-220, -120}, {-200, -90}, {-240, -70}, {-14, 12}}), 0x66FFF2A8);
  k.fill(k.poly({{-8, -8}, {-150, -70}, {-10, 8}}), 0xAAFFE6A0);
  k.fill(k.circle(0, 0, 18), 0xFFFFF6D0, 0xFFF2B544, 3);
}

// The whole ring is stroked first and the ball then covers its middle, which leaves the ring
// looking as if it passes behind.
void planet(Sketch& k, double cx, double cy, double r, rt::Argb color, bool ring) {
  if (ring) k.stroke(k.oval(cx, cy, r * 1.7, r * 0.38), lighter(color, 0.3), r * 0.12);
  k.fill(k.circle(cx, cy, r), color, darker(color, 0.8), 3);
  k.fill(k.oval(cx - r * 0.1, cy + r * 0.15, r * 0.9, r * 0.2), darker(color, 0.9));
  k.fill(k.circle(cx - r * 0.35, cy - r * 0.35, r * 0.22), lighter(color, 0.4));
  // This arc shares its end points with the ring oval, 1.7r to either side, and its stroke width
  // too. Change the two strokes together or the front will no longer meet the back.
  if (ring) {
    // The front half of the ring passes over the ball.
    k.stroke(k.curve({{cx - r * 1.7, cy}, {cx, cy + r * 0.76}, {cx + r * 1.7, cy}}),
             lighter(color, 0.3), r * 0.12);
  }
}

void rainbow(Sketch& k, double cx, double cy, double r) {
  const rt::Argb colors[] = {0xFFE57373, 0xFFFFB74D, 0xFFFFF176,
                             0xFF81C784, 0xFF64B5F6, 0xFF9575CD};
  for (int i = 0; i < 6; ++i) {
    // The step between arcs equals the stroke width, so the bands touch without gaps. An r of 300
    // gives 300, 278, 256, 234, 212 and 190; r has to be well above 110 for the innermost arc to
    // keep its shape.
    double rr = r - i * 22;
    k.stroke(
        k.curve({{cx - rr, cy}, {cx - rr, cy - rr * 1.3}, {cx + rr, cy - rr * 1.3}, {cx + rr, cy}}),
        colors[i], 22);
  }
}

void ground(Sketch& k, double top, rt::Argb color, int bumps, double height) {
  k.fill(k.hills(kLeft, kRight, top, 990, bumps, height), color, darker(color, 0.85), 3);
}

void sea(Sketch& k, double top, rt::Argb color, int count) {
  k.fill(k.waves(kLeft, kRight, top, 990, count, 10), color);
  for (int row = 0; row < 3; ++row) {
    double y = top + 40 + row * 55;
    for (int i = 0; i < 14; ++i) {
      // The middle row is shifted by 70, half the 140 spacing, so its marks fall between those of
      // its neighbours. In the outer rows x runs from -360 to 1460, which carries the marks past
      // the right edge at 1444.
      double x = kLeft + 60 + i * 140 + (row % 2) * 70;
      k.stroke(k.curve({{x, y}, {x + 20, y - 10}, {x + 40, y}}), lighter(color, 0.45), 4);
    }
  }
}

void grassTufts(Sketch& k, double y, rt::Argb color, unsigned seed) {
  for (int i = 0; i < 26; ++i) {
    // The jitter is at most 29, so neighbouring tufts stay at least 43 apart; each is 28 wide, so
    // they cannot overlap.
    double x = kLeft + 40 + i * 72 + next(seed) % 30;
    double yy = y + next(seed) % 60;
    k.fill(k.poly({{x - 14, yy},
                   {x - 10, yy - 26},
                   {x - 3, yy - 6},
                   {x + 2, yy - 34},
                   {x + 6, yy - 6},
                   {x + 14, yy - 22},
                   {x + 14, yy}}),
           color);
  }
}

// The origin is the middle of the base, at ground level. The window calls below run while `p` is
// alive, so they take local units and scale with the house; each window sits 12 units in from its
// wall.
void house(Sketch& k, double x, double y, double s, rt::Argb wall, rt::Argb roof) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.rect(-90, -170, 180, 170), wall, darker(wall, 0.7), 4);
  k.fill(k.rect(40, -290, 30, 80), 0xFFB0735A, 0xFF7A4B3A, 3);  // chimney
  k.fill(k.poly({{-115, -165}, {0, -270}, {115, -165}}), roof, darker(roof, 0.7), 4);
  k.fill(k.round(-22, -90, 44, 90, 6), 0xFF9C6644, 0xFF6B4226, 3);  // door
  k.fill(k.circle(12, -45, 4), 0xFFF9D85E);
  window(k, -78, -140, 44, 44, 0xFFFFF3A0);
  window(k, 34, -140, 44, 44, 0xFFFFF3A0);
}

void fence(Sketch& k, double x0, double x1, double y, rt::Argb color) {
  Sketch::Path posts;
  // x1 limits where a post may start, not where it ends: from 0 to 100, posts start at 0, 44 and
  // 88, and the last reaches 114. Posts are gathered here and filled after the rails, so they
  // stand in front of them.
  for (double x = x0; x < x1; x += 44) {
    Sketch::Path p = k.poly({{x, y}, {x, y - 60}, {x + 13, y - 72}, {x + 26, y - 60}, {x + 26, y}});
    posts.insert(posts.end(), p.begin(), p.end());
  }
  k.fill(k.rect(x0 - 6, y - 48, x1 - x0 + 12, 10), color, darker(color, 0.75), 2);
  k.fill(k.rect(x0 - 6, y - 22, x1 - x0 + 12, 10), color, darker(color, 0.75), 2);
  k.fill(posts, color, darker(color, 0.75), 2);
}

void tree(Sketch& k, double x, double y, double s, rt::Argb leaves) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-16, 0}, {-10, -130}, {10, -130}, {16, 0}}), 0xFF8D5B3E, 0xFF6B4226, 3);
  // The crown reaches below the trunk's top at y -130 and is painted after it, so the trunk's cut
  // end is hidden.
  k.blob({k.circle(0, -190, 70), k.circle(-55, -150, 48), k.circle(55, -150, 48)}, leaves,
         darker(leaves, 0.8), 3);
  k.fill(k.circle(-20, -215, 22), lighter(leaves, 0.25));
}

void pine(Sketch& k, double x, double y, double s, rt::Argb leaves) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.rect(-10, -40, 20, 40), 0xFF6B4226);
  for (int i = 0; i < 3; ++i) {
    // Tiers are built from the bottom up, each 60 higher and 12 narrower per side. A tier is 110
    // tall, so the first one's tip at -140 lies 50 above the second one's base at -90 and is
    // covered by it.
    double b = -30 - i * 60, w = 60 - i * 12;
    k.fill(k.poly({{-w, b}, {0, b - 110}, {w, b}}), leaves, darker(leaves, 0.8), 2);
  }
}

void palm(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.stroke(k.curve({{0, 0}, {10, -110}, {40, -210}}), 0xFF9C6B3E, 22);
  const rt::Argb leaf = 0xFF5DAA55;
  // Each pair holds a leaf tip in mixed terms: dx is counted from the crown at x 40, while dy is a
  // plain local y.
  for (auto [dx, dy] : {std::pair{-110.0, -180.0},
                        {-90.0, -250.0},
                        {120.0, -190.0},
                        {110.0, -260.0},
                        {20.0, -290.0}}) {
    // A leaf runs from the crown to its tip and is 35 thick halfway. For (-110, -180) the tip is
    // (-70, -180) and the halfway point (-15, -195), giving edges at y -220 and -185.
    k.fill(k.poly({{40, -210},
                   {40 + dx * 0.5, -210 + (dy + 210) * 0.5 - 25},
                   {40 + dx, dy},
                   {40 + dx * 0.5, -210 + (dy + 210) * 0.5 + 10}}),
           leaf, darker(leaf, 0.8), 2);
  }
  k.blob({k.circle(30, -200, 12), k.circle(50, -198, 12)}, 0xFF7A5230);
}

void bush(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  k.blob({k.circle(-60, -40, 50), k.circle(0, -70, 62), k.circle(60, -40, 50),
          k.round(-110, -50, 220, 50, 20)},
         color, darker(color, 0.8), 3);
}

void flower(Sketch& k, double x, double y, double s, rt::Argb petals) {
  Sketch::Place p(k, x, y, s);
  k.stroke(k.curve({{0, 0}, {0, -45}}), 0xFF4C8C4A, 4);
  k.fill(k.oval(8, -20, 10, 5), 0xFF4C8C4A);
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5;
    // Petal centres lie 10 from the flower's centre with a radius of 8, which leaves a small hole
    // that the yellow disc of radius 6 covers.
    k.fill(k.circle(std::cos(a) * 10, -55 + std::sin(a) * 10, 8), petals);
  }
  k.fill(k.circle(0, -55, 6), 0xFFF9D85E);
}

void windmill(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-70, 0}, {-45, -240}, {45, -240}, {70, 0}}), 0xFFF4E9D8, 0xFF9C8A70, 4);
  k.fill(k.poly({{-55, -236}, {0, -300}, {55, -236}}), 0xFFBC4B51, 0xFF7A3035, 4);
  k.fill(k.round(-20, -70, 40, 70, 18), 0xFF8D5B3E, 0xFF6B4226, 3);
  window(k, -16, -180, 32, 32, 0xFFFFF3A0);
  for (int i = 0; i < 4; ++i) {
    double a = M_PI / 4 + i * M_PI / 2, ca = std::cos(a), sa = std::sin(a);
    double cx = 0, cy = -250;
    // Turns a position along and across a sail into local coordinates by rotating it by `a` about
    // the hub at (0, -250). For the first sail, at 45 degrees, at(175, 0) is about (124, -126).
    auto at = [&](double along, double across) {
      return std::pair{cx + ca * along - sa * across, cy + sa * along + ca * across};
    };
    // The cloth lies on one side of its spar only, from 4 to 50 across, so all four sails trail
    // the same way round. The hub is painted after the loop to hide where the spars meet.
    k.fill(k.poly({at(24, 4), at(175, 4), at(175, 50), at(40, 50)}), 0xFFFFFFFF, 0xFF8A7A66, 3);
    k.stroke(k.curve({at(0, 0), at(175, 0)}), 0xFF6B4226, 6);
  }
  k.fill(k.circle(0, -250, 12), 0xFF6B4226);
}

// The fin tips stand at y 0 and the hull ends 30 above them. The flame reaches 90 below the
// origin, so a lit rocket needs that much room beneath it.
void rocket(Sketch& k, double x, double y, double s, bool flame) {
  Sketch::Place p(k, x, y, s);
  if (flame) {
    k.fill(k.poly({{-34, -20}, {0, 90}, {34, -20}}), 0xFFFFB74D);
    k.fill(k.poly({{-18, -20}, {0, 45}, {18, -20}}), 0xFFFFF176);
  }
  k.fill(k.poly({{-50, -40}, {-95, 0}, {-95, -20}, {-50, -110}}), 0xFFBC4B51, 0xFF7A3035, 3);
  k.fill(k.poly({{50, -40}, {95, 0}, {95, -20}, {50, -110}}), 0xFFBC4B51, 0xFF7A3035, 3);
  k.blob({k.round(-50, -230, 100, 200, 30), k.poly({{-50, -200}, {0, -300}, {50, -200}})},
         0xFFF4F1EA, 0xFF8A8FA0, 4);
  // At y -215 the white cone is 42.5 wide to each side, so this red cap, 40 to each side, leaves
  // the outline visible.
  k.fill(k.poly({{-40, -215}, {0, -300}, {40, -215}}), 0xFFBC4B51);
  k.fill(k.circle(0, -160, 26), 0xFF6FA8DC, 0xFF5C6370, 6);
  k.fill(k.circle(-8, -168, 8), 0xAAFFFFFF);
  k.fill(k.rect(-50, -60, 100, 14), 0xFFBC4B51);
}

void tent(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-110, 0}, {0, -160}, {110, 0}}), color, darker(color, 0.7), 4);
  k.fill(k.poly({{-35, 0}, {0, -110}, {35, 0}}), darker(color, 0.55));
  k.stroke(k.curve({{0, -160}, {0, -185}}), 0xFF6B4226, 5);
  k.fill(k.poly({{0, -185}, {30, -177}, {0, -168}}), 0xFFF9D85E);
}

void campfire(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.oval(0, 0, 110, 26), 0x33FFB74D);
  for (int i = 0; i < 7; ++i) {
    // The angle runs over the half turn where the sine is zero or negative, so the stones form the
    // near side of a ring: the first is at (70, 4), the fourth at (0, 12), the last at (-70, 4).
    double a = M_PI + i * M_PI / 6;
    k.fill(k.oval(std::cos(a) * -70, 4 + std::sin(a) * -8, 16, 11), 0xFF9E9E9E, 0xFF6E6E6E, 2);
  }
  k.fill(k.poly({{-60, -4}, {50, -30}, {56, -16}, {-54, 10}}), 0xFF8D5B3E, 0xFF5B3A28, 2);
  k.fill(k.poly({{60, -4}, {-50, -30}, {-56, -16}, {54, 10}}), 0xFF7A4B3A, 0xFF5B3A28, 2);
  k.fill(k.poly({{-44, -10}, {-30, -80}, {-12, -50}, {0, -120}, {16, -55}, {32, -85}, {44, -10}}),
         0xFFF57C3C);
  k.fill(k.poly({{-24, -12}, {-12, -55}, {0, -40}, {8, -80}, {18, -38}, {26, -12}}), 0xFFFFD54F);
}

void dome(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.rect(-120, -24, 240, 24), 0xFF8A8FA0, 0xFF5C6370, 3);
  k.fill(Sketch::join({k.oval(0, -24, 110, 110)}), alpha(color, 0.85), darker(color, 0.7), 4);
  k.fill(k.rect(-130, -24, 260, 30), 0xFF8A8FA0, 0xFF5C6370, 3);
  k.fill(k.oval(-40, -90, 26, 18), 0x66FFFFFF);
  for (int i = -1; i <= 1; ++i) k.fill(k.circle(i * 60, -40, 10), 0xFFFFF176);
}

void antenna(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-40, 0}, {-6, -220}, {6, -220}, {40, 0}}), 0xFF8A8FA0, 0xFF5C6370, 3);
  for (int i = 1; i < 5; ++i) {
    // Braces narrow by 8 per step to follow the mast's taper: at y -45 a brace is 32 to each side
    // where the mast is about 33.
    double yy = -i * 45, w = 40 - i * 8;
    k.stroke(k.curve({{-w, yy}, {w, yy - 20}}), 0xFF5C6370, 4);
  }
  k.stroke(k.oval(0, -230, 46, 16), 0xFFB39CD0, 6);
  k.fill(k.circle(0, -250, 12), 0xFFFF6E6E);
}

void seaweed(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  for (int i = -1; i <= 1; ++i) {
    // Three strands stand 18 apart; the middle one ends at y -200 and the outer two at -160.
    k.stroke(k.curve({{i * 18.0, 0},
                      {i * 18 + 25.0, -50},
                      {i * 18 - 20.0, -100},
                      {i * 18 + 22.0, -150},
                      {i * 18.0, -200 + std::abs(i) * 40.0}}),
             color, 14);
  }
}

void coral(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  k.stroke(k.curve({{0, 0}, {0, -60}, {-30, -100}}), color, 16);
  k.stroke(k.curve({{0, -50}, {30, -80}, {40, -120}}), color, 14);
  k.stroke(k.curve({{0, -20}, {-40, -40}, {-50, -70}}), color, 12);
}

void rock(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-70, 0}, {-60, -40}, {-20, -70}, {30, -64}, {66, -30}, {70, 0}}), color,
         darker(color, 0.75), 3);
  k.fill(k.poly({{-40, -40}, {-15, -58}, {10, -52}}), lighter(color, 0.25));
}

void shell(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-20, 0}, {-18, -14}, {0, -24}, {18, -14}, {20, 0}}), color, darker(color, 0.7),
         2);
  for (int i = -1; i <= 1; ++i) k.stroke(k.curve({{0, -22}, {i * 12.0, 0}}), darker(color, 0.7), 2);
}

void lollipop(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.rect(-7, -150, 14, 150), 0xFFF4F1EA, 0xFFB0A89A, 2);
  // The disc reaches down to y -110, so it hides the stick's top at -150. The swirl's points stay
  // within 57 of its centre, which keeps the 10-wide stroke inside the radius of 65.
  k.fill(k.circle(0, -175, 65), color, darker(color, 0.75), 4);
  k.stroke(
      k.curve(
          {{0, -175}, {30, -160}, {20, -200}, {-25, -205}, {-45, -160}, {-5, -120}, {45, -140}}),
      lighter(color, 0.6), 10);
}

void candyCane(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  Sketch::Path cane = k.curve({{0, 0}, {0, -170}, {0, -215}, {45, -215}, {45, -170}});
  k.stroke(cane, 0xFFFFFFFF, 26);
  for (int i = 0; i < 7; ++i) {
    // Stripes span 13 to each side, the full width of the 26-wide cane. The last one ends at y
    // -174, about where the straight stem stops, so the hook stays white.
    k.stroke(k.curve({{-13, -i * 26.0 - 4}, {13, -i * 26.0 - 18}}), 0xFFE53935, 9);
  }
}

void gumdrop(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-30, 0}, {-24, -30}, {-10, -44}, {10, -44}, {24, -30}, {30, 0}}), color,
         darker(color, 0.75), 2);
  k.fill(k.circle(-8, -30, 5), 0xAAFFFFFF);
}

void cupcakeHouse(Sketch& k, double x, double y, double s, rt::Argb icing) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-100, 0}, {-110, -150}, {110, -150}, {100, 0}}), 0xFFC68E5C, 0xFF8D5B3E, 4);
  for (int i = -4; i <= 4; ++i) {
    // The pleats lean outwards, from 22 apart at the foot to 24 at the rim, to match the cup's
    // flaring sides.
    k.stroke(k.curve({{i * 22.0, -4}, {i * 24.0, -146}}), 0xFFAD7646, 3);
  }
  k.blob({k.circle(-70, -165, 45), k.circle(0, -185, 60), k.circle(70, -165, 45)}, icing,
         darker(icing, 0.8), 3);
  k.fill(k.circle(0, -255, 18), 0xFFE53935);
  k.fill(k.round(-24, -80, 48, 80, 20), 0xFF8D5B3E, 0xFF5B3A28, 3);
  // The side icing hangs down to y -120 and the windows start at -125, so they have to be painted
  // after it.
  window(k, -85, -125, 40, 36, 0xFFFFF3A0);
  window(k, 45, -125, 40, 36, 0xFFFFF3A0);
}

// x and y give the top left corner, unlike the pieces anchored at their base. It sets no Place of
// its own and so follows whichever one the caller holds. The bars cross at the middle: for the
// house's left window, at (-56, -118).
void window(Sketch& k, double x, double y, double w, double h, rt::Argb outside) {
  k.fill(k.rect(x, y, w, h), outside, 0xFF6B4226, 4);
  k.stroke(Sketch::join({k.curve({{x + w / 2, y}, {x + w / 2, y + h}}),
                         k.curve({{x, y + h / 2}, {x + w, y + h / 2}})}),
           0xFF6B4226, 4);
}

// The rectangle given is the picture itself; the frame adds 10 on every side, so 100 by 80 takes
// up 120 by 100. The disc stays inside the right edge as long as w is at least 0.48 of h.
void picture(Sketch& k, double x, double y, double w, double h, rt::Argb inside) {
  k.fill(k.rect(x - 10, y - 10, w + 20, h + 20), 0xFFD4A84E, 0xFF8A6A2A, 3);
  k.fill(k.rect(x, y, w, h), inside);
  k.fill(k.hills(x, x + w, y + h * 0.65, y + h, 2, h * 0.2), darker(inside, 0.7));
  k.fill(k.circle(x + w * 0.75, y + h * 0.3, h * 0.12), 0xFFFFF3A0);
}

void bed(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.round(-170, -170, 40, 170, 10), 0xFF9C6644, 0xFF6B4226, 3);
  k.fill(k.round(130, -110, 40, 110, 10), 0xFF9C6644, 0xFF6B4226, 3);
  k.fill(k.round(-140, -90, 280, 60, 10), 0xFFF4E9D8, 0xFFB0A89A, 3);
  k.fill(k.round(-60, -110, 200, 60, 20), 0xFF6FA8DC, 0xFF4A78A8, 3);
  for (int i = 0; i < 4; ++i) k.fill(k.circle(-20 + i * 45, -80, 8), 0xFFFFF176);
  k.fill(k.round(-130, -120, 70, 36, 16), 0xFFFFFFFF, 0xFFB0A89A, 3);
  k.fill(k.rect(-160, -34, 320, 14), 0xFF9C6644);
}

void drawers(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.round(-80, -150, 160, 150, 8), 0xFFB3865A, 0xFF6B4226, 4);
  for (int i = 0; i < 3; ++i) {
    // Drawer fronts are 38 high at steps of 46, which leaves gaps of 8. The knob line adds 19 to
    // the same start, half a front's height, so the two must change together.
    k.fill(k.round(-68, -140 + i * 46, 136, 38, 6), 0xFFC99A6A, 0xFF8D5B3E, 2);
    k.fill(k.circle(0, -121 + i * 46, 6), 0xFFF9D85E);
  }
}

void ship(Sketch& k, double x, double y, double s, rt::Argb hull) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.rect(-4, -230, 8, 200), 0xFF6B4226);
  k.fill(k.poly({{8, -220}, {120, -60}, {8, -60}}), 0xFFFFFFFF, 0xFFB0A89A, 3);
  k.fill(k.poly({{-8, -200}, {-100, -60}, {-8, -60}}), 0xFFF4E9D8, 0xFFB0A89A, 3);
  k.fill(k.poly({{-4, -230}, {40, -218}, {-4, -206}}), 0xFFE53935);
  // The hull goes on after the mast and hides its foot, which reaches down to y -30, below the
  // deck at -50.
  k.fill(k.poly({{-150, -50}, {150, -50}, {110, 0}, {-110, 0}}), hull, darker(hull, 0.7), 4);
  for (int i = -2; i <= 2; ++i) k.fill(k.circle(i * 45, -26, 9), 0xFFFFF3C4, darker(hull, 0.6), 2);
}

void saucer(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.oval(0, -40, 50, 40), 0xAA9FD8FF, 0xFF5C6370, 3);
  // The rim is painted over the lower part of the glass dome, so only its upper part shows.
  k.fill(k.oval(0, -20, 110, 26), 0xFF8A8FA0, 0xFF5C6370, 3);
  for (int i = -2; i <= 2; ++i) k.fill(k.circle(i * 38, -18, 7), 0xFFFFF176);
}

// The origin lies between the feet. The stalks start inside the body oval and are painted before
// it, so the body hides their roots. `wave` changes only the arm on the picture's right.
void zorp(Sketch& k, double x, double y, double s, bool wave) {
  Sketch::Place p(k, x, y, s);
  const rt::Argb body = 0xFF6FA8DC, line = 0xFF3F6FA0;
  for (int side : {-1, 1}) {
    k.stroke(k.curve({{side * 18.0, -100}, {side * 30.0, -140}, {side * 38.0, -150}}), line, 5);
    k.fill(k.circle(side * 38, -152, 10), 0xFFF9D85E, line, 2);
  }
  k.fill(k.oval(0, -55, 48, 58), body, line, 4);
  k.fill(k.oval(0, -35, 28, 26), lighter(body, 0.4));
  eyes(k, 0, -75, 11, 17);
  smile(k, 0, -50, 12);
  k.fill(k.oval(-22, -2, 18, 9), line);
  k.fill(k.oval(22, -2, 18, 9), line);
  k.stroke(k.curve({{-44, -50}, {-64, -30}, {-62, -14}}), body, 10);
  if (wave) {
    k.stroke(k.curve({{44, -55}, {70, -80}, {72, -108}}), body, 10);
  } else {
    k.stroke(k.curve({{44, -50}, {64, -30}, {62, -14}}), body, 10);
  }
}

void nibbet(Sketch& k, double x, double y, double s, bool wave) {
  Sketch::Place p(k, x, y, s);
  const rt::Argb body = 0xFFF4A259, line = 0xFFB8702E;
  k.fill(k.circle(-32, -98, 16), body, line, 3);
  k.fill(k.circle(32, -98, 16), body, line, 3);
  k.fill(k.circle(-32, -98, 8), 0xFFF7A1C4);
  k.fill(k.circle(32, -98, 8), 0xFFF7A1C4);
  k.fill(k.oval(0, -50, 44, 50), body, line, 4);
  k.fill(k.oval(0, -32, 26, 22), lighter(body, 0.45));
  eyes(k, 0, -64, 10, 15);
  k.fill(k.oval(0, -50, 7, 5), 0xFF6B4226);
  smile(k, 0, -42, 10);
  k.fill(k.oval(-20, -2, 16, 8), line);
  k.fill(k.oval(20, -2, 16, 8), line);
  // The tail starts on the body's edge: at y -30 the body oval is about 40 wide to each side.
  // Resizing the body means moving this point as well.
  k.stroke(k.curve({{40, -30}, {70, -30}, {80, -55}}), body, 8);  // tail
  k.stroke(k.curve({{-38, -50}, {-58, -30}, {-56, -14}}), body, 9);
  if (wave) k.stroke(k.curve({{38, -55}, {62, -78}, {64, -104}}), body, 9);
}

}  // namespace assets::scenery
