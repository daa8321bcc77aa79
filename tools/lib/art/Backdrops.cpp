/*
 * Paints the scenery of the book's places as vector shapes. Each place is one function that is
 * called once per depth layer and draws just that layer's content, and a table maps an artwork
 * name to its function. drawBackdrop turns a plane's index and the plane count into a list of
 * layers and runs the function for them on a fresh Sketch; drawPlace adds a single layer to the
 * caller's Sketch. Later calls paint over earlier ones, so the order of calls inside a layer is
 * part of the picture. boundsOf stands apart and measures a finished shape.
 */
#include "tools/lib/art/Backdrops.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "tools/lib/art/PlaceholderArt.h"
#include "tools/lib/art/Scenery.h"

namespace assets {
namespace {

namespace sc = scenery;

// Far beyond both sides of what the widest screen shows at the largest tilt.
constexpr double kL = -420, kR = 1444, kW = kR - kL;

using Layer = PlaceLayer;
using PlaceDrawing = std::function<void(Sketch&, Layer)>;

// Title page: a meadow under a rainbow.
void title(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF7EC8F0, 0xFFDFF3F8, 0, 520);
      sc::sun(k, 880, 110, 55);
      sc::rainbow(k, 512, 470, 380);
      sc::cloud(k, 150, 120, 1.1);
      sc::cloud(k, 640, 70, 0.8);
      sc::ground(k, 470, 0xFFA8D58F, 5, 50);
      break;
    case Layer::Middle:
      for (double x : {-300.0, -120.0, 1020.0, 1200.0}) sc::tree(k, x, 560, 1.0, 0xFF6FB46A);
      sc::ground(k, 560, 0xFF8CC97A, 6, 40);
      break;
    case Layer::Front:
      sc::ground(k, 660, 0xFF6FAF6A, 7, 30);
      for (int i = 0; i < 18; ++i) {
        const rt::Argb c[] = {0xFFF7A1C4, 0xFFFFE082, 0xFFFFFFFF, 0xFFB39CD0};
        // The row spans the full width: x runs from -360 to 1408 in steps of 104, just inside kR
        // at 1444. Height repeats every three flowers (720, 734, 748) and colour every four, so
        // the combination repeats only after twelve.
        sc::flower(k, kL + 60 + i * 104, 720 + (i % 3) * 14, 1.0, c[i % 4]);
      }
      break;
  }
}

// A little house and its garden: lamps on the roof, a fence, a tap by the path.
void houseAndGarden(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF8CC8F0, 0xFFE8F4EC, 0, 480);
      sc::sun(k, 150, 100, 50);
      sc::cloud(k, 520, 90, 0.9);
      sc::cloud(k, 980, 130, 0.7);
      sc::ground(k, 430, 0xFFB5D99C, 4, 60);
      for (double x : {-250.0, 700.0, 1300.0}) sc::pine(k, x, 450, 0.7, 0xFF7FB07A);
      break;
    case Layer::Middle:
      sc::ground(k, 560, 0xFF9CCB86, 5, 25);
      sc::house(k, 340, 575, 1.7, 0xFFF6E3C3, 0xFFBC4B51);
      sc::tree(k, 790, 580, 1.3, 0xFF6FB46A);
      sc::tree(k, -140, 580, 1.2, 0xFF5B9E5B);
      sc::fence(k, 560, 1300, 590, 0xFFFFFFFF);
      sc::fence(k, kL, 170, 590, 0xFFFFFFFF);
      break;
    case Layer::Front:
      sc::ground(k, 650, 0xFF7EBF6E, 6, 18);
      // The path widens from 100 units at y 650 to 260 at y 990, which gives it depth. It has to
      // follow the ground to stay visible. The two flower rows below leave it free: the left one
      // ends at x 312 and the right one starts at 650, while the path near y 700 covers roughly
      // 368 to 492.
      k.fill(k.poly({{300, 990}, {380, 650}, {480, 650}, {560, 990}}), 0xFFE8D3A8);
      for (int i = 0; i < 8; ++i) {
        sc::flower(k, 60 + i * 36, 700 + (i % 2) * 10, 1.0, i % 2 ? 0xFFF7A1C4 : 0xFFFFE082);
        sc::flower(k, 650 + i * 40, 705 + (i % 2) * 10, 1.0, i % 2 ? 0xFFB39CD0 : 0xFFFFFFFF);
      }
      break;
  }
}

// A fire at night, where three old sages doze.
void fireAtNight(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF141A3C, 0xFF3B3F6E, 0, 520);
      sc::starField(k, -200, 420, 90, 7, 0xFFFFF6C8);
      sc::moon(k, 830, 120, 55);
      sc::ground(k, 470, 0xFF2C3558, 4, 90);
      break;
    case Layer::Middle:
      for (double x : {-320.0, -180.0, 60.0, 880.0, 1050.0, 1260.0}) {
        sc::pine(k, x, 600, 1.5, 0xFF24414A);
      }
      sc::ground(k, 590, 0xFF33465E, 5, 25);
      break;
    case Layer::Front:
      // The fire's light on the ground around it.
      sc::ground(k, 650, 0xFF3F4F5E, 6, 14);
      // The two translucent ovals share a centre, so their tints add up inside the smaller one:
      // about 20% outside, about 41% where both lie. They come before the campfire, otherwise they
      // would tint the flames too.
      k.fill(k.oval(512, 700, 380, 90), 0x33FFB74D);
      k.fill(k.oval(512, 700, 220, 50), 0x44FFB74D);
      sc::campfire(k, 512, 705, 1.5);
      for (double x : {120.0, 300.0, 740.0, 920.0}) sc::rock(k, x, 730, 0.5, 0xFF5A6270);
      break;
  }
}

