#include "tools/lib/art/CutscenePictures.h"

#include <cmath>
#include <functional>
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Renderer.h"
#include "tools/lib/art/Backdrops.h"
#include "tools/lib/art/Pictures.h"
#include "tools/lib/art/PlaceholderArt.h"
#include "tools/lib/art/Scenery.h"

namespace assets {
namespace {

namespace sc = scenery;
using L = PlaceLayer;

constexpr double kL = -420, kR = 1444, kW = kR - kL;

// The far layers of a page's place, as the back of a picture.
void placeBehind(Sketch& k, const char* artwork, bool middle = true) {
  drawPlace(k, artwork, L::Back);
  if (middle) drawPlace(k, artwork, L::Middle);
}

// An old sage with a white beard and a pointed hat.
void sage(Sketch& k, double x, double y, double s, rt::Argb robe, bool wave) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.poly({{-50, 0}, {-36, -90}, {36, -90}, {50, 0}}), robe, darker(robe, 0.7), 3);
  k.fill(k.circle(0, -110, 30), 0xFFF6D5B8, 0xFFC9A080, 3);
  k.fill(k.poly({{-26, -104}, {0, -40}, {26, -104}}), 0xFFFFFFFF, 0xFFCFCFCF, 2);
  k.fill(k.poly({{-36, -128}, {0, -200}, {36, -128}}), darker(robe, 0.8));
  k.fill(k.star(0, -165, 9, 4, 5), 0xFFF9D85E);
  k.stroke(k.curve({{-16, -114}, {-8, -110}}), 0xFF3A3A3A, 3);
  k.stroke(k.curve({{8, -110}, {16, -114}}), 0xFF3A3A3A, 3);
  if (wave) k.stroke(k.curve({{36, -70}, {60, -100}, {64, -130}}), robe, 12);
}

void notes(Sketch& k, double x, double y, double s, rt::Argb color) {
  Sketch::Place p(k, x, y, s);
  for (int i = 0; i < 4; ++i) {
    double nx = i * 60, ny = -i * 40 + (i % 2) * 20;
    k.fill(k.oval(nx, ny, 14, 10), color);
    k.stroke(k.curve({{nx + 12, ny}, {nx + 12, ny - 50}, {nx + 30, ny - 36}}), color, 5);
  }
}

void bubbles(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  for (int i = 0; i < 8; ++i) {
    double bx = std::sin(i * 1.7) * 30, by = -i * 45;
    k.fill(k.circle(bx, by, 6 + i % 3 * 4), 0x55FFFFFF, 0xAAFFFFFF, 2);
  }
}

void beam(Sketch& k, double x, double top, double bottom, double halfWidth) {
  k.fill(k.poly({{x - 30, top}, {x + 30, top}, {x + halfWidth, bottom}, {x - halfWidth, bottom}}),
         0x66FFF59D);
  k.fill(k.poly({{x - 12, top},
                 {x + 12, top},
                 {x + halfWidth * 0.5, bottom},
                 {x - halfWidth * 0.5, bottom}}),
         0x55FFFFFF);
}

void questionMark(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.stroke(k.curve({{-30, -60}, {-30, -100}, {10, -100}, {30, -80}, {20, -50}, {0, -40}, {0, -15}}),
           0xFFF9D85E, 16);
  k.fill(k.circle(0, 10, 10), 0xFFF9D85E);
}

void confetti(Sketch& k, unsigned seed) {
  const rt::Argb colors[] = {0xFFE57373, 0xFFFFF176, 0xFF81C784, 0xFF64B5F6, 0xFFBA68C8};
  for (int i = 0; i < 40; ++i) {
    seed = seed * 1103515245u + 12345u;
    double x = -200 + (seed >> 8) % 1420;
    seed = seed * 1103515245u + 12345u;
    double y = 20 + (seed >> 8) % 420;
    k.fill(k.star(x, y, 12, 5, 5), colors[i % 5]);
  }
}

// A layered cake with icing and a cherry, on its plate.
void cake(Sketch& k, double x, double y, double s) {
  Sketch::Place p(k, x, y, s);
  k.fill(k.oval(0, 0, 120, 18), 0xFFECEFF1, 0xFF90A4AE, 3);
  k.fill(k.round(-95, -90, 190, 90, 12), 0xFFF48FB1, 0xFFC2185B, 3);
  k.fill(k.rect(-95, -55, 190, 16), 0xFFFFFFFF);
  k.fill(k.round(-65, -160, 130, 75, 12), 0xFFFFE082, 0xFFF9A825, 3);
  k.fill(k.waves(-70, 70, -160, -140, 4, 6), 0xFFFFFFFF);
  k.fill(k.circle(0, -176, 16), 0xFFE53935, 0xFFB71C1C, 2);
}

