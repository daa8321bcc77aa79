#pragma once

// The things the places and the pictures between pages are made of, each drawn into a sketch
// standing on (x, y) (the middle of its foot, unless told otherwise) at scale s, about the
// sizes given at s = 1.

#include "tools/lib/art/Sketch.h"

namespace assets::scenery {

// Skies and lights.
void sky(Sketch& k, rt::Argb top, rt::Argb bottom, double y0, double y1);  // horizontal bands
void sun(Sketch& k, double cx, double cy, double r);
void moon(Sketch& k, double cx, double cy, double r);  // a crescent with a glow
void starField(Sketch& k, double y0, double y1, int count, unsigned seed, rt::Argb color);
void cloud(Sketch& k, double cx, double cy, double s, rt::Argb color = 0xFFFFFFFF);
void comet(Sketch& k, double x, double y, double s);  // head at (x, y), tail to the upper left
void planet(Sketch& k, double cx, double cy, double r, rt::Argb color, bool ring);
void rainbow(Sketch& k, double cx, double cy, double r);

// Land and water.
void ground(Sketch& k, double top, rt::Argb color, int bumps = 6, double height = 30);
void sea(Sketch& k, double top, rt::Argb color, int count = 9);
void grassTufts(Sketch& k, double y, rt::Argb color, unsigned seed);

// Buildings and things (standing on their foot).
void house(Sketch& k, double x, double y, double s, rt::Argb wall, rt::Argb roof);  // 200 wide
void fence(Sketch& k, double x0, double x1, double y, rt::Argb color);
void tree(Sketch& k, double x, double y, double s, rt::Argb leaves);         // 160 wide, 260 high
void pine(Sketch& k, double x, double y, double s, rt::Argb leaves);         // 120 wide, 240 high
void palm(Sketch& k, double x, double y, double s);                          // 220 high
void bush(Sketch& k, double x, double y, double s, rt::Argb color);          // 200 wide
void flower(Sketch& k, double x, double y, double s, rt::Argb petals);       // 60 high
void windmill(Sketch& k, double x, double y, double s);                      // 380 high
void rocket(Sketch& k, double x, double y, double s, bool flame);            // 300 high
void tent(Sketch& k, double x, double y, double s, rt::Argb color);          // 220 wide
void campfire(Sketch& k, double x, double y, double s);                      // 120 wide
void dome(Sketch& k, double x, double y, double s, rt::Argb color);          // 240 wide
void antenna(Sketch& k, double x, double y, double s);                       // 260 high
void seaweed(Sketch& k, double x, double y, double s, rt::Argb color);       // 200 high
void coral(Sketch& k, double x, double y, double s, rt::Argb color);         // 120 high
void rock(Sketch& k, double x, double y, double s, rt::Argb color);          // 140 wide
void shell(Sketch& k, double x, double y, double s, rt::Argb color);         // 40 wide
void lollipop(Sketch& k, double x, double y, double s, rt::Argb color);      // 240 high
void candyCane(Sketch& k, double x, double y, double s);                     // 220 high
void gumdrop(Sketch& k, double x, double y, double s, rt::Argb color);       // 60 wide
void cupcakeHouse(Sketch& k, double x, double y, double s, rt::Argb icing);  // 220 wide
void window(Sketch& k, double x, double y, double w, double h, rt::Argb outside);  // top-left
void picture(Sketch& k, double x, double y, double w, double h, rt::Argb inside);  // top-left
void bed(Sketch& k, double x, double y, double s);                                 // 320 wide
void drawers(Sketch& k, double x, double y, double s);                             // 160 wide
void ship(Sketch& k, double x, double y, double s, rt::Argb hull);                 // a sailing boat
void saucer(Sketch& k, double x, double y, double s);  // a flying saucer

// The title characters: Zorp (blue, with feelers) and Nibbet (orange, with round ears), about
// 120 high at s = 1; `wave` raises an arm.
void zorp(Sketch& k, double x, double y, double s, bool wave = false);
void nibbet(Sketch& k, double x, double y, double s, bool wave = false);

}  // namespace assets::scenery