// A kitchen: tiles, shelves, a window, the oven and the counter.
void kitchen(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      k.fill(k.rect(kL, -220, kW, 1210), 0xFFFFF1D6);
      for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 24; ++col) {
          // Skipping the odd sums of row and column leaves a checkerboard, with the wall colour
          // showing as the other half of the tiles. The 24 columns of 80 reach x 1500, past kR, so
          // the pattern has no visible end.
          if ((row + col) % 2) continue;
          k.fill(k.rect(kL + col * 80, 240 + row * 40, 80, 40), 0xFFF5E2BC);
        }
      }
      sc::window(k, 400, 90, 230, 170, 0xFFA8D8F0);
      sc::cloud(k, 470, 150, 0.35);
      k.fill(k.rect(380, 80, 270, 24), 0xFFF4A259);  // curtain rail
      // The curtains mirror each other about x 515, the middle of the window (400 plus half of
      // 230). Window, rail and curtains hold separate literals, so moving one means moving the
      // others. Being drawn last, the curtains overlap the window's sides and the cloud.
      k.fill(k.poly({{380, 100}, {440, 100}, {410, 280}, {370, 280}}), 0xFFF4A259);
      k.fill(k.poly({{650, 100}, {590, 100}, {620, 280}, {660, 280}}), 0xFFF4A259);
      for (double x : {-200.0, 800.0}) {
        k.fill(k.rect(x, 170, 300, 18), 0xFF9C6644);
        for (int i = 0; i < 4; ++i) {
          // Odd jars start 14 lower and are 14 shorter, so both sizes stand on the shelf's top
          // edge: 110 + 60 and 124 + 46 both give 170.
          k.fill(k.round(x + 20 + i * 70, 110 + (i % 2) * 14, 44, 60 - (i % 2) * 14, 8),
                 i % 2 ? 0xFFBC4B51 : 0xFF6FA8DC, 0xFF5C6370, 2);
        }
      }
      break;
    case Layer::Middle:
      // The counter with its cupboards and the oven in the middle.
      k.fill(k.rect(kL, 440, kW, 30), 0xFFD7CCC8, 0xFF8D6E63, 3);
      k.fill(k.rect(kL, 470, kW, 200), 0xFFC99A6A, 0xFF8D5B3E, 3);
      for (int i = 0; i < 14; ++i) {
        double x = kL + 20 + i * 135;
        // Leaves room for the oven, which spans x 350 to 680. Cupboards start at -400 in steps of
        // 135, so those at 410, 545 and 680 are dropped. The one at 275 stays and reaches to 390;
        // its right end and its knob at 370 are covered because the oven is painted afterwards.
        if (x > 330 && x < 700) continue;
        k.fill(k.round(x, 490, 115, 160, 8), 0xFFD9AE7E, 0xFF8D5B3E, 3);
        k.fill(k.circle(x + 95, 570, 6), 0xFF6B4226);
      }
      k.fill(k.round(350, 380, 330, 290, 14), 0xFFECEFF1, 0xFF607D8B, 4);  // the oven
      k.fill(k.round(385, 470, 260, 170, 12), 0xFF455A64, 0xFF37474F, 3);
      k.fill(k.round(405, 490, 220, 130, 10), 0xFFFFB74D);
      k.fill(k.rect(395, 455, 240, 10), 0xFF90A4AE);
      for (int i = 0; i < 4; ++i) k.fill(k.circle(400 + i * 76, 412, 13), 0xFF37474F);
      break;
    case Layer::Front:
      k.fill(k.rect(kL, 670, kW, 320), 0xFFE0C9A6);
      for (int col = 0; col < 20; ++col) {
        // Each board is 50 wide at the back edge and 60 at the front, and its lower end is shifted
        // to the left, which makes the floor seem to come towards the viewer.
        k.fill(k.poly({{kL + col * 100, 670},
                       {kL + col * 100 + 50, 670},
                       {kL + col * 100 - 20, 990},
                       {kL + col * 100 - 80, 990}}),
               0xFFCBB08A);
      }
      break;
  }
}

// Outer space with comets, far planets and a small rock to stand on.
void outerSpace(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF0B1030, 0xFF23265A, 0, 768);
      k.fill(k.oval(200, 250, 420, 140), 0x226A4FB0);
      k.fill(k.oval(900, 420, 360, 120), 0x22B04F8A);
      sc::starField(k, -200, 900, 160, 3, 0xFFFFF6C8);
      sc::planet(k, 900, 150, 60, 0xFFF7A1C4, true);
      sc::planet(k, -150, 320, 45, 0xFF7FC8C0, false);
      break;
    case Layer::Middle:
      sc::comet(k, 520, 140, 1.2);
      sc::comet(k, 1240, 300, 0.9);
      sc::comet(k, 90, 420, 0.8);
      sc::planet(k, 150, 170, 90, 0xFFF4A259, true);
      break;
    case Layer::Front:
      k.fill(k.hills(kL, kR, 660, 990, 5, 40), 0xFF9E9AB8, 0xFF6E6A88, 3);
      for (double x : {-180.0, 120.0, 420.0, 700.0, 1000.0, 1300.0}) {
        // The remainder gives the spots two heights: -180, 120 and 420 divide by 3 and stay at y
        // 720, while 700, 1000 and 1300 leave 1 and drop to 728. Changing an x can therefore
        // change the height as well.
        k.fill(k.oval(x, 720 + std::fmod(x, 3) * 8, 46, 12), 0xFF7E7A98);
      }
      break;
  }
}