void heroes(Sketch& k, double x, double y, double s, bool wave = false) {
  sc::zorp(k, x - 60 * s, y, s, wave);
  sc::nibbet(k, x + 60 * s, y, s * 0.85, wave);
}

using Drawing = std::function<void(Sketch& back, Sketch& front)>;

const Drawing kPictures[23] = {
    // 00: they set off on a big journey, down the road from the meadow.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_00_i2");
      b.fill(b.poly({{470, 470}, {560, 470}, {900, 990}, {200, 990}}), 0xFFE8D3A8);
      drawPlace(f, "GameScreen_00_i2", L::Front);
      heroes(f, 520, 700, 1.8, true);
    },
    // 01: out of the little house and into the wide world.
    [](Sketch& b, Sketch& f) {
      sc::sky(b, 0xFF8CC8F0, 0xFFE8F4EC, 0, 480);
      sc::sun(b, 850, 110, 55);
      sc::cloud(b, 400, 120, 0.9);
      sc::ground(b, 470, 0xFFB5D99C, 5, 50);
      sc::house(b, 120, 560, 1.3, 0xFFF6E3C3, 0xFFBC4B51);
      sc::fence(b, -300, 0, 580, 0xFFFFFFFF);
      b.fill(b.poly({{200, 560}, {300, 560}, {1444, 700}, {1444, 800}}), 0xFFE8D3A8);
      for (double x : {700.0, 1000.0, 1250.0}) sc::tree(b, x, 520, 0.8, 0xFF6FB46A);
      sc::ground(f, 680, 0xFF8CC97A, 6, 16);
      heroes(f, 560, 690, 1.6);
    },
    // 02: the sages wave goodbye by their fire; a warm kitchen window waits ahead.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_01_i2");
      sc::house(b, 930, 600, 1.1, 0xFFF6E3C3, 0xFF8D6E63);
      for (int i = 0; i < 3; ++i)
        b.fill(b.circle(980 + i * 18, 280 - i * 40, 16 + i * 6), 0x88FFFFFF);
      drawPlace(f, "GameScreen_01_i2", L::Front);
      sage(f, 160, 700, 1.2, 0xFF6FA8DC, true);
      sage(f, 300, 690, 1.1, 0xFFB39CD0, true);
      sage(f, 80, 730, 1.0, 0xFF8CC084, false);
      heroes(f, 760, 700, 1.3, true);
    },
    // 03: full of cake, they fly to the stars (drawn as a packaged picture).
    [](Sketch& b, Sketch& f) {
      sc::sky(b, 0xFF101538, 0xFF4A3F7A, 0, 768);
      sc::starField(b, -200, 700, 150, 51, 0xFFFFF6C8);
      sc::moon(b, 200, 150, 60);
      sc::planet(b, 880, 180, 50, 0xFFF7A1C4, true);
      for (int i = 0; i < 8; ++i) sc::cloud(f, kL + i * 260, 760, 1.8, 0xFFE8EAF6);
      sc::rocket(f, 560, 560, 1.4, true);
      sc::zorp(f, 540, 340, 0.35);
      sc::nibbet(f, 580, 340, 0.3);
    },
    // 04: past the comets, down towards a cosy camp.
    [](Sketch& b, Sketch& f) {
      sc::sky(b, 0xFF0B1030, 0xFF4A3F7A, 0, 768);
      sc::starField(b, -200, 760, 140, 61, 0xFFFFF6C8);
      sc::comet(b, 300, 140, 1.2);
      sc::comet(b, 1150, 240, 1.0);
      sc::comet(b, 40, 380, 0.8);
      b.fill(b.circle(512, 1500, 900), 0xFF8DA26A, 0xFF5B7A4A, 5);
      sc::tent(b, 300, 640, 0.8, 0xFFF4A259);
      sc::campfire(b, 430, 640, 0.5);
      {
        Sketch::Place tilt(f, 700, 420, 1.0);
        sc::rocket(f, 0, 0, 1.0, true);
      }
      sc::comet(f, 900, 80, 0.7);
    },
    // 05: the rocket lands softly by the seaside.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_06_i2");
      drawPlace(f, "GameScreen_06_i2", L::Front);
      for (int i = 0; i < 5; ++i)
        f.fill(f.circle(560 + (i - 2) * 50, 650, 30 + i % 2 * 10), 0xAAF6DFA4);
      sc::rocket(f, 560, 640, 1.3, true);
      heroes(f, 260, 720, 1.2, true);
    },
    // 06: from the beach they board a real spaceship.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_06_i2");
      drawPlace(f, "GameScreen_06_i2", L::Front);
      beam(f, 560, 260, 700, 150);
      sc::saucer(f, 560, 280, 2.6);
      sc::zorp(f, 540, 560, 0.9, true);
      sc::nibbet(f, 600, 460, 0.8, true);
    },
    // 07: dive! The ship sinks down to the bottom of the sea.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_08_i2");
      sc::saucer(f, 520, 400, 2.2);
      sc::zorp(f, 480, 330, 0.55);
      sc::nibbet(f, 570, 330, 0.5);
      bubbles(f, 420, 300, 1.2);
      bubbles(f, 640, 280, 1.0);
      drawPlace(f, "GameScreen_08_i2", L::Front);
    },
    // 08: up from the waves and on to a little town.
    [](Sketch& b, Sketch& f) {
      sc::sky(b, 0xFF86C5EE, 0xFFEAF5E6, 0, 420);
      sc::sun(b, 150, 110, 50);
      b.fill(b.hills(400, 1444, 380, 990, 3, 60), 0xFFB8D99A);
      sc::windmill(b, 900, 420, 0.8);
      sc::house(b, 700, 440, 0.6, 0xFFF6E3C3, 0xFFBC4B51);
      sc::house(b, 1150, 440, 0.7, 0xFFE1F5FE, 0xFF6FA8DC);
      sc::sea(b, 470, 0xFF3E9BD0, 10);
      sc::saucer(f, 380, 520, 2.0);
      for (int i = 0; i < 6; ++i)
        f.fill(f.circle(200 + i * 70, 560 - (i % 2) * 20, 14), 0xCCFFFFFF);
      sc::zorp(f, 330, 430, 0.6, true);
      sc::nibbet(f, 430, 430, 0.5, true);
      sc::sea(f, 600, 0xFF5DB5E0, 8);
    },
    // 09: beyond the windmill, strange creatures are waiting in the dusk.
    [](Sketch& b, Sketch& f) {
      sc::sky(b, 0xFF4A3F7A, 0xFFF6B38A, 0, 460);
      sc::ground(b, 430, 0xFF7E9A6E, 3, 60);
      sc::windmill(b, 150, 460, 0.9);
      sc::bush(b, 700, 560, 1.8, 0xFF4E7A4F);
      sc::bush(b, 1000, 560, 1.4, 0xFF416E48);
      for (auto [x, y] : {std::pair{660.0, 470.0}, {760.0, 440.0}, {990.0, 500.0}}) {
        b.fill(b.circle(x - 12, y, 10), 0xFFFFF59D);
        b.fill(b.circle(x + 12, y, 10), 0xFFFFF59D);
        b.fill(b.circle(x - 10, y + 2, 4), 0xFF2B2B2B);
        b.fill(b.circle(x + 14, y + 2, 4), 0xFF2B2B2B);
      }
      sc::ground(f, 660, 0xFF6E8A5E, 6, 14);
      heroes(f, 380, 690, 1.4);
    },
    // 10: now there is a riddle to solve; let's think!
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_11_i2");
      questionMark(f, 512, 250, 2.0);
      questionMark(f, 300, 330, 1.0);
      questionMark(f, 740, 320, 1.2);
      heroes(f, 512, 690, 1.6);
    },
    // 11: puzzle solved! A tune drifts in through the open door of the next room.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_11_i2");
      b.fill(b.round(600, 260, 220, 380, 20), 0xFFFFF3C4);
      b.fill(b.poly({{600, 260}, {520, 290}, {520, 680}, {600, 640}}), 0xFF9C6644, 0xFF6B4226, 3);
      notes(f, 640, 330, 1.3, 0xFFBA68C8);
      notes(f, 300, 240, 0.9, 0xFFF48FB1);
      heroes(f, 330, 700, 1.5, true);
    },
    // 12: out of the window and into the singing garden.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_13_i2");
      drawPlace(b, "GameScreen_13_i2", L::Front);
      for (int i = 0; i < 5; ++i) {
        double x = 300 + i * 130;
        sc::flower(b, x, 640, 2.2, i % 2 ? 0xFFE57373 : 0xFFBA68C8);
      }
      notes(b, 420, 300, 1.0, 0xFF5C6BC0);
      // The window frame of the music room, which they climb out of.
      f.fill(f.join({f.rect(kL, -220, kW, 260), f.rect(kL, 700, kW, 290), f.rect(kL, 40, 420, 660),
                     f.rect(1024, 40, kR - 1024, 660)}),
             0xFFE9D5F0);
      f.stroke(f.rect(0, 40, 1024, 660), 0xFF9C6644, 30);
      f.stroke(f.curve({{512, 40}, {512, 700}}), 0xFF9C6644, 20);
      sc::zorp(f, 460, 700, 1.3, true);
      sc::nibbet(f, 600, 620, 1.1, true);
    },
    // 13: the beam lifts them up to a tiny turning planet.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_13_i2");
      sc::planet(b, 760, 120, 70, 0xFF8CC084, true);
      beam(f, 520, -60, 768, 170);
      sc::zorp(f, 470, 420, 1.1, true);
      sc::nibbet(f, 590, 330, 1.0, true);
    },
    // 14: careful now, an alien base is close by (drawn as a packaged picture).
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_15_i2");
      f.fill(f.hills(kL, kR, 650, 990, 5, 30), 0xFF5A4A6E);
      sc::rock(f, 420, 680, 2.2, 0xFF6E5A8A);
      sc::zorp(f, 300, 700, 1.2);
      sc::nibbet(f, 170, 710, 1.0);
    },
    // 15: away from the aliens, up into a sky of sweets.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_16_i2");
      sc::saucer(f, 560, 380, 2.2);
      sc::zorp(f, 520, 300, 0.55, true);
      sc::nibbet(f, 610, 300, 0.5, true);
      for (int i = 0; i < 8; ++i) sc::cloud(f, kL + i * 260, 760, 1.8, 0xFFFFF0F6);
    },
    // 16: the clouds lead them down to a table full of treats.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_17_i2");
      for (int i = 0; i < 4; ++i) sc::cloud(f, 120 + i * 110, 160 + i * 110, 1.1, 0xFFFFF0F6);
      sc::zorp(f, 340, 350, 0.9, true);
      sc::nibbet(f, 450, 460, 0.8, true);
      cake(f, 760, 600, 1.3);
      for (int i = 0; i < 3; ++i) {
        f.fill(f.circle(560 + i * 70, 620, 26), 0xFFD7A86E, 0xFF9C6F46, 3);
        f.fill(f.circle(552 + i * 70, 612, 5), 0xFF5D4037);
        f.fill(f.circle(568 + i * 70, 628, 5), 0xFF5D4037);
      }
      drawPlace(f, "GameScreen_17_i2", L::Front);
    },
    // 17: past the cookies, into the sweet forest.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_18_i2");
      for (int i = 0; i < 7; ++i) {
        double x = 60 + i * 150, y = 720 - i * 18;
        f.fill(f.circle(x, y, 40 - i * 2), 0xFFD7A86E, 0xFF9C6F46, 3);
        for (int c = 0; c < 3; ++c)
          f.fill(f.circle(x - 14 + c * 13, y - 8 + (c % 2) * 14, 5), 0xFF5D4037);
      }
      heroes(f, 700, 660, 1.3);
    },
    // 18: it is getting late, time to find a bed.
    [](Sketch& b, Sketch& f) {
      sc::sky(b, 0xFF1E2A55, 0xFF6A5B9A, 0, 500);
      sc::starField(b, -200, 400, 80, 71, 0xFFFFF6C8);
      sc::moon(b, 820, 120, 50);
      sc::ground(b, 470, 0xFF3F5E5A, 4, 50);
      sc::house(b, 512, 560, 1.8, 0xFFB3C7E6, 0xFF5C6BC0);
      sc::ground(f, 660, 0xFF4E7A4F, 6, 14);
      heroes(f, 250, 700, 1.3);
      for (int i = 0; i < 3; ++i) {
        f.fill(f.star(140 + i * 40, 520 - i * 40, 14 - i * 3, 5, 4), 0xFFFFF59D);
      }
    },
    // 19: after a good sleep, they sail on a sea of sweets (drawn as a packaged picture).
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_20_i2");
      sc::ship(f, 520, 640, 1.6, 0xFFF4A259);
      sc::zorp(f, 470, 560, 0.5, true);
      sc::nibbet(f, 560, 560, 0.45, true);
      f.fill(f.waves(kL, kR, 660, 990, 8, 14), 0xFFEC407A);
    },
    // 20: the ship reaches a sweet street in a sweet town.
    [](Sketch& b, Sketch& f) {
      placeBehind(b, "GameScreen_21_i2");
      b.fill(b.rect(kL, 600, kW, 390), 0xFFF48FB1);
      b.fill(b.rect(80, 570, 400, 40), 0xFFC68E5C, 0xFF8D5B3E, 3);
      sc::ship(f, 280, 650, 1.3, 0xFFF4A259);
      f.fill(f.waves(kL, kR, 660, 990, 8, 12), 0xFFEC407A);
      heroes(f, 700, 640, 1.2, true);
    },
    // 21: at the end of the street hangs a gallery of pictures.
    [](Sketch& b, Sketch& f) {
      sc::sky(b, 0xFFA5D8F5, 0xFFFFF3E0, 0, 420);
      b.fill(b.rect(300, 120, 424, 480), 0xFF9E3B3B, 0xFF6B2A2A, 5);
      b.fill(b.poly({{270, 130}, {512, 20}, {754, 130}}), 0xFFD4A84E, 0xFF8A6A2A, 4);
      sc::picture(b, 340, 180, 150, 110, 0xFF8CC8F0);
      sc::picture(b, 540, 180, 140, 110, 0xFFF8BBD0);
      sc::picture(b, 340, 350, 150, 110, 0xFFB2EBA0);
      sc::picture(b, 540, 350, 140, 110, 0xFFFFE082);
      b.fill(b.round(462, 490, 100, 110, 40), 0xFF6B2A2A);
      sc::cupcakeHouse(b, 100, 600, 1.1, 0xFFF48FB1);
      sc::cupcakeHouse(b, 930, 600, 1.1, 0xFF81D4FA);
      drawPlace(f, "GameScreen_21_i2", L::Front);
      heroes(f, 512, 720, 1.2, true);
    },
    // 22: what a journey! Shall we start again from the beginning?
    [](Sketch& b, Sketch& f) {
      // Sunset over the hill, with everything that carried them along the way.
      sc::sky(b, 0xFF6A5B9A, 0xFFFFB38A, 0, 520);
      sc::sun(b, 512, 470, 90);
      confetti(b, 9);
      sc::ground(b, 500, 0xFF8DA26A, 4, 40);
      sc::rocket(b, 120, 560, 0.7, false);
      sc::saucer(b, 880, 200, 1.2);
      sc::sea(b, 600, 0xFFCE93D8, 6);
      sc::ship(b, 880, 640, 0.7, 0xFFF4A259);
      sc::ground(f, 660, 0xFF76904F, 5, 40);
      heroes(f, 512, 700, 2.0, true);
    },
};

}  // namespace

