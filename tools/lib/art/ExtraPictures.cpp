/*
 * Builds the drawings for a fixed set of asset names. extraParts looks a name up in a table and
 * runs the builder found there, which returns a list of parts. Each part is a shape drawn around
 * its own origin, with the point where it rests and the distance it drifts stored beside it.
 * Positions and sizes are constants or come from loop indexes, not from random numbers, so a name
 * gives the same drawing on each call.
 */
#include "tools/lib/art/ExtraPictures.h"

#include <cmath>
#include <functional>
#include <map>

#include "tools/lib/art/PlaceholderArt.h"
#include "tools/lib/art/Scenery.h"

namespace assets {
namespace {

namespace sc = scenery;

// Runs draw at once on a fresh Sketch and keeps only the finished shape. The builders rely on
// this: their lambdas capture loop variables by reference, which would dangle if draw were stored
// and called later.
ExtraPart part(const std::function<void(Sketch&)>& draw, double x, double y, double dx, double dy) {
  Sketch k;
  draw(k);
  return {k.done(), x, y, dx, dy};
}

std::vector<ExtraPart> clouds() {
  std::vector<ExtraPart> out;
  for (int i = 0; i < 3; ++i) {
    out.push_back(part([&](Sketch& k) { sc::cloud(k, 0, 0, 0.9 + 0.2 * (i % 2)); }, 120 + i * 260,
                       80 + (i % 2) * 60, 40, -10));
  }
  return out;
}

// Smoke rising from the fire below the placeholder.
std::vector<ExtraPart> smoke() {
  std::vector<ExtraPart> out;
  for (int i = 0; i < 5; ++i) {
    // Puffs climb from y 200 to y -100 in steps of 75 while their size grows from 26 to 62, so the
    // column widens upwards. The 0x55 alpha lets overlapping puffs show through each other.
    out.push_back(part([&](Sketch& k) { k.fill(k.circle(0, 0, 26 + i * 9), 0x55C9CED6); },
                       (i % 2 ? 18 : -14), 200 - i * 75, 12, -50));
  }
  return out;
}

// Floor fog: long soft bands.
std::vector<ExtraPart> fog() {
  std::vector<ExtraPart> out;
  for (int i = 0; i < 5; ++i) {
    out.push_back(part([&](Sketch& k) { k.fill(k.oval(0, 0, 260, 34), 0x44FFFFFF); }, 80 + i * 220,
                       40 + (i % 2) * 30, 50, 0));
  }
  return out;
}

// Pipes along the kitchen wall, with a drop that falls from the joint.
std::vector<ExtraPart> pipes() {
  std::vector<ExtraPart> out;
  out.push_back(part(
      [](Sketch& k) {
        const rt::Argb pipe = 0xFF90A4AE, line = 0xFF546E7A;
        k.fill(k.rect(-20, -420, 40, 420), pipe, line, 3);
        k.fill(k.rect(-20, -20, 260, 40), pipe, line, 3);
        // The explicit std::pair in the first element gives the whole list its type; the other
        // braces convert to it.
        for (auto [x, y] : {std::pair{0.0, -300.0}, {0.0, 0.0}, {130.0, 0.0}}) {
          k.fill(k.round(x - 30, y - 16, 60, 32, 8), 0xFFB0BEC5, line, 3);
        }
        k.fill(k.round(230, -30, 40, 60, 8), 0xFFB0BEC5, line, 3);
      },
      0, 0, 0, 0));
  // The drop is a part of its own because the pipes stand still. Its tip starts at y 36, just
  // under the end piece, whose lower edge is at y 30.
  out.push_back(part(
      [](Sketch& k) {
        k.fill(k.poly({{0, -14}, {9, 2}, {0, 10}, {-9, 2}}), 0xFF64B5F6);
      },
      250, 50, 0, 60));
  return out;
}

// Grass tufts in front of the beach, swaying.
std::vector<ExtraPart> grass(rt::Argb a, rt::Argb b) {
  std::vector<ExtraPart> out;
  for (int i = 0; i < 6; ++i) {
    out.push_back(part(
        [&](Sketch& k) {
          const rt::Argb c = i % 2 ? a : b;
          k.fill(k.poly({{-30, 0}, {-22, -60}, {-8, -14}, {0, -80}, {8, -14}, {22, -60}, {30, 0}}),
                 c);
        },
        -250 + i * 100, 0, 6, 0));
  }
  return out;
}

std::vector<ExtraPart> stars() {
  std::vector<ExtraPart> out;
  for (int i = 0; i < 12; ++i) {
    // The multipliers with the remainders scatter the stars without a visible row: star 4 lands at
    // (28, 56). Sizes cycle through 8, 11 and 14.
    out.push_back(part([&](Sketch& k) { k.fill(k.star(0, 0, 8 + i % 3 * 3, 3, 4), 0xFFFFF6C8); },
                       (i * 157) % 600, (i * 89) % 300, 0, 6));
  }
  return out;
}

// Cobwebs in the cellar's upper corners and a chain from the ceiling.
std::vector<ExtraPart> cellarWall() {
  std::vector<ExtraPart> out;
  for (bool right : {false, true}) {
    out.push_back(part(
        [&](Sketch& k) {
          Sketch::Place p(k, 0, 0, 1, right);
          // The middle point of each ring is near 40r times cos 45°, so the three points lie close
          // to a quarter circle. The threads below are 130 long and so end just past the outer
          // ring at 120.
          for (int r = 1; r <= 3; ++r) {
            k.stroke(k.curve({{r * 40.0, 0}, {r * 28.0, r * 28.0}, {0, r * 40.0}}), 0x88FFFFFF, 2);
          }
          for (int a = 0; a <= 3; ++a) {
            double t = a * M_PI / 6;
            k.stroke(k.curve({{0, 0}, {std::cos(t) * 130, std::sin(t) * 130}}), 0x88FFFFFF, 2);
          }
        },
        right ? 1024 : 0, 0, 0, 3));
  }
  out.push_back(part(
      [](Sketch& k) {
        for (int i = 0; i < 6; ++i) k.stroke(k.oval(0, i * 22.0, 7, 12), 0xFF8A8FA0, 4);
      },
      512, -10, 8, 0));
  return out;
}

std::vector<ExtraPart> flyingSaucer() {
  return {part([](Sketch& k) { sc::saucer(k, 0, 0, 0.9); }, 0, 0, -60, 10)};
}

// Lamp posts of striped candy along the sweet street.
std::vector<ExtraPart> lampPosts() {
  std::vector<ExtraPart> out;
  for (int i = 0; i < 4; ++i) {
    out.push_back(part(
        [](Sketch& k) {
          k.fill(k.rect(-7, -200, 14, 200), 0xFFFFFFFF, 0xFFE0A0B0, 2);
          // Slanted stripes repeat every 32 units from y -10 up to y -190, which keeps them inside
          // the 200-unit post.
          for (int s = 0; s < 6; ++s) {
            k.fill(k.poly({{-7, -20.0 - s * 32},
                           {7, -30.0 - s * 32},
                           {7, -20.0 - s * 32},
                           {-7, -10.0 - s * 32}}),
                   0xFFF06292);
          }
          k.fill(k.circle(0, -215, 20), 0xFFFFF59D, 0xFFF9A825, 3);
        },
        60 + i * 300, 668, 0, 0));
  }
  return out;
}

}  // namespace

std::vector<ExtraPart> extraParts(const std::string& name) {
  // The table is built on the first call and holds functions, not finished parts, so a call draws
  // just the asset it asks for.
  static const std::map<std::string, std::function<std::vector<ExtraPart>()>> table = {
      {"mgla", smoke},
      {"mgla_1", fog},
      {"rury", pipes},
      {"chmury", clouds},
      {"chmury2", clouds},
      {"blur", [] { return grass(0xFF5DAA55, 0xFF7FBF6A); }},
      {"trawa", [] { return grass(0xFFF48FB1, 0xFFCE93D8); }},
      {"gwiazdy", stars},
      {"bg", cellarWall},
      {"statek_2", flyingSaucer},
      {"ulica", lampPosts}};
  auto it = table.find(name);
  return it == table.end() ? std::vector<ExtraPart>{} : it->second();
}

}  // namespace assets