// A camp by a rocket at dusk: mountains, the tent and the rocket on its pad.
void rocketCamp(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF4A3F7A, 0xFFF6B38A, 0, 470);
      sc::starField(k, -200, 160, 30, 11, 0xFFFFF6C8);
      sc::moon(k, 160, 110, 34);
      k.fill(k.poly({{kL, 500},
                     {-100, 260},
                     {150, 470},
                     {420, 220},
                     {700, 480},
                     {980, 250},
                     {1250, 470},
                     {kR, 330},
                     {kR, 990},
                     {kL, 990}}),
             0xFF7A6A9A);
      // The snow caps repeat the summits of the mountain outline, (420, 220) here and (980, 250)
      // below, and their outer points follow its slopes. If a summit moves, its cap must move with
      // it.
      k.fill(k.poly({{380, 258}, {420, 220}, {460, 258}, {440, 270}, {420, 255}, {400, 270}}),
             0xFFFFFFFF);
      k.fill(k.poly({{940, 288}, {980, 250}, {1020, 288}, {1000, 300}, {980, 285}, {960, 300}}),
             0xFFFFFFFF);
      break;
    case Layer::Middle:
      sc::ground(k, 560, 0xFF8DA26A, 5, 24);
      k.fill(k.round(650, 545, 300, 40, 8), 0xFF8A8FA0, 0xFF5C6370, 3);              // launch pad
      k.fill(k.poly({{700, 545}, {700, 250}, {715, 250}, {735, 545}}), 0xFFBCAAA4);  // tower
      sc::rocket(k, 820, 548, 1.3, false);
      sc::tent(k, 170, 580, 1.2, 0xFFF4A259);
      sc::pine(k, -200, 580, 1.2, 0xFF4E7A4F);
      sc::pine(k, 1150, 580, 1.3, 0xFF4E7A4F);
      break;
    case Layer::Front:
      sc::ground(k, 660, 0xFF76904F, 6, 16);
      sc::campfire(k, 430, 712, 0.9);
      sc::grassTufts(k, 690, 0xFF5E7A3E, 5);
      break;
  }
}

// Sun, sand and sea.
void beach(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF6EC6F0, 0xFFCFEFF8, 0, 380);
      sc::sun(k, 820, 110, 60);
      sc::cloud(k, 200, 110, 1.0);
      sc::cloud(k, 1200, 80, 0.8);
      sc::sea(k, 380, 0xFF3E9BD0, 10);
      sc::ship(k, 150, 400, 0.4, 0xFFBC4B51);
      break;
    case Layer::Middle:
      sc::sea(k, 470, 0xFF5DB5E0, 8);
      break;
    case Layer::Front:
      k.fill(k.waves(kL, kR, 600, 990, 4, 14), 0xFFF6DFA4, 0xFFE0C07A, 3);
      sc::palm(k, 60, 640, 1.4);
      sc::palm(k, 970, 640, 1.3);
      for (int i = 0; i < 9; ++i) {
        const rt::Argb c[] = {0xFFF7A1C4, 0xFFFFCC80, 0xFFFFFFFF};
        // Height and colour both follow i % 3, so they go together: the first colour lies at y
        // 700, the second at 722 and the third at 744.
        sc::shell(k, -150 + i * 160, 700 + (i % 3) * 22, 1.0, c[i % 3]);
      }
      break;
  }
}

// The sea floor: light from above, seaweed, coral, shells and sand.
void seaFloor(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF4FA3D1, 0xFF1B4F7A, 0, 700);
      for (int i = 0; i < 6; ++i) {
        double x = -200 + i * 300;
        // A shaft of light that is 90 wide at the top and 140 at the bottom, slanting to the
        // right: the first goes from x -200..-110 down to -80..60. Its alpha of 0x18 is about 9%,
        // so the water's gradient shows through. The hills come after the shafts and hide their
        // lower ends.
        k.fill(k.poly({{x, -220}, {x + 90, -220}, {x + 260, 700}, {x + 120, 700}}), 0x18FFFFFF);
      }
      k.fill(k.hills(kL, kR, 520, 990, 4, 90), 0xFF2A5F84);
      break;
    case Layer::Middle:
      sc::ground(k, 600, 0xFFC9B48A, 5, 20);
      sc::rock(k, 100, 610, 1.3, 0xFF6E7B8B);
      sc::rock(k, 960, 610, 1.0, 0xFF6E7B8B);
      for (double x : {-250.0, 30.0, 250.0, 820.0, 1150.0}) {
        sc::seaweed(k, x, 620, 1.3, 0xFF3F9A5A);
      }
      sc::coral(k, 620, 615, 1.2, 0xFFF48FB1);
      sc::coral(k, 1300, 615, 1.0, 0xFFFFAB91);
      break;
    case Layer::Front:
      sc::ground(k, 680, 0xFFE0CD9E, 6, 12);
      for (int i = 0; i < 10; ++i) {
        sc::shell(k, -220 + i * 170, 730 + (i % 2) * 16, 1.1, i % 2 ? 0xFFF7A1C4 : 0xFFFFE0B2);
      }
      sc::coral(k, -120, 740, 0.9, 0xFFE57373);
      sc::coral(k, 1180, 740, 0.9, 0xFFBA68C8);
      break;
  }
}

// A little town with a windmill on the hill.
void windmillTown(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF86C5EE, 0xFFEAF5E6, 0, 440);
      sc::cloud(k, 100, 90, 0.9);
      sc::cloud(k, 1100, 120, 1.0);
      sc::ground(k, 400, 0xFFB8D99A, 3, 80);
      sc::windmill(k, 640, 420, 1.0);
      break;
    case Layer::Middle:
      sc::ground(k, 560, 0xFFA3CC88, 5, 30);
      sc::house(k, -90, 580, 1.1, 0xFFF6E3C3, 0xFF8D6E63);
      sc::house(k, 150, 585, 0.9, 0xFFFFE0B2, 0xFF5B8E7D);
      sc::house(k, 930, 585, 1.0, 0xFFE1F5FE, 0xFFBC4B51);
      sc::house(k, 1170, 580, 1.2, 0xFFFFF9C4, 0xFF6FA8DC);
      sc::tree(k, 360, 590, 0.9, 0xFF6FB46A);
      break;
    case Layer::Front:
      sc::ground(k, 660, 0xFF8CC97A, 6, 16);
      k.fill(k.rect(kL, 700, kW, 80), 0xFFD7C4A0);
      for (int i = 0; i < 40; ++i) {
        // The stones stay on the road, which spans y 700 to 780: their tops are at 710, 730 or 750
        // and each is 16 tall. The sideways nudge alternates while the height cycles in threes, so
        // the pattern repeats every six stones.
        k.fill(k.round(kL + i * 48 + (i % 2) * 10, 710 + (i % 3) * 20, 38, 16, 7), 0xFFC2AE88);
      }
      break;
  }
}