CutsceneArt cutsceneArt(int page) {
  Sketch back, front;
  if (page >= 0 && page < 23) {
    kPictures[page](back, front);
  } else {
    placeBehind(back, "GameScreen_00_i2");
    heroes(front, 512, 690, 1.6, true);
  }
  return {back.done(), front.done()};
}

int cutscenePage(const std::string& fileName) {
  if (fileName.rfind("cs_", 0) != 0 || fileName.size() < 5) return -1;
  if (!std::isdigit(static_cast<unsigned char>(fileName[3])) ||
      !std::isdigit(static_cast<unsigned char>(fileName[4])))
    return -1;
  return (fileName[3] - '0') * 10 + (fileName[4] - '0');
}

void writeCutscenePicture(const std::string& path, const CutsceneArt& art, int w, int h) {
  // The picture drawn as the book draws its display tree: one symbol with the two layers.
  auto pkg = std::make_shared<rt::PackageDefinition>();
  rt::SymbolDefinition picture;
  picture.name = "cutscene_picture";
  picture.base = "Sprite";
  int depth = 0;
  for (const rt::ShapeDefinition* layer : {&art.back, &art.front}) {
    if (layer->parts.empty()) continue;
    rt::ChildDefinition c;
    c.kind = rt::ChildDefinition::Kind::Shape;
    c.shape = *layer;
    c.depth = depth++;
    c.keys.push_back(rt::KeyDefinition{});
    picture.timeline.children.push_back(std::move(c));
  }
  pkg->symbols.push_back(std::move(picture));
  rt::ClassSpace space;
  space.addPackage(pkg);
  std::shared_ptr<rt::DisplayObject> tree = space.create("cutscene_picture");
  // The book centres the picture on the screen, 30 above the middle.
  tree->setX(std::floor(w / 2.0) - 512);
  tree->setY(std::floor(h / 2.0) + 30 - 384);
  rt::Renderer renderer(w, h);
  renderer.setScale(1);
  renderer.render(*tree);
  writePicture(path, w, h, [&](cairo_t* cr) {
    cairo_set_source_surface(cr, renderer.surface().cairoSurface(), 0, 0);
    cairo_paint(cr);
  });
}

}  // namespace assets