// A moonlit meadow with bushes where funny creatures live.
void moonlitBush(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF1E2A55, 0xFF3F5A88, 0, 480);
      sc::starField(k, -200, 400, 80, 21, 0xFFFFF6C8);
      sc::moon(k, 700, 150, 80);
      sc::ground(k, 440, 0xFF2F4F5A, 4, 70);
      break;
    case Layer::Middle:
      sc::tree(k, -100, 590, 1.4, 0xFF35604A);
      sc::tree(k, 1160, 590, 1.5, 0xFF35604A);
      sc::bush(k, 250, 600, 1.3, 0xFF4E7A4F);
      sc::bush(k, 820, 600, 1.6, 0xFF416E48);
      // Unlike in houseAndGarden, the ground is drawn after the trees and bushes, so it lies over
      // their feet instead of under them.
      sc::ground(k, 585, 0xFF3F5E5A, 5, 20);
      break;
    case Layer::Front:
      sc::ground(k, 665, 0xFF4E7A4F, 6, 14);
      sc::grassTufts(k, 690, 0xFF3C6040, 9);
      // These dots float above the grass at y 620, 580 and 540. They belong to the front layer, so
      // on a split backdrop they move with the nearest plane.
      for (int i = 0; i < 8; ++i)
        k.fill(k.circle(-100 + i * 180, 620 - (i % 3) * 40, 4), 0xFFFFF59D);
      break;
  }
}

// A cellar: stone walls, a vaulted arch, barrels and the stairs up.
void cellar(Sketch& k, Layer l) {
  // The whole cellar is one flat picture in the back layer; the other layers stay empty. Without
  // this return a call for all three layers would paint the room three times, and on a split
  // backdrop the opaque front copy would hide the planes behind it.
  if (l != Layer::Back) return;
  k.fill(k.rect(kL, -220, kW, 1210), 0xFF5E5068);
  for (int row = 0; row < 20; ++row) {
    for (int col = 0; col < 17; ++col) {
      // Odd rows shift by 60, half a stone, as in a bonded wall. Each stone is 112 by 48 inside a
      // cell of 120 by 56, so the wall colour painted before shows as joints 8 wide.
      double x = kL + col * 120 + (row % 2) * 60, y = -200 + row * 56;
      k.fill(k.round(x + 4, y + 4, 112, 48, 10), row % 3 ? 0xFF6B5B7B : 0xFF726284);
    }
  }
  // The vault: a dark arch over the middle of the room.
  k.fill(
      k.poly({{260, 640}, {260, 250}, {330, 140}, {512, 90}, {694, 140}, {764, 250}, {764, 640}}),
      0xFF3E3448);
  // The arch's edge uses the same seven points as the dark fill above, written out again, so both
  // lists must change together.
  k.stroke(
      k.curve({{260, 640}, {260, 250}, {330, 140}, {512, 90}, {694, 140}, {764, 250}, {764, 640}}),
      0xFF8A7A94, 18);
  // The stairs up on the right, and the floor.
  for (int i = 0; i < 7; ++i) {
    // Each step starts 60 further right and 70 higher than the one before. The width of 700 takes
    // even the lowest past kR, so no right end shows. The lowest step lies at y 640 to 710 and is
    // covered by the floor, which has to be painted after the stairs.
    k.fill(k.rect(880 + i * 60, 640 - i * 70, 700, 70), 0xFF8A7A6E, 0xFF5E5248, 3);
  }
  k.fill(k.rect(kL, 640, kW, 350), 0xFF7A6A5E);
  for (int i = 0; i < 16; ++i) {
    k.stroke(k.curve({{kL + i * 130, 640}, {kL + i * 130 - 60, 990}}), 0xFF6A5A4E, 4);
  }
  for (double x : {-250.0, -120.0, 1200.0}) {
    k.fill(k.round(x - 55, 520, 110, 130, 30), 0xFF9C6644, 0xFF6B4226, 4);
    // Joining the two hoops gives one path that takes a single stroke. They end 3 units inside the
    // barrel's sides, at 52 against 55 from its centre.
    k.stroke(Sketch::join({k.curve({{x - 52, 555}, {x + 52, 555}}),
                           k.curve({{x - 52, 615}, {x + 52, 615}})}),
             0xFF5C6370, 6);
  }
}

// A room full of music: striped wallpaper, notes on the wall, curtains, a wooden floor.
void musicRoom(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      k.fill(k.rect(kL, -220, kW, 1210), 0xFFE9D5F0);
      for (int i = 0; i < 30; ++i) k.fill(k.rect(kL + i * 64, -220, 26, 1210), 0xFFDCC4E8);
      for (int i = 0; i < 9; ++i) {
        // Nine notes in three heights, 80, 170 and 260. They are drawn before the window and the
        // curtains, so one that falls there, such as i = 4 at (510, 170), ends up behind them.
        double x = -250 + i * 190, y = 80 + (i % 3) * 90;
        k.fill(k.oval(x, y, 16, 12), 0xFFB39CD0);
        k.stroke(k.curve({{x + 14, y}, {x + 14, y - 60}, {x + 34, y - 44}}), 0xFFB39CD0, 5);
      }
      sc::window(k, 420, 80, 200, 230, 0xFF1E2A55);
      sc::moon(k, 560, 140, 22);
      k.fill(k.poly({{390, 70}, {470, 70}, {440, 340}, {380, 340}}), 0xFFBC4B51);
      k.fill(k.poly({{650, 70}, {570, 70}, {600, 340}, {660, 340}}), 0xFFBC4B51);
      k.fill(k.rect(kL, 470, kW, 520), 0xFFC8A8D4);  // wainscot
      for (int i = 0; i < 16; ++i) {
        k.fill(k.rect(kL + 20 + i * 120, 500, 96, 110), 0xFFBE9CCB);
      }
      break;
    case Layer::Middle:
      sc::picture(k, -120, 150, 160, 120, 0xFF8CC8F0);
      sc::picture(k, 1020, 140, 140, 170, 0xFFF6B38A);
      k.fill(k.rect(kL, 630, kW, 24), 0xFF6B4226);
      break;
    case Layer::Front:
      // The floor starts at y 650 while the skirting board of the middle layer ends at 654, so the
      // two overlap by 4. Behind them the wainscot of the back layer continues down to 990, so a
      // shift between planes uncovers wall and not emptiness.
      k.fill(k.rect(kL, 650, kW, 340), 0xFFB3865A);
      for (int i = 0; i < 30; ++i) {
        k.stroke(k.curve({{kL + i * 64, 650}, {kL + i * 64, 990}}), 0xFF9C6F46, 3);
      }
      k.fill(k.oval(512, 730, 420, 60), 0xFFBC4B51, 0xFF8A3035, 4);
      k.fill(k.oval(512, 730, 330, 40), 0xFFF4A259);
      break;
  }
}

// A garden with flower beds and rows of carrots.
void garden(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF9AD3F5, 0xFFF1F8E0, 0, 420);
      sc::sun(k, 120, 100, 48);
      sc::cloud(k, 700, 100, 1.0);
      sc::ground(k, 390, 0xFFB5D99C, 4, 50);
      break;
    case Layer::Middle:
      // A hedge and a garden shed.
      k.fill(k.hills(kL, kR, 500, 620, 14, 30), 0xFF5B9E5B, 0xFF3F7A42, 3);
      k.fill(k.rect(820, 330, 200, 170), 0xFFBCAAA4, 0xFF6D4C41, 4);
      // The roof's base lies at 335, 5 below the top of the walls at 330, so no gap opens between
      // them, and it overhangs them by 20 on both sides.
      k.fill(k.poly({{800, 335}, {920, 260}, {1040, 335}}), 0xFF6D4C41);
      sc::window(k, 870, 370, 60, 50, 0xFFFFF3A0);
      sc::ground(k, 600, 0xFF8CC97A, 5, 14);
      break;
    case Layer::Front:
      k.fill(k.hills(kL, kR, 650, 990, 4, 14), 0xFF8D6E63, 0xFF6D4C41, 3);
      for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 22; ++i) {
          // (x, y) is the point where leaves and root meet: the leaves rise up to 24 above it and
          // the root goes 18 below. The second row is shifted by 40, nearly half the spacing of
          // 85, so its carrots stand between those of the first.
          double x = kL + 30 + i * 85 + row * 40, y = 690 + row * 40;
          k.fill(k.poly({{x - 10, y}, {x - 4, y - 22}, {x, y - 8}, {x + 4, y - 24}, {x + 10, y}}),
                 0xFF66BB6A);
          k.fill(k.poly({{x - 8, y}, {x + 8, y}, {x, y + 18}}), 0xFFFF9800);
        }
      }
      for (int i = 0; i < 12; ++i) {
        const rt::Argb c[] = {0xFFE57373, 0xFFFFF176, 0xFFBA68C8, 0xFFFFFFFF};
        sc::flower(k, kL + 80 + i * 160, 650, 1.3, c[i % 4]);
      }
      break;
  }
}

// A small planet turning in space, with little houses on its curve.
void smallPlanet(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF101538, 0xFF2E2A66, 0, 768);
      sc::starField(k, -200, 900, 150, 31, 0xFFFFF6C8);
      sc::planet(k, 150, 130, 40, 0xFF7FC8C0, true);
      sc::planet(k, 1000, 200, 28, 0xFFF7A1C4, false);
      break;
    case Layer::Middle: {
      // The planet's curve fills the lower part; its houses stand round it.
      k.fill(k.circle(512, 1420, 900), 0xFF8CC084, 0xFF5B8E7D, 6);
      // These must equal the centre and radius given to the circle above, or the houses leave the
      // planet's edge.
      const double cx = 512, cy = 1420, r = 900;
      for (int i = -5; i <= 5; ++i) {
        // With y growing downwards, -M_PI / 2 points straight up, so i = 0 stands on the top at
        // (512, 520). Each step turns 0.13 radians; i = 5 lands near (1057, 704). Only the
        // position follows the curve: no angle is passed on, so houses and trees get no tilt.
        double a = -M_PI / 2 + i * 0.13;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i % 2 == 0) {
          // Even i gives houses and odd i trees; a negative odd i leaves -1, which also counts as
          // odd here. The roofs at -4, 0 and 4 are red and those at -2 and 2 blue. The extra 8
          // sinks the base a little below the planet's edge.
          sc::house(k, x, y + 8, 0.5, 0xFFFFF3C4, i % 4 ? 0xFF6FA8DC : 0xFFBC4B51);
        } else {
          sc::tree(k, x, y + 8, 0.45, 0xFF5B9E5B);
        }
      }
      k.fill(k.oval(300, 640, 60, 20), 0xFF7AB072);
      k.fill(k.oval(760, 690, 80, 24), 0xFF7AB072);
      break;
    }
    case Layer::Front:
      sc::comet(k, 1150, 80, 0.7);
      sc::comet(k, -150, 200, 0.6);
      break;
  }
}

// The aliens' base: a violet sky with two moons, domes, towers and a metal floor.
void alienBase(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFF2A1B4A, 0xFF8A5BA8, 0, 480);
      sc::starField(k, -200, 300, 60, 41, 0xFFFFF6C8);
      sc::planet(k, 240, 120, 70, 0xFFB2EBA0, false);
      sc::planet(k, 880, 90, 36, 0xFFFFCC80, false);
      k.fill(k.hills(kL, kR, 470, 990, 6, 60), 0xFF5A3F7A);
      break;
    case Layer::Middle:
      sc::dome(k, 130, 590, 1.2, 0xFF9FD8FF);
      sc::dome(k, 880, 590, 1.5, 0xFFB2EBA0);
      sc::antenna(k, 470, 590, 1.3);
      sc::antenna(k, -250, 590, 1.0);
      sc::antenna(k, 1260, 590, 1.1);
      // Domes and antennas stand at y 590, and this opaque floor starts at 585 and is painted
      // after them, so it covers the lowest 5 units and seats them in the ground.
      k.fill(k.rect(kL, 585, kW, 405), 0xFF6E5A8A);
      break;
    case Layer::Front:
      k.fill(k.rect(kL, 660, kW, 330), 0xFF8A8FA0, 0xFF5C6370, 3);
      for (int i = 0; i < 24; ++i) {
        k.stroke(k.curve({{kL + i * 80, 660}, {kL + i * 80 - 30, 990}}), 0xFF6E7280, 3);
        // The lamp sits halfway between two seams, which are 80 apart at the back edge of the
        // floor.
        k.fill(k.circle(kL + 40 + i * 80, 690, 5), 0xFF8BC34A);
      }
      break;
  }
}

// A sky made of sweets: pink air, candy-floss clouds and lollipops.
void sweetSky(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFFF8BBD0, 0xFFFFF3E0, 0, 768);
      sc::rainbow(k, 300, 520, 330);
      for (int i = 0; i < 30; ++i) {
        // Multiplying by 97 and wrapping at 400 scatters the dots without a random source, so each
        // run gives the same picture: y is 40, 137, 234, 331, 428 and then 125, and stays within
        // 40 to 439.
        k.fill(k.circle(kL + i * 64, 40 + (i * 97) % 400, 6), 0xFFFFFFFF);
      }
      break;
    case Layer::Middle:
      sc::lollipop(k, 120, 520, 1.2, 0xFF81D4FA);
      sc::lollipop(k, 920, 500, 1.0, 0xFFFFF176);
      sc::cloud(k, -200, 200, 1.3, 0xFFFFE0F0);
      sc::cloud(k, 700, 150, 1.2, 0xFFE1F5FE);
      sc::cloud(k, 1250, 300, 1.0, 0xFFFFE0F0);
      break;
    case Layer::Front:
      for (int i = 0; i < 12; ++i) {
        sc::cloud(k, kL + i * 170, 720 + (i % 2) * 30, 1.6, i % 2 ? 0xFFFFF0F6 : 0xFFFFFFFF);
      }
      break;
  }
}

// A table full of treats: a wall with a window, the table with its checked cloth.
void treatsTable(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      k.fill(k.rect(kL, -220, kW, 1210), 0xFFFFE0B2);
      for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 14; ++j)
          k.fill(k.circle(kL + 48 + i * 96, -180 + j * 80, 8), 0xFFFFCC80);
      }
      sc::window(k, 380, 60, 260, 200, 0xFF9AD3F5);
      sc::sun(k, 560, 130, 24);
      sc::picture(k, -150, 100, 160, 120, 0xFFB2EBA0);
      sc::picture(k, 1050, 110, 150, 110, 0xFFF8BBD0);
      break;
    case Layer::Middle:
      // Cake stands and jars at the back of the table.
      for (double x : {-120.0, 160.0, 860.0, 1140.0}) {
        // A stand is built upwards from its foot: the stem ends at y 450, where the cloth begins,
        // the plate lies at 360, the cake fills 290 to 360, and the icing and the cherry go on top
        // of it. All parts hang on x, so a stand can be moved by that value alone.
        k.fill(k.rect(x - 6, 360, 12, 90), 0xFFECEFF1, 0xFF90A4AE, 2);
        k.fill(k.oval(x, 360, 80, 14), 0xFFECEFF1, 0xFF90A4AE, 2);
        k.fill(k.round(x - 60, 290, 120, 70, 20), 0xFFF48FB1, 0xFFC2185B, 3);
        k.fill(k.round(x - 60, 280, 120, 22, 10), 0xFFFFFFFF);
        k.fill(k.circle(x, 268, 12), 0xFFE53935);
      }
      k.fill(k.rect(kL, 450, kW, 540), 0xFFFFFFFF);
      for (int i = 0; i < 24; ++i) {
        // The stripes have an alpha of one third. Where these cross the horizontal ones below, the
        // two layers add up to about 56%, which gives the cloth its darker squares.
        k.fill(k.rect(kL + i * 80, 450, 40, 540), 0x55E57373);
      }
      for (int j = 0; j < 14; ++j) k.fill(k.rect(kL, 450 + j * 40 * 2, kW, 40), 0x55E57373);
      break;
    case Layer::Front:
      k.fill(k.waves(kL, kR, 690, 990, 16, 10), 0xFFE57373, 0xFFC62828, 3);
      for (int i = 0; i < 12; ++i) {
        sc::gumdrop(k, kL + 90 + i * 160, 680, 0.8, i % 2 ? 0xFFFFF176 : 0xFF81C784);
      }
      break;
  }
}

// A sweet forest: lollipop trees, candy canes and a chocolate floor.
void sweetForest(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFFB3E5FC, 0xFFFFF8E1, 0, 450);
      k.fill(k.hills(kL, kR, 420, 990, 5, 70), 0xFFF8BBD0);
      for (int i = 0; i < 12; ++i) {
        sc::lollipop(k, kL + 80 + i * 170, 470, 0.6, i % 2 ? 0xFFCE93D8 : 0xFFFFCC80);
      }
      break;
    case Layer::Middle:
      sc::lollipop(k, -100, 600, 1.4, 0xFFF48FB1);
      sc::candyCane(k, 170, 600, 1.3);
      // The gingerbread house whose windows and door are the page's.
      sc::house(k, 480, 600, 1.2, 0xFFC68E5C, 0xFFF8BBD0);
      sc::lollipop(k, 800, 600, 1.5, 0xFF81D4FA);
      sc::candyCane(k, 1100, 600, 1.2);
      sc::lollipop(k, 1300, 600, 1.2, 0xFFFFF176);
      // The floor comes last in this layer, so it lies over the feet of the sweets and the house,
      // which stand at y 600.
      k.fill(k.hills(kL, kR, 590, 990, 6, 20), 0xFFA1887F);
      break;
    case Layer::Front:
      k.fill(k.hills(kL, kR, 670, 990, 8, 16), 0xFF6D4C41, 0xFF4E342E, 3);
      for (int i = 0; i < 14; ++i) {
        const rt::Argb c[] = {0xFFE57373, 0xFF81C784, 0xFFFFF176, 0xFFBA68C8};
        sc::gumdrop(k, kL + 60 + i * 135, 720 + (i % 2) * 20, 0.9, c[i % 4]);
      }
      break;
  }
}

// A bedroom at night: wallpaper, a window with the moon, the bed and the drawers.
void bedroom(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      k.fill(k.rect(kL, -220, kW, 1210), 0xFFB3C7E6);
      for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 12; ++j) {
          // Odd j shifts a row by 55, half the spacing of 110, so the stars are staggered from row
          // to row.
          k.fill(k.star(kL + 50 + i * 110 + (j % 2) * 55, -180 + j * 80, 9, 4, 5), 0xFFDCE6F5);
        }
      }
      sc::window(k, 430, 70, 190, 220, 0xFF1E2A55);
      sc::moon(k, 520, 150, 30);
      k.fill(k.poly({{410, 60}, {480, 60}, {450, 320}, {400, 320}}), 0xFF6FA8DC);
      k.fill(k.poly({{640, 60}, {570, 60}, {600, 320}, {650, 320}}), 0xFF6FA8DC);
      sc::picture(k, -120, 130, 130, 100, 0xFFF6B38A);
      break;
    case Layer::Middle:
      sc::bed(k, 190, 640, 1.3);
      sc::drawers(k, 860, 640, 1.2);
      sc::drawers(k, 1180, 640, 1.0);
      k.fill(k.rect(kL, 636, kW, 16), 0xFF8D6E63);
      break;
    case Layer::Front:
      k.fill(k.rect(kL, 650, kW, 340), 0xFF9C7A5A);
      for (int i = 0; i < 16; ++i) k.fill(k.rect(kL + i * 120, 650, 4, 340), 0xFF8A6A4A);
      k.fill(k.oval(512, 725, 330, 45), 0xFFB39CD0, 0xFF7E57C2, 4);
      break;
  }
}

// A sea of sweets: syrup waves in pink and lilac, candy islands, a wafer boat far out.
void sweetSea(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFFFFCCE5, 0xFFFFF3E0, 0, 400);
      sc::sun(k, 880, 100, 50);
      sc::cloud(k, 250, 90, 0.9, 0xFFFFE0F0);
      sc::sea(k, 380, 0xFFCE93D8, 10);
      for (double x : {-100.0, 560.0, 1240.0}) {
        k.fill(k.oval(x, 400, 110, 30), 0xFFFFE082, 0xFFFFA000, 3);
        // The lollipop shares the island's x and stands at y 395, just above the middle of the
        // oval at 400, so it must be painted after the oval.
        sc::lollipop(k, x, 395, 0.4, 0xFFF48FB1);
      }
      break;
    case Layer::Middle:
      // The banana boat, its portholes where the page's banana windows open.
      sc::ship(k, 640, 520, 1.4, 0xFFFFE082);
      // The sea follows the ship here, so the water overlaps the hull. On the beach the order is
      // reversed and the ship lies on top of the water.
      sc::sea(k, 500, 0xFFF48FB1, 8);
      break;
    case Layer::Front:
      k.fill(k.waves(kL, kR, 650, 990, 6, 18), 0xFFEC407A);
      for (int i = 0; i < 12; ++i) {
        double x = kL + 90 + i * 160, y = 700 + (i % 2) * 30;
        k.fill(k.round(x - 26, y - 12, 52, 24, 12), i % 2 ? 0xFFFFF176 : 0xFF81D4FA);
        // The two twisted ends of the wrapper are joined so that one fill colours both. Their
        // points touch the sweet's sides at 26 from the centre and they flare out to 42.
        k.fill(Sketch::join({k.poly({{x - 26, y}, {x - 42, y - 12}, {x - 42, y + 12}}),
                             k.poly({{x + 26, y}, {x + 42, y - 12}, {x + 42, y + 12}})}),
               i % 2 ? 0xFFFFD54F : 0xFF4FC3F7);
      }
      break;
  }
}

// A sweet street: cupcake houses on both sides, a striped candy pavement.
void sweetStreet(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      sc::sky(k, 0xFFA5D8F5, 0xFFFFF3E0, 0, 420);
      sc::cloud(k, 200, 90, 0.9);
      sc::cloud(k, 900, 70, 0.8);
      for (int i = 0; i < 10; ++i) {
        // Height and colour go together through i % 3: tops at 260, 290 and 320 with mix weights
        // 0, 0.5 and 1. The divisor is 2.0 because integer division would turn the middle weight
        // into 0.
        k.fill(k.round(kL + i * 200, 260 + (i % 3) * 30, 150, 300, 20),
               mix(0xFFF8BBD0, 0xFFFFE0B2, (i % 3) / 2.0));
      }
      break;
    case Layer::Middle: {
      const rt::Argb icing[] = {0xFFF48FB1, 0xFFFFFFFF, 0xFFCE93D8, 0xFF81D4FA, 0xFFFFF176};
      for (int i = 0; i < 8; ++i) {
        double x = kL + 120 + i * 245;
        // Five icings go round over eight houses, so the last three repeat the first three. Every
        // second house is 15% larger.
        sc::cupcakeHouse(k, x, 590, 1.0 + (i % 2) * 0.15, icing[i % 5]);
      }
      k.fill(k.rect(kL, 586, kW, 404), 0xFFFFE0B2);
      break;
    }
    case Layer::Front:
      k.fill(k.rect(kL, 660, kW, 330), 0xFFFFFFFF);
      for (int i = 0; i < 30; ++i) {
        k.fill(k.poly({{kL + i * 80, 660},
                       {kL + i * 80 + 40, 660},
                       {kL + i * 80 - 10, 990},
                       {kL + i * 80 - 50, 990}}),
               0xFFF06292);
      }
      break;
  }
}

// The gallery: a red wall with a rail, a picture-lined frieze and a parquet floor.
void gallery(Sketch& k, Layer l) {
  switch (l) {
    case Layer::Back:
      k.fill(k.rect(kL, -220, kW, 1210), 0xFF9E3B3B);
      for (int i = 0; i < 24; ++i) k.fill(k.rect(kL + i * 80, -220, 40, 1210), 0xFF963636);
      k.fill(k.rect(kL, 150, kW, 14), 0xFFD4A84E);
      for (int i = 0; i < 8; ++i) k.fill(k.circle(-100 + i * 180, 40, 16), 0xFFFFF3A0);
      break;
    case Layer::Middle:
      k.fill(k.rect(kL, 560, kW, 20), 0xFFD4A84E);
      k.fill(k.rect(kL, 580, kW, 120), 0xFF6B2A2A);
      break;
    case Layer::Front:
      k.fill(k.rect(kL, 700, kW, 290), 0xFFB3865A);
      for (int i = 0; i < 40; ++i) {
        // A stripe moves 50 to the right on its way down, exactly one period, so the gaps at the
        // lower edge line up with those at the top.
        k.fill(k.poly({{kL + i * 50, 700},
                       {kL + i * 50 + 25, 700},
                       {kL + i * 50 + 50, 990},
                       {kL + i * 50 + 25, 990}}),
               0xFFA0734A);
      }
      break;
  }
}

// The table is built on the first call and lives until the program ends, so references and
// iterators into it stay valid. Keys are full artwork names without a plane suffix and must match
// exactly. A map holds one entry per key and reports no error for a repeated one, so a new place
// needs a name of its own.
const std::map<std::string, PlaceDrawing>& places() {
  static const std::map<std::string, PlaceDrawing> table = {
      {"GameScreen_00_i2", title},        {"GameScreen_04_i2", houseAndGarden},
      {"GameScreen_01_i2", fireAtNight},  {"GameScreen_02_i2", kitchen},
      {"GameScreen_03_i2", outerSpace},   {"GameScreen_05_i2", rocketCamp},
      {"GameScreen_06_i2", beach},        {"GameScreen_08_i2", seaFloor},
      {"GameScreen_09_i2", windmillTown}, {"GameScreen_10_i2", moonlitBush},
      {"GameScreen_11_i2", cellar},       {"GameScreen_12_i2", musicRoom},
      {"GameScreen_13_i2", garden},       {"GameScreen_14_i2", smallPlanet},
      {"GameScreen_15_i2", alienBase},    {"GameScreen_16_i2", sweetSky},
      {"GameScreen_17_i2", treatsTable},  {"GameScreen_18_i2", sweetForest},
      {"GameScreen_19_i2", bedroom},      {"GameScreen_20_i2", sweetSea},
      {"GameScreen_21_i2", sweetStreet},  {"GameScreen_22_i2", gallery}};
  return table;
}

}  // namespace

// Expects index to run from 0 to count - 1. color matters only for artwork that is not in the
// table; the drawn places bring their own colours.
rt::ShapeDefinition drawBackdrop(const std::string& artwork, const std::string& plane, int index,
                                 int count, rt::Argb color) {
  auto it = places().find(artwork);
  // Artwork without a drawing gets a generic plane. Artwork and plane names are joined here, so
  // that two planes of the same artwork are told apart by name.
  if (it == places().end()) return drawPlane(artwork + plane, index, count, color);
  // The layers this plane carries: one plane carries them all, two split back from the rest,
  // more give the back to the first, the front to the last and the middle to the second.
  std::vector<Layer> layers;
  // A count of zero or less is treated like a single plane: the complete picture is drawn,
  // whatever the index.
  if (count <= 1) {
    layers = {Layer::Back, Layer::Middle, Layer::Front};
  } else if (index == 0) {
    layers = {Layer::Back};
  } else if (index == count - 1) {
    // With two planes, index 1 is both the last and the second, so this branch is tested before
    // index == 1 and takes the middle as well. The middle is added first because the front has to
    // be painted over it.
    if (count == 2) layers.push_back(Layer::Middle);
    layers.push_back(Layer::Front);
  } else if (index == 1) {
    // Reached only with three or more planes. With four, index 0 gets the back, 1 the middle and 3
    // the front; index 2 matches no branch, its list stays empty and the place draws nothing on
    // it.
    layers = {Layer::Middle};
  }
  Sketch k;
  // All layers of a plane go into the same Sketch, in list order, so the list must run from back
  // to front.
  for (Layer l : layers) it->second(k, l);
  return k.done();
}

// Draws on top of what the sketch already holds and leaves finishing it to the caller. An unknown
// artwork adds nothing and is not reported; there is no generic plane as in drawBackdrop.
void drawPlace(Sketch& sketch, const std::string& artwork, PlaceLayer layer) {
  auto it = places().find(artwork);
  if (it != places().end()) it->second(sketch, layer);
}

// Measures every point of the path commands, control points included. A curve stays within the
// hull of its points, so the box can be too large for a curve but not too small: a quadratic from
// (0, 0) over (50, 100) to (100, 0) gives bottom 100, though the curve only reaches 50. Stroke
// widths are not counted. A shape without points returns the infinite starting values, with left
// greater than right, so callers have to expect that.
Bounds boundsOf(const rt::ShapeDefinition& shape) {
  const double inf = std::numeric_limits<double>::infinity();
  Bounds b{inf, inf, -inf, -inf};
  for (const auto& part : shape.parts) {
    for (const auto& c : part.commands) {
      // The number of x, y pairs that the command holds in v. Close has none, and reading it would
      // mix stale or zero values into the box. Every kind not named here counts as one point, so a
      // new kind with more points needs its own case.
      int n = c.kind == rt::PathCommand::Kind::Close     ? 0
              : c.kind == rt::PathCommand::Kind::CubicTo ? 3
              : c.kind == rt::PathCommand::Kind::QuadTo  ? 2
                                                         : 1;
      for (int i = 0; i < n; ++i) {
        b.left = std::min(b.left, c.v[2 * i]);
        b.right = std::max(b.right, c.v[2 * i]);
        b.top = std::min(b.top, c.v[2 * i + 1]);
        b.bottom = std::max(b.bottom, c.v[2 * i + 1]);
      }
    }
  }
  return b;
}

}  // namespace assets
