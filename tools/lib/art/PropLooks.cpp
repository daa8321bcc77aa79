/*
 * Holds the drawings of the props and finds them by name. drawProp creates an Art for the prop's
 * box, lets the chosen function fill it, and gives the result to looks::animate, which makes the
 * timelines. A drawing function paints the fixed picture on a.body(), may add parts that change
 * with the prop's state or spin, and may set the movement and effect; otherwise the prop hops
 * without an effect. Coordinates run from -1 to 1 with y downwards, and the drawings count on
 * later shapes covering earlier ones. The functions keep no state between calls, so a new look
 * needs just its function and a line in kLooks.
 */
#include "tools/lib/art/PropLooks.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/lib/art/PlaceholderArt.h"
#include "tools/lib/art/PropDrawing.h"

namespace assets {

// The name that propLookName reports for both entries of the generic creature. It must stay a name
// in kLooks, so that a reported name can be looked up again.
const char* const kCreatureLook = "creature";

namespace {

using looks::Art;
using looks::Effect;
using looks::kNone;
using looks::Move;
using looks::Pen;
using looks::Pose;
using rt::Argb;

// The palette the looks share: outlines, metal, wood, glass, light, water.
constexpr Argb kInk = 0xFF3A3A3A, kWhite = 0xFFFFFFFF, kDark = 0xFF2B2B2B;
// Shades for things that keep their natural colour; kWoodDark mostly serves as the outline of
// kWood.
constexpr Argb kMetal = 0xFF9AA5B1, kSteel = 0xFF6B7785, kWood = 0xFF9B6B43, kWoodDark = 0xFF6E4A2E;
// kGlowSoft has alpha 0x99, about 60 percent, so a halo painted over the body still lets it show
// through.
constexpr Argb kGlass = 0xFFCFEFFF, kLight = 0xFFFFE66D, kGlowSoft = 0x99FFF3A0,
               kWater = 0xFF5DADE2, kGold = 0xFFF2C14E, kLeaf = 0xFF5FA55A, kRed = 0xFFD9534F,
               kSkin = 0xFFF1C27D, kInside = 0xFF3B2A20;

// Water that is not running: squeezed up to its spout and clear.
constexpr Pose kDry{0, 0, 1, 0.05, 0, 0};

// Short forms with the default factors. Applied twice, dk leaves about 42 percent of the
// brightness (0.65 * 0.65), which outlines shapes that are already dark.
Argb dk(Argb c) { return darker(c); }
Argb lt(Argb c) { return lighter(c); }

// The colour the scene gave, else the thing's own.
Argb tint(const Art& a, Argb own) { return a.colorGiven ? a.color : own; }

// ---- creatures -------------------------------------------------------------------------------

void creature(Art& a) {
  // Uses the given colour directly, without tint(), because the generic creature has no colour of
  // its own. The body reaches from -0.7 to 1, the same proportions as Look::Blob in drawLook.
  Argb c = a.color;
  a.body().oval(0, 0.15, 1, 0.85, c, dk(c)).oval(0, 0.35, 0.55, 0.4, lt(c)).face(0, -0.15, 1);
}

// Antenna, arms and feet come before the trunk, which hides their inner ends: an arm starts at
// 0.44 from the middle, while the trunk reaches 0.6.
void zorp(Art& a) {
  Argb c = tint(a, 0xFF5DB7A8);
  Pen& b = a.body();
  b.lines({0, -0.7, 0.15, -0.95}, dk(c)).circle(0.15, -0.95, 0.09, kLight, dk(kLight));
  b.oval(-0.62, 0.25, 0.18, 0.12, c, dk(c)).oval(0.62, 0.25, 0.18, 0.12, c, dk(c));
  b.oval(-0.3, 0.9, 0.25, 0.1, dk(c)).oval(0.3, 0.9, 0.25, 0.1, dk(c));
  b.oval(0, 0.1, 0.6, 0.8, c, dk(c)).oval(0, 0.4, 0.35, 0.35, lt(c)).face(0, -0.25, 1.1);
}

// The ears lie behind the head, and the teeth come after the face so that they stand in front of
// the smile. The teeth are 0.13 wide each with a gap of 0.04 between them.
void nibbet(Art& a) {
  Argb c = tint(a, 0xFFF4A259);
  Pen& b = a.body();
  // The ears are filled with the darkened colour, so their outline is darkened once more to stay
  // visible.
  b.poly({-0.7, -0.45, -0.55, -1, -0.3, -0.6}, dk(c), dk(dk(c)));
  b.poly({0.7, -0.45, 0.55, -1, 0.3, -0.6}, dk(c), dk(dk(c)));
  b.oval(0, 0.1, 0.9, 0.82, c, dk(c)).oval(0, 0.45, 0.5, 0.3, lt(c));
  b.face(0, -0.25, 1.1);
  b.rect(-0.15, 0.18, -0.02, 0.32, kWhite, kInk, 0.02)
      .rect(0.02, 0.18, 0.15, 0.32, kWhite, kInk, 0.02);
}

// An eleven-pointed star with a lighter disc for the face. The effect starts at -0.6 and not at
// the default -0.8, closer to the body.
void zarp(Art& a) {
  Argb c = tint(a, 0xFF4F8FE8);
  a.body().star(0, 0.05, 0.95, 11, c, dk(c)).circle(0, 0.05, 0.62, lt(c)).face(0, 0, 0.9);
  a.effect = Effect::Sparks;
  a.effectY = -0.6;
}

// Has three eyes, so it draws them and its own mouth and does not use face(), which brings two
// eyes and a smile.
void alien(Art& a) {
  Argb c = tint(a, 0xFF8BC34A);
  Pen& b = a.body();
  b.lines({-0.25, -0.6, -0.45, -0.95}, dk(c)).lines({0.25, -0.6, 0.45, -0.95}, dk(c));
  b.circle(-0.45, -0.95, 0.08, 0xFFF7A1C4).circle(0.45, -0.95, 0.08, 0xFFF7A1C4);
  b.oval(0, 0.15, 0.7, 0.8, c, dk(c));
  // The pupils sit 0.02 below the centres of the whites, which makes the creature look slightly
  // down.
  for (double x : {-0.35, 0.0, 0.35})
    b.circle(x, -0.2, 0.16, kWhite, kInk).circle(x, -0.18, 0.07, kDark);
  b.curve(-0.25, 0.25, 0, 0.45, 0.25, 0.25, kInk);
  a.effect = Effect::Twinkle;
}

// The order matters: robe, head, beard over the chin, then the hat over the top of the head, whose
// brim at -0.3 hides the hair line.
void sage(Art& a) {
  Argb c = tint(a, 0xFF7B68AE);
  Pen& b = a.body();
  b.rect(-0.7, 0.2, 0.7, 1, c, dk(c), 0.4);
  b.oval(0, -0.1, 0.45, 0.42, kSkin, dk(kSkin));
  b.poly({-0.45, 0, 0.45, 0, 0.3, 0.75, 0, 0.95, -0.3, 0.75}, 0xFFF4F4F4, 0xFFBDBDBD);
  b.poly({-0.55, -0.3, 0.55, -0.3, 0.1, -1}, c, dk(c)).star(0.05, -0.65, 0.12, 5, kLight);
  // The control points lie below the ends, so the lids bow downwards and the eyes look closed.
  b.curve(-0.28, -0.15, -0.18, -0.08, -0.08, -0.15, kInk)
      .curve(0.08, -0.15, 0.18, -0.08, 0.28, -0.15, kInk);
  b.oval(0, 0.05, 0.1, 0.08, 0xFFE59A7A);
  a.move = Move::Shake;
  a.effect = Effect::Speech;
  // The speech starts beside the face, to the right of the beard.
  a.effectX = 0.5, a.effectY = -0.3;
}

// ---- animals ---------------------------------------------------------------------------------

void horse(Art& a) {
  // A side view facing right. Legs and tail come first, so that the trunk covers where they join
  // it.
  Argb c = tint(a, 0xFFA0623A), d = dk(c);
  Pen& b = a.body();
  for (double x : {-0.55, -0.3, 0.25, 0.5}) b.rect(x - 0.07, 0.2, x + 0.07, 0.95, c, d, 0.05);
  // Stroke widths are not in box units. A thick stroke is therefore taken from the prop's width,
  // here 8 for a prop 200 wide, while thin ones elsewhere are fixed numbers such as 2 or 3.
  b.curve(-0.7, -0.05, -1.05, 0.1, -0.9, 0.55, d, a.w * 0.04);
  b.oval(-0.05, 0.1, 0.7, 0.35, c, d);
  b.poly({0.3, -0.05, 0.55, -0.75, 0.8, -0.7, 0.65, 0.05}, c, d);
  b.oval(0.8, -0.62, 0.22, 0.16, c, d).oval(0.98, -0.58, 0.06, 0.06, d);
  b.poly({0.6, -0.78, 0.66, -1, 0.74, -0.78}, c, d);
  b.poly({0.5, -0.75, 0.3, -0.1, 0.4, -0.05, 0.62, -0.72}, 0xFF5A3A22);
  b.circle(0.78, -0.68, 0.06, kDark);
}

// Does not use tint(), so a colour set by the scene has no influence on the wool.
void sheep(Art& a) {
  Pen& b = a.body();
  for (double x : {-0.45, -0.2, 0.2, 0.45}) b.rect(x - 0.05, 0.35, x + 0.05, 0.95, kDark);
  // Spelling out std::pair in the first item fixes the list's element type; the bare braces after
  // it depend on that. Overlapping puffs build up the fleece.
  for (auto [x, y] : {std::pair{-0.5, 0.0},
                      {-0.15, -0.25},
                      {0.2, -0.2},
                      {0.45, 0.05},
                      {0.0, 0.25},
                      {-0.35, 0.3},
                      {0.3, 0.3}})
    b.circle(x, y, 0.32, 0xFFFAFAFA, 0xFFC8C8C8);
  b.oval(0.75, -0.15, 0.22, 0.26, 0xFF4A4A4A).oval(0.62, -0.35, 0.1, 0.05, 0xFF4A4A4A);
  b.circle(0.8, -0.2, 0.06, kWhite).circle(0.81, -0.2, 0.03, kDark);
  // Crumbs fall from just below the head, as if the sheep were chewing.
  a.effect = Effect::Crumbs;
  a.effectX = 0.8, a.effectY = 0.1;
}

// The tail goes behind the body and the ears behind the head; the whiskers come last, over the
// face.
void cat(Art& a) {
  Argb c = tint(a, 0xFFF0A04B), d = dk(c);
  Pen& b = a.body();
  b.curve(0.4, 0.7, 1.0, 0.5, 0.8, -0.1, d, a.w * 0.05);
  b.oval(0, 0.45, 0.5, 0.45, c, d);
  b.poly({-0.45, -0.35, -0.4, -0.95, -0.1, -0.6}, c, d)
      .poly({0.45, -0.35, 0.4, -0.95, 0.1, -0.6}, c, d);
  b.circle(0, -0.3, 0.45, c, d).face(0, -0.3, 0.7);
  b.lines({-0.2, -0.05, -0.65, -0.12}, kInk, 1.5).lines({0.2, -0.05, 0.65, -0.12}, kInk, 1.5);
}

// The head is in profile, so there is one eye, drawn by hand, and a muzzle that sticks out to the
// right.
void dog(Art& a) {
  Argb c = tint(a, 0xFFC68B59), d = dk(c);
  Pen& b = a.body();
  for (double x : {-0.5, -0.25, 0.25, 0.5}) b.rect(x - 0.08, 0.3, x + 0.08, 0.95, c, d, 0.05);
  b.curve(-0.6, 0.05, -0.95, -0.2, -0.85, -0.45, d, a.w * 0.04);
  b.oval(0, 0.2, 0.65, 0.35, c, d);
  b.circle(0.55, -0.35, 0.38, c, d)
      .oval(0.85, -0.2, 0.2, 0.14, lt(c), d)
      .circle(0.98, -0.25, 0.07, kDark);
  b.oval(0.3, -0.3, 0.12, 0.3, d)
      .circle(0.55, -0.45, 0.07, kWhite, kInk)
      .circle(0.56, -0.45, 0.035, kDark);
  // The bark appears above the muzzle, in the upper right corner of the box.
  a.effect = Effect::Speech;
  a.effectX = 0.9, a.effectY = -0.7;
}

// Takes the scene's colour as it is; the beak and legs stay orange whatever it is.
void bird(Art& a) {
  Argb c = a.color, d = dk(c);
  Pen& b = a.body();
  b.lines({-0.1, 0.55, -0.15, 0.9}, 0xFFF2A541, 3).lines({0.15, 0.55, 0.15, 0.9}, 0xFFF2A541, 3);
  b.poly({-0.6, 0.1, -1, -0.2, -0.95, 0.3}, d);
  b.oval(0, 0.1, 0.7, 0.55, c, d).circle(0.55, -0.35, 0.35, c, d);
  b.poly({0.85, -0.4, 1, -0.3, 0.85, -0.22}, 0xFFF2A541, dk(0xFFF2A541));
  b.circle(0.62, -0.42, 0.08, kDark);
  // The 0 before the fill is the default stroke width. It has to be written out to reach the last
  // argument, which turns the curve into a filled wing.
  b.curve(-0.35, 0.0, -0.1, -0.45, 0.25, 0.05, d, 0, lt(c));
}

// The second wing repeats the first with the sign of x changed. A change to one must be copied to
// the other to keep the bat even.
void bat(Art& a) {
  Argb c = tint(a, 0xFF5B4E7A), d = dk(c);
  Pen& b = a.body();
  b.poly({-0.2, -0.1, -0.6, -0.6, -1, -0.2, -0.8, 0.0, -0.65, 0.3, -0.45, 0.05, -0.3, 0.3}, c, d);
  b.poly({0.2, -0.1, 0.6, -0.6, 1, -0.2, 0.8, 0.0, 0.65, 0.3, 0.45, 0.05, 0.3, 0.3}, c, d);
  b.poly({-0.22, -0.3, -0.15, -0.7, 0, -0.4, 0.15, -0.7, 0.22, -0.3}, c, d);
  b.oval(0, 0.05, 0.3, 0.45, c, d).face(0, -0.05, 0.45);
  a.move = Move::Float;
}

// Swims to the right: the tail's middle point at -0.9 lies inside its corners at -1, which makes
// the notch.
void fish(Art& a) {
  Argb c = tint(a, 0xFFF4A259), d = dk(c);
  Pen& b = a.body();
  b.poly({-0.55, 0, -1, -0.5, -0.9, 0, -1, 0.5}, c, d);
  b.oval(0, 0, 0.65, 0.5, c, d).poly({-0.1, -0.45, 0.15, -0.85, 0.3, -0.4}, d);
  b.circle(0.35, -0.1, 0.12, kWhite, kInk).circle(0.38, -0.1, 0.06, kDark);
  b.curve(-0.05, -0.3, 0.1, 0, -0.05, 0.3, d);
  a.move = Move::Wiggle;
  // The bubbles start in front of the mouth and a little above it.
  a.effect = Effect::Bubbles;
  a.effectX = 0.7, a.effectY = -0.3;
}

// The arms are painted before the head, which hides their upper ends.
void octopus(Art& a) {
  Argb c = tint(a, 0xFFC86BC0), d = dk(c);
  Pen& b = a.body();
  for (int i = 0; i < 6; ++i) {
    // Six arms, spread evenly from -0.55 to 0.55.
    double x = -0.55 + i * 0.22;
    // Even arms bend to the left and odd ones to the right, so neighbours cross and seem to wave.
    b.curve(x, 0.1, x + (i % 2 ? 0.35 : -0.35), 0.6, x + (i % 2 ? -0.05 : 0.05), 0.95, c,
            a.w * 0.07);
  }
  b.oval(0, -0.25, 0.62, 0.6, c, d).oval(-0.2, -0.5, 0.15, 0.1, lt(c)).face(0, -0.2, 0.9);
  a.move = Move::Wiggle;
  a.effect = Effect::Notes;
  a.effectX = 0.6, a.effectY = -0.6;
}

// Both sides come from one loop: s is -1 for the left and 1 for the right, and multiplies each x.
// The shell is painted last, over the roots of legs, arms and eye stalks.
void crab(Art& a) {
  Argb c = tint(a, 0xFFE0533D), d = dk(c);
  Pen& b = a.body();
  for (double s : {-1.0, 1.0}) {
    // The legs fan out: their feet are 0.18 apart while they leave the shell 0.12 apart.
    for (int i = 0; i < 3; ++i) b.lines({s * 0.4, 0.25 + i * 0.12, s * 0.8, 0.5 + i * 0.18}, d, 3);
    b.lines({s * 0.5, 0, s * 0.75, -0.4}, d, 3);
    b.circle(s * 0.78, -0.55, 0.22, c, d)
        .poly({s * 0.78, -0.55, s * 1.0, -0.85, s * 0.95, -0.45}, 0xFF5BB8E8);
    b.lines({s * 0.15, -0.3, s * 0.2, -0.55}, d, 3).circle(s * 0.2, -0.6, 0.09, kWhite, kInk);
  }
  b.oval(0, 0.1, 0.6, 0.4, c, d).curve(-0.2, 0.2, 0, 0.35, 0.2, 0.2, kInk);
  a.move = Move::Wiggle;
}

// The tail lies behind the trunk, but the front flipper is painted after it and so rests on the
// body.
void seal(Art& a) {
  Argb c = tint(a, 0xFF8FA3B8), d = dk(c);
  Pen& b = a.body();
  b.poly({-0.6, 0.6, -1, 0.4, -0.95, 0.85}, d);
  b.oval(-0.1, 0.45, 0.65, 0.4, c, d);
  b.oval(0.35, -0.2, 0.35, 0.4, c, d)
      .oval(0.6, -0.1, 0.18, 0.12, lt(c), d)
      .circle(0.75, -0.15, 0.06, kDark);
  b.poly({0.1, 0.5, 0.45, 0.9, -0.05, 0.8}, d);
  b.circle(0.3, -0.35, 0.07, kDark).lines({0.65, -0.05, 0.95, 0.0}, kInk, 1.5);
}

// The lower jaw belongs to the body; the upper jaw is a part, so the mouth can open without moving
// the rest.
void crocodile(Art& a) {
  Argb c = tint(a, 0xFF6BAF5A), d = dk(c);
  Pen& b = a.body();
  b.poly({-1, 0.2, -0.5, 0.05, -0.5, 0.45}, c, d);
  b.oval(-0.2, 0.25, 0.45, 0.3, c, d);
  for (double x : {-0.45, 0.0}) b.rect(x - 0.08, 0.45, x + 0.08, 0.8, c, d, 0.05);
  b.rect(0.05, 0.12, 1, 0.35, c, d, 0.1);
  b.circle(0.2, -0.05, 0.14, c, d)
      .circle(0.22, -0.08, 0.07, kWhite, kInk)
      .circle(0.24, -0.08, 0.035, kDark);
  // Hinged at the back of the mouth: in the "on" state the jaw is turned by 28 degrees about this
  // point. The teeth are drawn with the same pen, so they turn with it.
  Pen& jaw = a.part(0.1, 0.1, Pose{0, 0, 1, 1, -28});
  jaw.rect(0.05, -0.15, 1, 0.12, c, d, 0.1);
  jaw.lines({0.2, 0.12, 0.3, 0.22, 0.4, 0.12, 0.5, 0.22, 0.6, 0.12, 0.7, 0.22, 0.8, 0.12}, kWhite,
            2.5);
  // Many looks with a moving part hold the body still, so that the change of state is what catches
  // the eye.
  a.move = Move::Still;
}

// The thread runs to the top edge of the box, so the spider seems to hang from whatever is above
// it.
void spider(Art& a) {
  Argb c = tint(a, 0xFF3B3B4F);
  Pen& b = a.body();
  b.lines({0, -0.3, 0, -1}, 0xFFBDBDBD, 1.5);
  for (double s : {-1.0, 1.0}) {
    for (int i = 0; i < 4; ++i) {
      // Four pairs of legs, 0.15 apart. Each has a knee 0.3 above its root and a foot 0.25 below
      // it.
      double y = -0.05 + i * 0.15;
      b.lines({0, y, s * 0.55, y - 0.3, s * 0.85, y + 0.25}, c, 3);
    }
  }
  b.circle(0, 0.1, 0.4, c, kDark).face(0, 0.05, 0.6);
  a.move = Move::Float;
}

// Yellow and black whatever colour the scene gives. The wings have alpha 0xAA, so the background
// shines through them.
void bee(Art& a) {
  Pen& b = a.body();
  b.oval(-0.2, -0.55, 0.3, 0.35, 0xAAFFFFFF, 0xFF9ED8F0)
      .oval(0.2, -0.55, 0.3, 0.35, 0xAAFFFFFF, 0xFF9ED8F0);
  b.poly({-0.75, 0.05, -1, 0.15, -0.75, 0.25}, kDark);
  b.oval(0, 0.15, 0.75, 0.5, 0xFFFFD23F, 0xFF8A6D00);
  // The stripes go on after the body, and the head after the stripes, so that its outline stays
  // whole.
  for (double x : {-0.35, 0.0}) b.rect(x - 0.09, -0.3, x + 0.09, 0.6, kDark, kNone, 0.05);
  b.circle(0.55, 0.05, 0.3, 0xFFFFD23F, 0xFF8A6D00).face(0.58, 0.05, 0.45);
  b.lines({0.5, -0.2, 0.4, -0.6}, kDark, 2).lines({0.7, -0.2, 0.8, -0.6}, kDark, 2);
  a.move = Move::Float;
}

// The wings are mirrored by s as in crab(); the thin body is painted last, to cover the seam where
// they meet.
void butterfly(Art& a) {
  Argb c = tint(a, 0xFFF7A1C4), d = dk(c);
  Pen& b = a.body();
  for (double s : {-1.0, 1.0}) {
    b.oval(s * 0.45, -0.3, 0.45, 0.5, c, d).oval(s * 0.35, 0.4, 0.3, 0.35, lt(c), d);
    b.circle(s * 0.45, -0.3, 0.15, kLight);
  }
  b.oval(0, 0.05, 0.09, 0.6, kDark)
      .lines({0, -0.5, -0.2, -0.9}, kDark, 2)
      .lines({0, -0.5, 0.2, -0.9}, kDark, 2);
  a.move = Move::Float;
}

// The tail comes first and the trunk hides its root. The nose goes on after the face, at the tip
// of the head.
void mouse(Art& a) {
  Argb c = tint(a, 0xFFA9A9B8), d = dk(c);
  Pen& b = a.body();
  b.curve(-0.5, 0.6, -1, 0.6, -0.9, 0.1, 0xFFE3A0A8, 3);
  b.oval(-0.05, 0.4, 0.55, 0.4, c, d);
  b.circle(0.25, -0.65, 0.28, c, d).circle(0.25, -0.65, 0.16, 0xFFF7B7C4);
  b.circle(0.45, -0.1, 0.42, c, d).face(0.5, -0.1, 0.6).circle(0.85, 0.0, 0.07, 0xFFE37A8A);
}

// The ears sit behind the head. The snout is lighter than the fur and lies under the face, with
// the nose on top.
void bear(Art& a) {
  Argb c = tint(a, 0xFFB07A4F), d = dk(c);
  Pen& b = a.body();
  b.oval(0, 0.55, 0.55, 0.42, c, d).oval(0, 0.6, 0.3, 0.25, lt(c));
  b.circle(-0.45, -0.75, 0.2, c, d).circle(0.45, -0.75, 0.2, c, d);
  b.circle(0, -0.3, 0.55, c, d).oval(0, -0.12, 0.25, 0.18, lt(c)).face(0, -0.35, 0.7);
  b.oval(0, -0.2, 0.08, 0.06, kDark);
}

// The ears are painted before the head, so their lower ends vanish behind it.
void hare(Art& a) {
  Argb c = tint(a, 0xFFD9C7B0), d = dk(c);
  Pen& b = a.body();
  b.oval(-0.2, -0.7, 0.12, 0.4, c, d)
      .oval(0.2, -0.7, 0.12, 0.4, c, d)
      .oval(0.2, -0.7, 0.05, 0.3, 0xFFF7B7C4);
  b.oval(0, 0.5, 0.55, 0.45, c, d).circle(0.55, 0.7, 0.15, kWhite);
  b.circle(0, -0.1, 0.45, c, d).face(0, -0.12, 0.6);
}

// The mane is a twelve-pointed star larger than the head, so its tips show all round. The colours
// are fixed.
void lion(Art& a) {
  Pen& b = a.body();
  b.oval(0, 0.6, 0.5, 0.35, 0xFFE8B04B, 0xFF9A6A1C);
  b.star(0, -0.2, 0.85, 12, 0xFFB5651D, 0xFF7A4010);
  b.circle(0, -0.2, 0.5, 0xFFE8B04B, 0xFF9A6A1C).face(0, -0.25, 0.7);
  a.effect = Effect::Speech;
  a.effectX = 0.7, a.effectY = -0.5;
}

void worm(Art& a) {
  Argb c = tint(a, 0xFFF29BB0), d = dk(c);
  Pen& b = a.body();
  // Five rings from left to right, 0.3 apart, with every second one 0.2 higher, which gives the
  // crawling bend.
  for (int i = 0; i < 5; ++i) b.circle(-0.75 + i * 0.3, 0.4 - (i % 2) * 0.2, 0.28, c, d);
  b.circle(0.65, -0.2, 0.38, c, d).face(0.65, -0.22, 0.55);
  a.move = Move::Wiggle;
}

// The tentacles come before the bell, which covers their upper ends.
void jellyfish(Art& a) {
  Argb c = tint(a, 0xFFB39CD0), d = dk(c);
  Pen& b = a.body();
  for (int i = 0; i < 4; ++i) {
    double x = -0.45 + i * 0.3;
    b.curve(x, 0, x + 0.25, 0.5, x, 0.95, d, 3);
  }
  // The control point at -1.3 lies outside the box, but a quadratic curve goes only halfway
  // towards it: the top of the bell is at about -0.63.
  b.curve(-0.7, 0.05, 0, -1.3, 0.7, 0.05, d, 0, c).face(0, -0.25, 0.6);
  Pen& glow = a.lit();
  // Repeats the outline of the bell in light colours, so the glow fits it exactly. Change both
  // curves together.
  glow.oval(0, -0.3, 0.95, 0.75, kGlowSoft)
      .curve(-0.7, 0.05, 0, -1.3, 0.7, 0.05, kLight, 3, 0x88FFF6A8);
  a.move = Move::Float;
}

// A wind-up toy: the short steel shaft on the back belongs to the body and the key at its end is a
// spinner.
void duck(Art& a) {
  Argb c = tint(a, 0xFFF4E285), d = dk(c);
  Pen& b = a.body();
  b.oval(-0.1, 0.35, 0.75, 0.45, c, d).circle(0.45, -0.35, 0.35, c, d);
  b.poly({0.75, -0.35, 1, -0.25, 0.75, -0.15}, 0xFFF2A541, dk(0xFFF2A541))
      .circle(0.55, -0.42, 0.07, kDark);
  b.curve(-0.5, 0.2, -0.2, -0.15, 0.2, 0.3, d, 0, lt(c));
  b.lines({-0.85, 0.2, -1, 0.0}, kSteel, 4);
  // Makes 1.5 turns per second about (-1, 0). The two wings of the key lie 0.3 above and below
  // that point, so it turns without wobbling.
  Pen& key = a.spinner(-1, 0, 1.5);
  key.oval(-1, -0.3, 0.12, 0.2, kMetal, kSteel).oval(-1, 0.3, 0.12, 0.2, kMetal, kSteel);
  a.move = Move::Still;
}

// The lower shell and the pearl belong to the body. The lid covers the pearl until the shell
// opens.
void shell(Art& a) {
  Argb c = tint(a, 0xFFF7C6D9), d = dk(c);
  Pen& b = a.body();
  b.curve(-0.9, 0.5, 0, -0.1, 0.9, 0.5, d, 0, lt(c)).circle(0, 0.3, 0.18, kWhite, 0xFFDDDDDD);
  // Hinged along its lower edge at 0.5. Opened, its height of 1.4 shrinks to 0.63 and it moves up
  // by 0.15, so its top comes down from -0.9 to about -0.28.
  Pen& lid = a.part(0, 0.5, Pose{0, -0.15, 1, 0.45});
  lid.poly({-0.9, 0.5, -0.75, -0.3, -0.4, -0.75, 0, -0.9, 0.4, -0.75, 0.75, -0.3, 0.9, 0.5}, c, d);
  for (double x : {-0.5, -0.2, 0.2, 0.5}) lid.lines({0, 0.45, x, -0.6}, d, 2);
  a.move = Move::Still;
  a.effect = Effect::Twinkle;
  a.effectY = -0.2;
}

// The chick is complete in the body. The lower half of the shell is painted over it, and the upper
// half is a part that lifts off.
void egg(Art& a) {
  Argb c = tint(a, 0xFFFFF4D6), d = dk(c);
  Pen& b = a.body();
  b.circle(0, -0.35, 0.45, 0xFFFFD93D, 0xFFC9A227).face(0, -0.4, 0.55);
  b.poly({0.1, -0.3, 0.3, -0.25, 0.1, -0.2}, 0xFFF2A541);
  b.halfOval(0, 0.0, 0.7, 0.9, false, c, d);
  b.lines({-0.7, 0, -0.45, -0.12, -0.2, 0.02, 0.05, -0.12, 0.3, 0.02, 0.55, -0.12, 0.7, 0}, d, 2);
  // In the "on" state the cap moves right by 0.15 and up by 0.3 and turns by 30 degrees, about a
  // point near its right edge.
  Pen& top = a.part(0.6, -0.05, Pose{0.15, -0.3, 1, 1, 30});
  top.halfOval(0, 0.0, 0.7, 0.95, true, c, d);
  a.move = Move::Still;
}

// Two similar outlines, the smaller one in pink for the inside. Swinging suits it, as an ear
// sticks out of something else.
void ear(Art& a) {
  Argb c = a.color, d = dk(c);
  a.body()
      .poly({-0.5, 0.9, -0.6, 0, 0, -1, 0.6, 0, 0.5, 0.9}, c, d)
      .poly({-0.25, 0.7, -0.3, 0.1, 0, -0.55, 0.3, 0.1, 0.25, 0.7}, 0xFFF7B7C4);
  a.move = Move::Swing;
}

// The dark hole stays in the body, and the hand is a part that comes up from it.
void hand(Art& a) {
  Pen& b = a.body();
  b.oval(0, 0.55, 0.9, 0.35, kInside, 0xFF6E4A2E);
  // The box is 2 units high, so a shift of -0.45 raises the hand by 22.5 percent of the prop's
  // height.
  Pen& h = a.part(0, 0.55, Pose{0, -0.45});
  h.rect(-0.2, 0.05, 0.2, 0.55, kSkin, dk(kSkin), 0.3);
  // Four fingers, each 0.08 wide, start 0.1 apart, which leaves gaps of 0.02.
  for (int i = 0; i < 4; ++i)
    h.rect(-0.2 + i * 0.1, -0.25, -0.12 + i * 0.1, 0.1, kSkin, dk(kSkin), 0.2);
  a.move = Move::Still;
}

// White, iris, pupil and glint are stacked. The discs take their radius from the smaller side, so
// the iris stays round even where the white is stretched.
void eye(Art& a) {
  Argb c = tint(a, 0xFF4F8FE8);
  a.body()
      .oval(0, 0, 0.9, 0.7, kWhite, kInk)
      .circle(0, 0, 0.45, c)
      .circle(0, 0, 0.22, kDark)
      .circle(-0.12, -0.12, 0.08, kWhite);
  a.move = Move::Shake;
}

// ---- lights ----------------------------------------------------------------------------------

void rays(Pen& p, double x, double y, double r) {
  // Eight short strokes, 45 degrees apart, from r to 1.45 r. With r = 0.68, as bulb() asks, they
  // end at about 0.99 from the centre. Angles are in box units, so an oblong box stretches the
  // ring.
  for (int i = 0; i < 8; ++i) {
    double dx = std::cos(i * M_PI / 4), dy = std::sin(i * M_PI / 4);
    p.lines({x + dx * r, y + dy * r, x + dx * r * 1.45, y + dy * r * 1.45}, 0xFFF2C14E, 3);
  }
}

// The body shows the lamp switched off, and the lit part paints the halo, the bulb and a bright
// shade over it.
void lamp(Art& a) {
  Argb c = tint(a, 0xFFE8A87C), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.5, 0.82, 0.5, 1, kWoodDark).rect(-0.06, 0, 0.06, 0.85, kWood);
  b.circle(0, 0.05, 0.2, 0xFFEDE6C8, kInk);
  b.poly({-0.35, -0.85, 0.35, -0.85, 0.7, 0.05, -0.7, 0.05}, c, d);
  Pen& on = a.lit();
  on.oval(0, 0.3, 0.85, 0.55, kGlowSoft).circle(0, 0.1, 0.22, kLight, 0xFFF2C14E);
  // The same corners as the shade in the body, so that the bright shade covers the dull one
  // exactly. It is added after the halo, or the halo would tint it.
  on.poly({-0.35, -0.85, 0.35, -0.85, 0.7, 0.05, -0.7, 0.05}, lighter(c, 0.6), d);
  a.move = Move::Still;
}

// The unlit glass and its wire belong to the body. The lit disc has the same centre and radius and
// hides both when the bulb is on.
void bulb(Art& a) {
  Pen& b = a.body();
  b.lines({0, -1, 0, -0.75}, kInk, 2).rect(-0.22, -0.75, 0.22, -0.4, kMetal, kSteel, 0.05);
  b.circle(0, 0.15, 0.62, 0xFFEDEFF2, 0xFF9AA5B1)
      .lines({-0.12, -0.35, -0.12, 0.1, 0.12, 0.1, 0.12, -0.35}, 0xFF8C8798, 2);
  Pen& on = a.lit();
  on.circle(0, 0.15, 0.9, kGlowSoft).circle(0, 0.15, 0.62, kLight, 0xFFF2C14E);
  // The rays start at 0.68, just outside the glass with its radius of 0.62.
  rays(on, 0, 0.15, 0.68);
  a.move = Move::Still;
}

void lantern(Art& a) {
  Argb c = tint(a, 0xFFE0533D), d = dk(c);
  Pen& b = a.body();
  b.lines({0, -1, 0, -0.75}, kInk, 2).rect(-0.3, -0.8, 0.3, -0.62, kDark, kNone, 0.05);
  b.oval(0, 0.05, 0.7, 0.7, c, d);
  // The ribs are bent outwards: their control points are at 1.6 x and their ends at 0.6 x, so the
  // middle of a rib is at 1.1 x. The one with x = 0 is straight.
  for (double x : {-0.35, 0.0, 0.35}) b.curve(x * 0.6, -0.6, x * 1.6, 0.05, x * 0.6, 0.7, d, 2);
  b.rect(-0.3, 0.7, 0.3, 0.88, kDark, kNone, 0.05).lines({0, 0.88, 0, 1}, kGold, 3);
  Pen& on = a.lit();
  // The inner light has alpha 0xCC, so the colour and the ribs of the paper still show a little.
  on.circle(0, 0.05, 0.95, kGlowSoft).oval(0, 0.05, 0.5, 0.55, 0xCCFFE66D);
  a.move = Move::Swing;
}

// A string of six bulbs, each of which lights up on its own step.
void lights(Art& a) {
  Pen& b = a.body();
  b.curve(-1, -0.5, 0, 0.4, 1, -0.5, kInk, 2);
  static const double xs[] = {-0.8, -0.5, -0.17, 0.17, 0.5, 0.8};
  for (int i = 0; i < 6; ++i) {
    // The first terms give the height of the wire at x, the same parabola as the curve above, and
    // 0.1 lowers the socket's end below it. For x = 0.5 the wire is at -0.1625 and y is -0.0625.
    double x = xs[i], y = -0.5 + 0.9 * (1 - x * x) * 0.5 + 0.1;
    b.rect(x - 0.05, y - 0.12, x + 0.05, y, kSteel)
        .oval(x, y + 0.2, 0.09, 0.22, 0xFFDADDE3, kSteel);
    // Steps 1 to 6 make bulb k come on from the k-th rest and stay on, so the string fills up.
    // Step 0 would switch them all together. Earlier part references stay usable because Art keeps
    // its parts in a std::deque.
    Pen& on = a.lit(i + 1);
    on.circle(x, y + 0.2, 0.3, kGlowSoft)
        .oval(x, y + 0.2, 0.09, 0.22, i % 2 ? 0xFFFF8A80 : kLight, 0xFFF2A541);
  }
  a.move = Move::Still;
}

// Stand, wax and wick are always visible; flame and halo are the lit part, with the flame's foot
// just over the end of the wick.
void candle(Art& a) {
  Pen& b = a.body();
  b.oval(0, 0.85, 0.7, 0.15, kGold, dk(kGold))
      .rect(-0.25, -0.3, 0.25, 0.85, 0xFFFFF8E1, 0xFFD7CCA1, 0.1);
  b.lines({0, -0.3, 0, -0.45}, kDark, 2);
  Pen& on = a.lit();
  on.oval(0, -0.6, 0.7, 0.45, kGlowSoft)
      .poly({0, -1, 0.16, -0.6, 0, -0.42, -0.16, -0.6}, 0xFFFFA726, 0xFFF57C00);
  on.oval(0, -0.55, 0.06, 0.1, kLight);
  a.move = Move::Still;
}

// The lamp room sits between the tower and the roof, from -0.75 to -0.45.
void lighthouse(Art& a) {
  Pen& b = a.body();
  b.poly({-0.4, 1, -0.25, -0.45, 0.25, -0.45, 0.4, 1}, kWhite, kInk);
  for (double y : {-0.1, 0.5}) b.poly({-0.32, y + 0.3, -0.28, y, 0.28, y, 0.32, y + 0.3}, kRed);
  b.rect(-0.28, -0.75, 0.28, -0.45, kGlass, kInk, 0.05)
      .poly({-0.35, -0.75, 0, -1, 0.35, -0.75}, kRed, kInk);
  Pen& on = a.lit();
  // Two half-transparent beams start from one point in the lamp room. The bright window is painted
  // after them and covers the place where they meet.
  on.poly({0, -0.6, -1, -0.95, -1, -0.3}, 0x88FFF3A0)
      .poly({0, -0.6, 1, -0.95, 1, -0.3}, 0x88FFF3A0);
  on.rect(-0.28, -0.75, 0.28, -0.45, kLight, kInk, 0.05);
  a.move = Move::Still;
}

// A light without a state of its own: it is all body, so it is visible at any time. Use lamp() or
// bulb() for one that switches.
void glow(Art& a) {
  a.body().oval(0, 0, 1, 1, a.color).oval(0, 0, 0.6, 0.6, lighter(a.color, 0.5));
  a.move = Move::Still;
}

// ---- water -----------------------------------------------------------------------------------

void water(Pen& p, double x, double top, double bottom, double half) {
  // Draws a running stream: the water, a highlight and a splash three times as wide at the bottom.
  // To turn it off with kDry, the caller's part must have its pivot at (x, top), so that the
  // stream shrinks into the spout.
  p.rect(x - half, top, x + half, bottom, 0xDD5DADE2, kNone, 0.05);
  p.lines({x - half * 0.3, top, x - half * 0.3, bottom}, 0xFFBFE6FA, 2);
  p.oval(x, bottom, half * 3, 0.08, 0xCC5DADE2);
}

// The pipe, the spout and the neck belong to the body; the handle turns while the prop plays, and
// the water depends on the state.
void tap(Art& a) {
  Argb c = tint(a, kMetal);
  Pen& b = a.body();
  b.rect(-1, -0.55, -0.6, -0.15, dk(c), kInk, 0.05);
  b.rect(-0.65, -0.5, 0.35, -0.2, c, kInk, 0.1).rect(0.15, -0.5, 0.45, 0.05, c, kInk, 0.1);
  b.rect(-0.25, -0.7, -0.05, -0.5, c, kInk, 0.05);
  // The pivot is the centre of the handle's knob and lies on the neck, so the bar turns about its
  // own middle.
  Pen& handle = a.spinner(-0.15, -0.75, 1);
  handle.rect(-0.5, -0.8, 0.2, -0.7, kRed, dk(kRed), 0.3).circle(-0.15, -0.75, 0.08, dk(kRed));
  // Here the special pose is the resting one: kDry when off, and the plain Pose{} when on, which
  // shows the stream as drawn.
  Pen& stream = a.part(0.3, 0.05, kDry, Pose{});
  water(stream, 0.3, 0.05, 0.9, 0.08);
  a.move = Move::Still;
  a.effect = Effect::Drops;
  // The drops start halfway down the stream, below the spout.
  a.effectX = 0.3, a.effectY = 0.5;
}

// The water leaves through the short pipe on the right, whose collar is at the pivot of the
// stream.
void pipes(Art& a) {
  Argb c = tint(a, 0xFF7FA7C8);
  Pen& b = a.body();
  b.rect(-0.9, -0.9, -0.6, 0.9, c, dk(c), 0.1).rect(-0.9, -0.9, 0.6, -0.6, c, dk(c), 0.1);
  b.rect(0.35, -0.9, 0.65, -0.2, c, dk(c), 0.1).rect(0.25, -0.3, 0.75, -0.15, dk(c), kInk, 0.05);
  b.rect(-0.9, 0.45, 0.1, 0.75, c, dk(c), 0.1);
  Pen& wheel = a.spinner(-0.15, -0.75, 1);
  // Rim and both spokes are drawn round the pivot (-0.15, -0.75); moving the wheel means changing
  // the pivot as well.
  wheel.circle(-0.15, -0.75, 0.22, kRed, dk(kRed)).lines({-0.37, -0.75, 0.07, -0.75}, dk(kRed), 3);
  wheel.lines({-0.15, -0.97, -0.15, -0.53}, dk(kRed), 3);
  Pen& stream = a.part(0.5, -0.15, kDry, Pose{});
  water(stream, 0.5, -0.15, 0.9, 0.12);
  a.move = Move::Still;
  a.effect = Effect::Drops;
  a.effectX = 0.5, a.effectY = 0.2;
}

// Thin separate jets take the place of the single stream that water() would draw.
void shower(Art& a) {
  Argb c = tint(a, kMetal);
  Pen& b = a.body();
  b.rect(-0.75, -0.8, -0.6, 1, c, kInk, 0.05).rect(-0.75, -0.85, 0.2, -0.7, c, kInk, 0.05);
  b.poly({0.0, -0.75, 0.6, -0.75, 0.7, -0.45, -0.1, -0.45}, c, kInk);
  // Starts as kDry, squeezed up to the head, and opens to full length when on. The jets lean left
  // by 0.1 on their way down.
  Pen& on = a.part(0.3, -0.45, kDry, Pose{});
  for (double x : {-0.05, 0.15, 0.35, 0.55}) on.lines({x, -0.4, x - 0.1, 0.9}, 0xDD5DADE2, 3);
  a.move = Move::Still;
  a.effect = Effect::Drops;
  a.effectX = 0.3, a.effectY = 0.2;
}

// ---- windows and doors -----------------------------------------------------------------------

void window(Art& a) {
  // The view behind the glass belongs to the body and the blind is a part over it, so "on" means
  // that the blind is up.
  Argb c = tint(a, 0xFFE8A87C), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.9, -0.9, 0.9, 0.8, c, d, 0.08).rect(-0.72, -0.72, 0.72, 0.62, 0xFFFFE8A3, d, 0.04);
  b.circle(0.3, -0.2, 0.2, 0xFFFFF6C4)
      .lines({0, -0.72, 0, 0.62}, d, 4)
      .lines({-0.72, -0.05, 0.72, -0.05}, d, 4);
  b.rect(-1, 0.78, 1, 0.95, lt(c), d, 0.05);
  // Hinged at the top edge of the pane and squeezed to 0.12: of its height of 1.34 about 0.16 is
  // left, like a rolled-up blind.
  Pen& blind = a.part(0, -0.72, Pose{0, 0, 1, 0.12});
  blind.rect(-0.72, -0.72, 0.72, 0.62, 0xFF8FA3B8, 0xFF5C6B7A, 0.02);
  // Slats 0.22 apart, from -0.55 to 0.55. They share the blind's pen and are squeezed with it.
  for (double y = -0.55; y < 0.6; y += 0.22) blind.lines({-0.72, y, 0.72, y}, 0xFF5C6B7A, 2);
  a.move = Move::Still;
}

void door(Art& a) {
  // What hides behind the door, two eyes in the dark, is painted in the body and covered by the
  // leaf.
  Argb c = tint(a, 0xFFB5651D), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.85, -0.95, 0.85, 1, d, kInk, 0.3).rect(-0.7, -0.8, 0.7, 1, kInside, kNone, 0.25);
  b.circle(-0.15, -0.1, 0.1, kWhite)
      .circle(0.15, -0.1, 0.1, kWhite)
      .circle(-0.13, -0.08, 0.05, kDark)
      .circle(0.17, -0.08, 0.05, kDark);
  // Hinged at its left edge. Open, the leaf keeps 0.12 of its width, about 0.17 of 1.4, and looks
  // as if seen from the side.
  Pen& leaf = a.part(-0.7, 0, Pose{0, 0, 0.12, 1});
  leaf.rect(-0.7, -0.8, 0.7, 1, c, d, 0.25);
  leaf.rect(-0.5, -0.6, 0.5, -0.1, lt(c), d, 0.1)
      .rect(-0.5, 0.1, 0.5, 0.8, lt(c), d, 0.1)
      .circle(0.5, 0.05, 0.07, kGold, kInk);
  a.move = Move::Still;
}

// The frame, the glass and the bolts stay; a cover hangs over the glass until the prop is on.
void porthole(Art& a) {
  Argb c = tint(a, kMetal);
  Pen& b = a.body();
  b.circle(0, 0, 0.95, c, kInk)
      .circle(0, 0, 0.7, kGlass, dk(c))
      .lines({-0.35, -0.35, -0.1, -0.55}, kWhite, 3);
  // Eight bolts at 0.83 from the centre, between the glass at 0.7 and the rim at 0.95.
  for (int i = 0; i < 8; ++i)
    b.circle(0.83 * std::cos(i * M_PI / 4), 0.83 * std::sin(i * M_PI / 4), 0.05, dk(c));
  // Folds up towards its pivot at the top, keeping a tenth of its height.
  Pen& cover = a.part(0, -0.7, Pose{0, 0, 1, 0.1});
  cover.circle(0, 0, 0.7, 0xFF5C6370, kInk).lines({-0.5, 0, 0.5, 0}, kInk, 3);
  a.move = Move::Still;
}

// Two small lights in the dark shaft can be seen once the lid has moved.
void manhole(Art& a) {
  Pen& b = a.body();
  b.oval(0, 0.2, 0.95, 0.55, 0xFF2B2B2B, 0xFF555555)
      .circle(-0.2, 0.1, 0.07, kLight)
      .circle(0.2, 0.1, 0.07, kLight);
  // The lid slides right by 0.75 without turning or shrinking, so part of the hole stays covered.
  Pen& lid = a.part(0, 0.2, Pose{0.75, 0});
  lid.oval(0, 0.2, 0.95, 0.55, 0xFF7D7D7D, 0xFF4A4A4A);
  for (double x : {-0.5, -0.15, 0.2, 0.55}) lid.lines({x, -0.15, x, 0.55}, 0xFF4A4A4A, 2);
  a.move = Move::Still;
}

// The trunk with its hole does not change; the eyes are a lit part, so they fade in within the
// dark opening.
void hollow(Art& a) {
  Pen& b = a.body();
  b.rect(-0.7, -1, 0.7, 1, kWood, kWoodDark, 0.2).oval(0, -0.05, 0.45, 0.55, kInside, kWoodDark);
  b.lines({-0.5, -0.8, -0.45, 0.8}, kWoodDark, 2).lines({0.5, -0.7, 0.55, 0.9}, kWoodDark, 2);
  Pen& eyes = a.lit();
  eyes.circle(-0.17, -0.05, 0.16, kLight)
      .circle(0.17, -0.05, 0.16, kLight)
      .circle(-0.15, -0.03, 0.07, kDark)
      .circle(0.19, -0.03, 0.07, kDark);
  a.move = Move::Still;
}

// ---- chests, keys and boxes ------------------------------------------------------------------

void chest(Art& a) {
  // The open chest is the body: dark inside, with coins at the rim. The closed lid lies over the
  // coins.
  Argb c = tint(a, 0xFFB5651D), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.9, -0.2, 0.9, 0.9, c, d, 0.08).rect(-0.9, -0.2, 0.9, 0.0, kInside);
  for (double x : {-0.6, -0.2, 0.3}) b.circle(x, -0.25, 0.15, kGold, dk(kGold));
  b.rect(-0.65, -0.2, -0.5, 0.9, kGold)
      .rect(0.5, -0.2, 0.65, 0.9, kGold)
      .rect(-0.12, 0.05, 0.12, 0.3, kGold, kInk, 0.05);
  // Hinged at the rim, at -0.2. Opened, the lid is squeezed to 0.35 and raised by 0.12, so the top
  // of its arch moves from -0.7 to about -0.5.
  Pen& lid = a.part(0, -0.2, Pose{0, -0.12, 1, 0.35});
  lid.curve(-0.92, -0.2, 0, -1.2, 0.92, -0.2, d, 0, lt(c))
      .rect(-0.65, -0.75, -0.5, -0.2, kGold)
      .rect(0.5, -0.75, 0.65, -0.2, kGold);
  a.move = Move::Still;
  a.effect = Effect::Twinkle;
  a.effectY = -0.5;
}

// A fill of kNone draws just an outline, so the ring's eye is a line on the gold and not a hole
// through it.
void key(Art& a) {
  Argb c = tint(a, kGold), d = dk(c);
  a.body()
      .circle(-0.5, 0, 0.42, c, d)
      .circle(-0.5, 0, 0.18, kNone, d)
      .rect(-0.15, -0.1, 0.95, 0.1, c, d, 0.05)
      .rect(0.55, 0.05, 0.68, 0.35, c, d, 0.02)
      .rect(0.78, 0.05, 0.92, 0.28, c, d, 0.02);
  a.move = Move::Swing;
  a.effect = Effect::Twinkle;
}

// The cat is painted first and the front of the box over it, so only what is above -0.2 can be
// seen when the flaps are open.
void catbox(Art& a) {
  Argb c = tint(a, 0xFFD9A066), d = dk(c);
  Pen& b = a.body();
  b.poly({-0.4, -0.55, -0.35, -0.95, -0.1, -0.65}, 0xFFF0A04B, kInk)
      .poly({0.4, -0.55, 0.35, -0.95, 0.1, -0.65}, 0xFFF0A04B, kInk);
  b.circle(0, -0.4, 0.42, 0xFFF0A04B, kInk).face(0, -0.45, 0.6);
  b.rect(-0.85, -0.2, 0.85, 0.95, c, d, 0.04).lines({-0.3, 0.2, 0.3, 0.2}, d, 3);
  // The flaps move up by 0.55 and shrink to 0.3 of their height, clearing the cat's face.
  Pen& flaps = a.part(0, -0.2, Pose{0, -0.55, 1, 0.3});
  flaps.rect(-0.88, -0.75, 0.88, -0.2, lt(c), d, 0.04).lines({0, -0.75, 0, -0.2}, d, 2);
  a.move = Move::Still;
}

// The glass has alpha 0x99 and lies behind its contents; the white streak painted after them makes
// the contents look enclosed.
void jar(Art& a) {
  Argb c = tint(a, 0xFFA5D6A7);
  Pen& b = a.body();
  b.rect(-0.7, -0.6, 0.7, 0.95, 0x99CFEFFF, 0xFF7FA7C8, 0.3);
  b.oval(0, 0.45, 0.45, 0.35, c, dk(c)).face(0, 0.4, 0.5);
  b.lines({-0.5, -0.4, -0.5, 0.6}, 0xCCFFFFFF, 3);
  // Opened, the lid goes up and to the right with a tilt of 20 degrees, as if taken off by hand.
  Pen& lid = a.part(0, -0.6, Pose{0.2, -0.35, 1, 1, 20});
  lid.rect(-0.6, -0.82, 0.6, -0.58, kRed, dk(kRed), 0.1);
  a.move = Move::Still;
  a.effect = Effect::Twinkle;
  a.effectY = -0.5;
}

void cage(Art& a) {
  Pen& b = a.body();
  b.circle(0, 0.15, 0.28, 0xFFF4E285, kInk)
      .poly({0.25, 0.1, 0.42, 0.16, 0.25, 0.22}, 0xFFF2A541)
      .circle(0.08, 0.08, 0.05, kDark);
  b.curve(-0.8, -0.2, 0, -1.3, 0.8, -0.2, kGold, 3)
      .lines({-0.8, -0.2, -0.8, 0.9}, kGold, 3)
      .lines({0.8, -0.2, 0.8, 0.9}, kGold, 3);
  // The bars leave a gap between -0.2 and 0.5, where the gate belongs. Moving a bar means checking
  // the gate's edges at -0.05 and 0.35.
  for (double x : {-0.5, -0.2, 0.5}) b.lines({x, -0.55, x, 0.9}, kGold, 2);
  b.rect(-0.95, 0.85, 0.95, 1, kWood, kWoodDark, 0.05).circle(0, -0.85, 0.08, kGold);
  // Swings on its left edge: at a tenth of its width, 0.04 of 0.4 is left and the way out is open.
  Pen& gate = a.part(-0.05, 0, Pose{0, 0, 0.1, 1});
  for (double x : {0.05, 0.25}) gate.lines({x, -0.5, x, 0.85}, kGold, 3);
  gate.lines({-0.05, -0.2, 0.35, -0.2}, kGold, 3).lines({-0.05, 0.5, 0.35, 0.5}, kGold, 3);
  a.move = Move::Still;
}

// The dark opening is in the body, from -0.05 to 0.45, and the drawer's front has nearly the same
// size, so that it hides the opening when closed.
void drawer(Art& a) {
  Argb c = tint(a, 0xFFC9A77C), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.85, -0.9, 0.85, 0.8, c, d, 0.06).rect(-0.7, -0.05, 0.7, 0.45, kInside, kNone, 0.04);
  b.rect(-0.8, 0.8, -0.65, 1, d)
      .rect(0.65, 0.8, 0.8, 1, d)
      .rect(-0.7, -0.75, 0.7, -0.25, lt(c), d, 0.05)
      .circle(0, -0.5, 0.06, kGold);
  // The head is added before the front, so that in the order of parts the front comes after it.
  Pen& head = a.lit();
  head.circle(0, -0.05, 0.28, 0xFFB07A4F, kInk).face(0, -0.08, 0.4);
  // Pulled out, the front drops by 0.35 and grows 10 percent wider, as if it came towards the
  // reader.
  Pen& front = a.part(0, 0.2, Pose{0, 0.35, 1.1, 1});
  front.rect(-0.72, -0.05, 0.72, 0.45, lt(c), d, 0.05).circle(0, 0.2, 0.06, kGold);
  a.move = Move::Still;
}

void barrel(Art& a) {
  Pen& b = a.body();
  b.rect(-0.65, -0.55, 0.65, 0.95, kWood, kWoodDark, 0.3)
      .lines({-0.68, -0.25, 0.68, -0.25}, kSteel, 4)
      .lines({-0.68, 0.6, 0.68, 0.6}, kSteel, 4);
  // The lid is a plank that tilts by 18 degrees about its left end.
  Pen& plank = a.part(-0.9, -0.6, Pose{0, 0, 1, 1, -18});
  plank.rect(-0.95, -0.75, 0.95, -0.55, 0xFFC68B59, kWoodDark, 0.05);
  a.move = Move::Still;
}

// ---- space -----------------------------------------------------------------------------------

void rocket(Art& a) {
  // Fins first, then the hull over their roots. The flame is a lit part below the nozzle.
  Argb c = tint(a, 0xFFF4F4F4);
  Pen& b = a.body();
  b.poly({-0.35, 0.2, -0.75, 0.8, -0.3, 0.7}, kRed, dk(kRed))
      .poly({0.35, 0.2, 0.75, 0.8, 0.3, 0.7}, kRed, dk(kRed));
  // The far control point at -1.9 puts the top of the hull at about -0.58; the red nose cone
  // continues from there up to -0.95.
  b.curve(-0.35, 0.75, 0, -1.9, 0.35, 0.75, kInk, 0, c)
      .rect(-0.35, 0.6, 0.35, 0.8, kSteel, kInk, 0.05);
  b.circle(0, -0.15, 0.18, kGlass, kSteel).poly({-0.2, -0.55, 0, -0.95, 0.2, -0.55}, kRed);
  Pen& flame = a.lit();
  flame.poly({-0.25, 0.8, 0, 1.0, 0.25, 0.8, 0.12, 0.95, 0, 0.9}, 0xFFFFA726)
      .poly({-0.3, 0.8, 0, 1.1, 0.3, 0.8}, 0xCCFFE66D);
  a.move = Move::Still;
  a.effect = Effect::Steam;
  // The steam comes out at the bottom, next to the flame, and not at the default place above the
  // prop.
  a.effectY = 0.9;
}

// The dome is half transparent and lies behind its passenger. The saucer is painted after both and
// hides their lower halves.
void ufo(Art& a) {
  Argb c = tint(a, 0xFF9AD1C8);
  Pen& b = a.body();
  b.oval(0, -0.25, 0.4, 0.4, 0xAACFEFFF, kSteel)
      .circle(0, -0.25, 0.18, 0xFF8BC34A)
      .face(0, -0.28, 0.25);
  b.oval(0, 0.15, 0.95, 0.32, c, dk(c));
  for (double x : {-0.6, -0.2, 0.2, 0.6}) b.circle(x, 0.2, 0.07, kLight, 0xFFF2A541);
  a.move = Move::Float;
  a.effect = Effect::Twinkle;
  a.effectY = 0.6;
}

// Everything is on the body, so the ring turns together with the globe. The ring has no fill and
// leaves the globe visible.
void planet(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  b.circle(0, 0, 0.75, c, dk(c))
      .circle(-0.3, -0.25, 0.15, lt(c))
      .circle(0.25, 0.3, 0.1, dk(c))
      .circle(0.3, -0.3, 0.07, dk(c));
  b.oval(0, 0.05, 1, 0.2, kNone, lighter(c, 0.3));
  a.move = Move::Turn;
  a.effect = Effect::Twinkle;
}

// The face is put together from single shapes, because the open mouth is not one that face()
// offers.
void moon(Art& a) {
  Argb c = tint(a, 0xFFF4E285), d = dk(c);
  Pen& b = a.body();
  b.circle(0, 0, 0.9, c, d).circle(-0.35, -0.35, 0.14, d).circle(0.4, 0.35, 0.1, d);
  b.circle(-0.3, -0.05, 0.09, kDark)
      .circle(0.3, -0.05, 0.09, kDark)
      .oval(0, 0.35, 0.25, 0.14, 0xFF8A3B3B);
  a.move = Move::Shake;
  a.effect = Effect::Speech;
  a.effectX = 0.6, a.effectY = -0.6;
}

// Tail first, in two half-transparent layers, then the head over its wide end. The twinkling
// starts in the tail, at -0.6.
void comet(Art& a) {
  Argb c = tint(a, 0xFFFFE66D);
  Pen& b = a.body();
  b.poly({0.3, -0.35, -1, -0.8, -0.6, -0.1, -1, 0.2, 0.3, 0.35}, 0x88FFF3A0);
  b.poly({0.3, -0.2, -0.6, -0.3, 0.3, 0.2}, 0xCCFFA726);
  b.star(0.5, 0, 0.5, 5, c, dk(c)).face(0.5, 0, 0.35);
  a.move = Move::Float;
  a.effect = Effect::Twinkle;
  a.effectX = -0.6;
}

// Flies to the right like the comet, but with a rough grey stone as its head and sparks in the
// tail.
void meteor(Art& a) {
  Pen& b = a.body();
  b.poly({0.1, -0.4, -1, -0.7, -0.5, 0, -1, 0.4, 0.1, 0.45}, 0xAAFFA726);
  b.circle(0.35, 0, 0.6, 0xFF8D8D8D, 0xFF5A5A5A)
      .circle(0.2, -0.2, 0.13, 0xFF6E6E6E)
      .circle(0.55, 0.2, 0.1, 0xFF6E6E6E);
  a.move = Move::Float;
  a.effect = Effect::Sparks;
  a.effectX = -0.4;
}

// The two side crystals are lighter and come first; the tall one in the middle overlaps them and
// so looks nearer.
void crystal(Art& a) {
  Argb c = tint(a, 0xFFB39CD0);
  Pen& b = a.body();
  b.poly({-0.75, 0.9, -0.85, -0.1, -0.55, -0.5, -0.3, -0.1, -0.35, 0.9}, lighter(c, 0.3), dk(c));
  b.poly({0.35, 0.9, 0.3, -0.2, 0.6, -0.55, 0.85, -0.2, 0.8, 0.9}, lighter(c, 0.3), dk(c));
  b.poly({-0.35, 0.9, -0.35, -0.5, 0, -1, 0.35, -0.5, 0.35, 0.9}, c, dk(c))
      .lines({-0.15, -0.4, -0.15, 0.6}, 0xCCFFFFFF, 3);
  a.move = Move::Grow;
  a.effect = Effect::Twinkle;
}

// ---- instruments -----------------------------------------------------------------------------

void piano(Art& a) {
  Argb c = tint(a, 0xFF4A2F27);
  Pen& b = a.body();
  b.rect(-0.95, -0.9, 0.95, 0.6, c, kDark, 0.06)
      .rect(-0.85, 0.6, -0.7, 1, c)
      .rect(0.7, 0.6, 0.85, 1, c);
  b.rect(-0.95, 0.05, 0.95, 0.45, kWhite, kInk, 0.02);
  // Nine lines divide the keyboard, 1.9 wide, into ten white keys of 0.19 each.
  for (int i = 1; i < 10; ++i)
    b.lines({-0.95 + i * 0.19, 0.05, -0.95 + i * 0.19, 0.45}, 0xFFBDBDBD, 1.5);
  for (int i = 0; i < 9; ++i) {
    // No black key follows the third and the seventh white key of an octave, as on a real piano
    // that starts at C.
    if (i % 7 == 2 || i % 7 == 6) continue;
    double x = -0.85 + i * 0.19;
    b.rect(x + 0.02, 0.05, x + 0.13, 0.28, kDark, kNone, 0.02);
  }
  b.rect(-0.5, -0.75, 0.5, -0.4, 0xFFF7F1E3, kDark, 0.05).lines({-0.4, -0.6, 0.4, -0.6}, kInk, 1.5);
  // Keys going down while it plays.
  Pen& keys = a.lit();
  // Four keys in a greyer shade, each centred on or near a white key's middle or edge; as a lit
  // part they show in the "on" state.
  for (double x : {-0.76, -0.38, 0.19, 0.57})
    keys.rect(x - 0.08, 0.05, x + 0.08, 0.45, 0xFFB0BEC5, kInk, 0.02);
  a.move = Move::Still;
  a.effect = Effect::Notes;
  a.effectY = -0.8;
}

void pianoKey(Art& a) {
  Argb c = tint(a, 0xFFFFF8E8);
  // The key's well, which the pressed key leaves open at its near end.
  a.body().rect(-0.9, -0.95, 0.9, 0.95, kInside, kInk, 0.15);
  // The key, hinged at its far end: pressed, it goes down (shorter and in shadow, or with a sheen
  // on a dark key) for as long as the press plays.
  const double light = 0.3 * ((c >> 16) & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * (c & 0xFF);
  // Picks a shade that shows on the key: black at 40 percent on light keys, white at 33 percent on
  // dark ones. The cream key has a brightness of about 248 and gets the black one.
  const Argb shade = light > 128 ? 0x66000000 : 0x55FFFFFF;
  // Of the key's length of 1.9, 1.63 is left, so its near end moves from 0.95 to about 0.68 and
  // the well appears below it.
  const Pose down{0, 0, 1, 0.86};
  a.part(0, -0.95, down).rect(-0.9, -0.95, 0.9, 0.95, c, kInk, 0.15);
  // The shade has the key's pivot and outline and takes the same pose, so it shrinks with the key.
  // Its resting pose has alpha 0, and `down` has the default alpha of 1, so it fades in with the
  // press.
  a.part(0, -0.95, Pose{0, 0, 1, 1, 0, 0}, down).rect(-0.9, -0.95, 0.9, 0.95, shade, kNone, 0.15);
  a.move = Move::Still;
  a.effect = Effect::Notes;
  a.effectY = -1.2;
}

// Strings and bridge come last, across the sound hole and both halves of the body.
void guitar(Art& a) {
  Argb c = tint(a, 0xFFE8A05B), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.08, -0.95, 0.08, 0.1, kWoodDark).rect(-0.14, -1, 0.14, -0.82, kWoodDark, kNone, 0.05);
  b.circle(0, 0.1, 0.45, c, d).circle(0, 0.55, 0.55, c, d).circle(0, 0.25, 0.15, kInside);
  for (double x : {-0.05, 0.0, 0.05}) b.lines({x, -0.9, x, 0.8}, 0xFFEEEEEE, 1);
  b.rect(-0.2, 0.75, 0.2, 0.82, kWoodDark);
  a.move = Move::Swing;
  a.effect = Effect::Notes;
  a.effectX = 0.5, a.effectY = -0.4;
}

// The box, the arm and the horn are fixed; just the record turns.
void gramophone(Art& a) {
  Argb c = tint(a, 0xFFE0A64B);
  Pen& b = a.body();
  b.rect(-0.9, 0.45, 0.6, 0.95, kWood, kWoodDark, 0.08)
      .rect(0.1, -0.2, 0.2, 0.5, kGold, kInk, 0.02);
  b.poly({0.15, -0.15, 0.55, -1, 1, -0.55}, c, dk(c)).oval(0.78, -0.78, 0.25, 0.3, dk(c));
  // The pivot has to equal the centre of the record. The short grey mark lies off the centre, and
  // it is what makes the turning visible.
  Pen& record = a.spinner(-0.4, 0.3, 1);
  record.oval(-0.4, 0.3, 0.55, 0.2, kDark)
      .oval(-0.4, 0.3, 0.18, 0.07, kRed)
      .lines({-0.75, 0.3, -0.55, 0.25}, 0xFF555555, 2);
  a.move = Move::Still;
  a.effect = Effect::Notes;
  a.effectX = 0.7, a.effectY = -0.8;
}

// Both speakers and the dial are fixed; playing is shown by the shaking of the whole radio and by
// the notes.
void radio(Art& a) {
  Argb c = tint(a, 0xFFE8A87C), d = dk(c);
  Pen& b = a.body();
  b.lines({0.4, -0.5, 0.8, -1}, kSteel, 3).rect(-0.9, -0.5, 0.9, 0.9, c, d, 0.15);
  b.circle(-0.4, 0.2, 0.45, kDark, kInk)
      .circle(-0.4, 0.2, 0.25, 0xFF555555)
      .circle(0.45, 0.2, 0.45, kDark, kInk)
      .circle(0.45, 0.2, 0.25, 0xFF555555);
  b.rect(-0.6, -0.38, 0.6, -0.18, 0xFFFFF3C4, d, 0.05).lines({-0.1, -0.38, -0.1, -0.18}, kRed, 2);
  a.move = Move::Shake;
  a.effect = Effect::Notes;
  a.effectX = 0.5, a.effectY = -0.8;
}

void trumpet(Art& a) {
  Argb c = tint(a, kGold), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.9, -0.1, 0.4, 0.1, c, d, 0.05)
      .poly({0.35, -0.05, 0.95, -0.5, 0.95, 0.5, 0.35, 0.05}, c, d);
  // An outline without fill, for the bent tube; the valves are painted over it.
  b.rect(-0.6, -0.5, -0.05, -0.1, kNone, d, 0.2);
  for (double x : {-0.5, -0.3, -0.1}) b.rect(x - 0.04, -0.35, x + 0.04, -0.1, d, kNone, 0.02);
  a.move = Move::Swing;
  a.effect = Effect::Notes;
  a.effectX = 0.9, a.effectY = -0.5;
}

void bell(Art& a) {
  Argb c = tint(a, kGold), d = dk(c);
  // Two filled curves form the flanks. Each is filled up to the straight line between its ends,
  // which leaves the middle of the bell open.
  Pen& b = a.body();
  b.rect(-0.1, -1, 0.1, -0.75, d).curve(-0.8, 0.6, -0.7, -1.2, 0, -0.8, d, 0, c);
  b.curve(0, -0.8, 0.7, -1.2, 0.8, 0.6, d, 0, c).rect(-0.8, 0.45, 0.8, 0.65, c, d, 0.2);
  // This shape in the same colour and without an outline closes the middle. The clapper follows
  // below it.
  b.poly({-0.45, 0.45, -0.4, -0.4, 0.4, -0.4, 0.45, 0.45}, c)
      .circle(0, 0.8, 0.15, d)
      .lines({-0.3, -0.3, -0.35, 0.3}, 0xCCFFFFFF, 3);
  a.move = Move::Swing;
  a.effect = Effect::Speech;
  a.effectX = 0.6, a.effectY = -0.3;
}

// The sleeve belongs to the body and the disc is a part that moves.
void record(Art& a) {
  Argb c = tint(a, 0xFF6FA8DC), d = dk(c);
  Pen& b = a.body();
  // The disc slides sideways by 0.45, a good fifth of the prop's width, and does not spin.
  Pen& disc = a.part(0, 0, Pose{0.45, 0});
  disc.circle(0, 0, 0.8, kDark)
      .circle(0, 0, 0.6, kNone, 0xFF555555)
      .circle(0, 0, 0.25, kRed)
      .circle(0, 0, 0.05, kWhite);
  b.rect(-0.9, -0.9, 0.9, 0.9, c, d, 0.05).circle(0, 0, 0.35, lt(c)).star(0, 0, 0.2, 5, kLight);
  a.move = Move::Still;
  a.effect = Effect::Notes;
  a.effectX = 0.7;
}

// The case and label are the body; the two reels are separate spinners.
void cassette(Art& a) {
  Argb c = tint(a, 0xFF3B3F4A);
  Pen& b = a.body();
  b.rect(-0.95, -0.7, 0.95, 0.7, c, kInk, 0.1)
      .rect(-0.75, -0.55, 0.75, 0.0, 0xFFF4E285, kInk, 0.05);
  b.rect(-0.5, -0.2, 0.5, 0.3, 0xFF555555, kNone, 0.1)
      .poly({-0.5, 0.7, -0.35, 0.45, 0.35, 0.45, 0.5, 0.7}, dk(c));
  for (double x : {-0.3, 0.3}) {
    // Each reel needs its own pivot. With a single spinner for both, they would circle round a
    // common point.
    Pen& reel = a.spinner(x, 0.05, 2);
    reel.circle(x, 0.05, 0.16, kWhite, kInk);
    // Steps of 2.1 radians are about 120 degrees, so the three spokes are spread evenly.
    for (int i = 0; i < 3; ++i)
      reel.lines({x, 0.05, x + 0.14 * std::cos(i * 2.1), 0.05 + 0.14 * std::sin(i * 2.1)}, kInk, 2);
  }
  a.move = Move::Still;
  a.effect = Effect::Notes;
}

// ---- food and sweets -------------------------------------------------------------------------

void cake(Art& a) {
  // The scene's colour goes to the icing; the paper cup keeps its own. The icing is painted after
  // the cup and overlaps its rim.
  Argb c = tint(a, 0xFFF7A1C4);
  Pen& b = a.body();
  b.poly({-0.65, 0.0, 0.65, 0.0, 0.45, 0.95, -0.45, 0.95}, 0xFFE8B04B, 0xFFA0702A);
  for (double x : {-0.3, 0.0, 0.3}) b.lines({x * 1.3, 0.05, x, 0.9}, 0xFFA0702A, 2);
  b.curve(-0.8, 0.05, 0, -1.0, 0.8, 0.05, dk(c), 0, c).oval(0, 0.0, 0.8, 0.15, c);
  b.circle(0, -0.7, 0.18, kRed, dk(kRed))
      .circle(-0.35, -0.25, 0.05, kWhite)
      .circle(0.3, -0.35, 0.05, kLight);
  a.move = Move::Bounce;
  a.effect = Effect::Crumbs;
}

// The hole is an oval in the colour of the dough, not an opening, so the background does not show
// through it.
void doughnut(Art& a) {
  Argb c = tint(a, 0xFFF7A1C4);
  Pen& b = a.body();
  b.oval(0, 0.1, 0.95, 0.75, 0xFFD9A066, 0xFFA0702A)
      .oval(0, 0.0, 0.85, 0.6, c, dk(c))
      .oval(0, 0.05, 0.28, 0.2, 0xFFD9A066, 0xFFA0702A);
  static const Argb dots[] = {0xFF6FA8DC, 0xFFF4E285, kWhite, 0xFF8CC084};
  // i % 4 gives the column and i / 4 the row: two rows of four, 0.38 apart and 0.65 apart. The
  // colours go by column, so both rows have the same order.
  for (int i = 0; i < 8; ++i)
    b.rect(-0.6 + (i % 4) * 0.38, -0.35 + (i / 4) * 0.65, -0.52 + (i % 4) * 0.38,
           -0.25 + (i / 4) * 0.65, dots[i % 4], kNone, 0.02);
  a.move = Move::Bounce;
  a.effect = Effect::Crumbs;
}

// The twisted ends are lighter and lie behind the round middle, which hides where they are tied.
void candy(Art& a) {
  Argb c = tint(a, 0xFFF4A259), d = dk(c);
  Pen& b = a.body();
  b.poly({-0.45, 0, -1, -0.45, -0.9, 0, -1, 0.45}, lt(c), d)
      .poly({0.45, 0, 1, -0.45, 0.9, 0, 1, 0.45}, lt(c), d);
  b.circle(0, 0, 0.55, c, d)
      .curve(-0.4, -0.3, 0, 0.2, 0.35, -0.35, kWhite, 3)
      .curve(-0.35, 0.35, 0, -0.1, 0.4, 0.3, kWhite, 3);
  a.move = Move::Bounce;
  a.effect = Effect::Twinkle;
}

void lollipop(Art& a) {
  Argb c = tint(a, 0xFFE0533D);
  Pen& b = a.body();
  b.rect(-0.06, 0, 0.06, 1, kWhite, 0xFFBDBDBD, 0.05).circle(0, -0.4, 0.58, c, dk(c));
  // The second curve starts where the first one ends, at (0.1, -0.55), so that both read as one
  // swirl.
  b.curve(-0.3, -0.4, -0.15, -0.75, 0.1, -0.55, kWhite, 4)
      .curve(0.1, -0.55, 0.35, -0.3, 0.05, -0.1, kWhite, 4);
  a.move = Move::Swing;
}

// The scene's colour changes one scoop; the other two and the cone are fixed. The scoops are
// painted over the cone's rim.
void icecream(Art& a) {
  Argb c = tint(a, 0xFFF7A1C4);
  Pen& b = a.body();
  b.poly({-0.5, -0.05, 0.5, -0.05, 0, 1}, 0xFFE8B04B, 0xFFA0702A)
      .lines({-0.3, 0.2, 0.2, 0.6}, 0xFFA0702A, 2)
      .lines({0.3, 0.2, -0.2, 0.6}, 0xFFA0702A, 2);
  b.circle(-0.25, -0.25, 0.35, 0xFFFFF8E1, 0xFFD7CCA1)
      .circle(0.25, -0.3, 0.35, c, dk(c))
      .circle(0, -0.65, 0.35, 0xFF8D6E63, 0xFF5D4037);
  b.face(0.05, -0.35, 0.5).circle(0, -1, 0.1, kRed);
  a.move = Move::Shake;
}

// The scene's colour is used for the wrapper at the right end, while the chocolate stays brown.
void chocolate(Art& a) {
  Pen& b = a.body();
  b.rect(-0.9, -0.6, 0.9, 0.6, 0xFF7B4A2E, 0xFF4A2A18, 0.08);
  for (double x : {-0.45, 0.0, 0.45}) b.lines({x, -0.6, x, 0.6}, 0xFF5A3420, 2);
  b.lines({-0.9, 0, 0.9, 0}, 0xFF5A3420, 2)
      .rect(0.3, -0.62, 0.92, 0.62, tint(a, 0xFFD9534F), kInk, 0.05)
      .face(0.61, 0, 0.45);
  a.move = Move::Turn;
}

void jelly(Art& a) {
  Argb c = tint(a, 0xFFF48FB1);
  Pen& b = a.body();
  // Replaces the alpha of the colour with 0xCC, 80 percent, so that the jelly is always a little
  // transparent even if the scene gave an opaque colour.
  b.poly({-0.8, 0.85, -0.55, -0.55, 0.55, -0.55, 0.8, 0.85}, (c & 0x00FFFFFFu) | 0xCC000000u,
         dk(c));
  b.oval(0, -0.55, 0.55, 0.18, lt(c), dk(c))
      .lines({-0.45, -0.3, -0.6, 0.6}, 0xCCFFFFFF, 4)
      .face(0.1, 0.15, 0.6);
  a.move = Move::Grow;
}

// The chips are placed by hand, and the face comes after them so that none covers it.
void cookie(Art& a) {
  Argb c = tint(a, 0xFFD9A066);
  Pen& b = a.body();
  b.circle(0, 0, 0.9, c, dk(c));
  for (auto [x, y] : {std::pair{-0.4, -0.3}, {0.3, -0.45}, {0.45, 0.25}, {-0.2, 0.45}, {0.0, 0.0}})
    b.circle(x, y, 0.12, 0xFF5D4037);
  b.face(0, 0.05, 0.6);
  a.move = Move::Bounce;
  a.effect = Effect::Crumbs;
}

void strawberry(Art& a) {
  Argb c = tint(a, 0xFFE53950);
  Pen& b = a.body();
  b.curve(-0.8, -0.45, -0.6, 0.8, 0, 1, dk(c), 0, c).curve(0, 1, 0.6, 0.8, 0.8, -0.45, dk(c), 0, c);
  b.oval(0, -0.42, 0.8, 0.25, c);
  for (auto [x, y] : {std::pair{-0.4, -0.1}, {0.4, -0.1}, {-0.2, 0.5}, {0.25, 0.45}, {0.0, 0.75}})
    b.oval(x, y, 0.05, 0.07, kLight);
  // The leaves are painted over the upper edge of the fruit, and the face after them.
  b.poly({-0.6, -0.55, -0.2, -0.95, 0, -0.6, 0.2, -0.95, 0.6, -0.55, 0, -0.4}, kLeaf, dk(kLeaf))
      .face(0, 0.05, 0.6);
}

// Both stems end at (0.1, -0.9), near the leaf. They come before the cherries, which cover their
// lower ends.
void cherry(Art& a) {
  Argb c = tint(a, 0xFFC62828);
  Pen& b = a.body();
  b.curve(-0.4, 0.2, -0.2, -0.8, 0.1, -0.9, 0xFF5D8A3A, 3)
      .curve(0.4, 0.3, 0.3, -0.6, 0.1, -0.9, 0xFF5D8A3A, 3);
  b.oval(0.35, -0.85, 0.3, 0.14, kLeaf)
      .circle(-0.4, 0.45, 0.45, c, dk(c))
      .circle(0.4, 0.55, 0.4, c, dk(c))
      .circle(-0.55, 0.3, 0.1, 0xCCFFFFFF);
  a.move = Move::Bounce;
}

void apple(Art& a) {
  Argb c = tint(a, 0xFFD32F2F);
  Pen& b = a.body();
  // Two apples from one loop; stalk and shine are placed relative to each centre.
  for (double x : {-0.45, 0.45})
    b.circle(x, 0.2, 0.48, c, dk(c))
        .lines({x, -0.25, x + 0.1, -0.55}, kWoodDark, 3)
        .circle(x - 0.2, 0.0, 0.1, 0xCCFFFFFF);
  b.oval(0.7, -0.55, 0.2, 0.1, kLeaf);
  a.move = Move::Bounce;
}

void croissant(Art& a) {
  Pen& b = a.body();
  b.curve(-0.95, 0.4, 0, -1.1, 0.95, 0.4, 0xFFA0702A, 0, 0xFFE8B04B)
      .curve(-0.7, 0.35, 0, -0.3, 0.7, 0.35, 0xFFA0702A, 0, 0xFFF4E285);
  for (double x : {-0.45, 0.0, 0.45})
    b.lines({x * 1.2, -0.55 + std::abs(x) * 0.6, x, 0.0 + std::abs(x) * 0.3}, 0xFFA0702A, 2);
  a.move = Move::Bounce;
  a.effect = Effect::Crumbs;
}

// The layers are painted from the bottom up. The upper slice is a part, so the sandwich can be
// opened to show them.
void sandwich(Art& a) {
  Pen& b = a.body();
  b.rect(-0.9, 0.3, 0.9, 0.75, 0xFFF3D9A4, 0xFFC68B59, 0.2)
      .rect(-0.95, 0.1, 0.95, 0.3, kLeaf, kNone, 0.3);
  b.rect(-0.85, -0.05, 0.85, 0.12, 0xFFFFD23F, kNone, 0.05)
      .circle(-0.4, 0.05, 0.18, kRed)
      .circle(0.35, 0.05, 0.18, kRed);
  // Lifted by 0.55 and tilted by 8 degrees.
  Pen& top = a.part(0, -0.05, Pose{0, -0.55, 1, 1, -8});
  top.curve(-0.9, -0.05, 0, -0.9, 0.9, -0.05, 0xFFC68B59, 0, 0xFFF3D9A4);
  a.move = Move::Still;
  a.effect = Effect::Crumbs;
}

// The crease above the face is what makes the oval look wrinkled; the darkened colour keeps it
// visible with any tint.
void raisin(Art& a) {
  Argb c = tint(a, 0xFF6D4C41);
  a.body()
      .oval(0, 0.1, 0.7, 0.85, c, dk(c))
      .curve(-0.3, -0.3, 0, -0.1, 0.3, -0.35, dk(c), 2)
      .face(0, 0.2, 0.6);
  a.move = Move::Bounce;
}

// The stalk goes over the crate and the florets over the stalk, so that each join is hidden.
void broccoli(Art& a) {
  Pen& b = a.body();
  b.rect(-0.6, 0.4, 0.6, 0.95, 0xFFD9A066, 0xFFA0702A, 0.05);
  b.poly({-0.15, 0.45, -0.2, -0.1, 0.2, -0.1, 0.15, 0.45}, 0xFF9CCC65, 0xFF558B2F);
  for (auto [x, y] : {std::pair{-0.35, -0.35}, {0.35, -0.35}, {0.0, -0.6}, {0.0, -0.2}})
    b.circle(x, y, 0.32, 0xFF43A047, 0xFF2E7D32);
  a.move = Move::Bounce;
}

void carrot(Art& a) {
  Pen& b = a.body();
  // The leaves start from one point at the top of the root. With x = 0 the middle one is straight
  // and the others bend outwards.
  for (double x : {-0.2, 0.0, 0.2}) b.curve(0, -0.45, x * 2, -0.9, x * 1.5, -1, kLeaf, 4);
  b.poly({-0.35, -0.45, 0.35, -0.45, 0, 1}, 0xFFF57C00, 0xFFBF5A00)
      .lines({-0.2, 0, 0, 0.0}, 0xFFBF5A00, 2)
      .lines({0.05, 0.4, 0.15, 0.4}, 0xFFBF5A00, 2);
  b.face(0, -0.2, 0.45);
}

void radish(Art& a) {
  Pen& b = a.body();
  for (double x : {-0.25, 0.0, 0.25}) b.oval(x, -0.7, 0.12, 0.28, kLeaf, dk(kLeaf));
  b.lines({0, 0.6, 0, 1}, 0xFFE0E0E0, 2)
      .circle(0, 0.05, 0.6, 0xFFE91E63, 0xFF9C1445)
      .face(0, 0.05, 0.6);
  // A second name for the same pen, not a new layer. The net lies over the radish simply because
  // it is painted last.
  Pen& net = a.body();
  for (double x : {-0.6, -0.2, 0.2, 0.6}) net.lines({x, -0.45, x, 0.65}, 0xAA8D6E63, 1.5);
}

void dragee(Art& a) {
  Argb c = a.color;
  // A small sweet in the middle of its box: dragees come by the handful.
  a.body().oval(0, 0.1, 0.45, 0.34, c, dk(c)).oval(-0.15, -0.02, 0.14, 0.07, 0xCCFFFFFF);
  // Bouncing suits a sweet that is thrown or scattered.
  a.move = Move::Bounce;
  a.effect = Effect::Twinkle;
}

// The three visible sides of a cube meet in the corner at (0, 0.05). Their greys go from white on
// top to the darkest on the right, as if lit from the upper left.
void sugar(Art& a) {
  Pen& b = a.body();
  b.poly({-0.7, -0.35, 0, -0.75, 0.7, -0.35, 0, 0.05}, kWhite, 0xFFBDBDBD)
      .poly({-0.7, -0.35, 0, 0.05, 0, 0.9, -0.7, 0.5}, 0xFFEDEDED, 0xFFBDBDBD);
  b.poly({0.7, -0.35, 0, 0.05, 0, 0.9, 0.7, 0.5}, 0xFFDADADA, 0xFFBDBDBD).face(-0.3, 0.3, 0.45);
  a.move = Move::Bounce;
  a.effect = Effect::Twinkle;
}

// The straw comes before the cup and so seems to stand in it. The small umbrella and the fruit are
// painted over the rim.
void drink(Art& a) {
  Argb c = tint(a, 0xFFF48FB1);
  Pen& b = a.body();
  b.lines({0.1, -0.3, 0.45, -1}, kRed, 4).poly({-0.6, -0.45, 0.6, -0.45, 0, 0.35}, c, dk(c));
  b.rect(-0.05, 0.3, 0.05, 0.85, kGlass, 0xFF9AA5B1, 0.02)
      .oval(0, 0.9, 0.35, 0.08, kGlass, 0xFF9AA5B1);
  b.poly({-0.7, -0.7, -0.2, -0.95, -0.3, -0.55}, 0xFF6FA8DC).circle(0.3, -0.55, 0.12, 0xFFFFD23F);
  a.move = Move::Shake;
  a.effect = Effect::Bubbles;
  a.effectY = -0.5;
}

// The handles lie behind the pot and the lid is a part on its rim.
void pot(Art& a) {
  Argb c = tint(a, 0xFFD9534F), d = dk(c);
  Pen& b = a.body();
  b.rect(-1, -0.05, -0.7, 0.1, d, kNone, 0.05).rect(0.7, -0.05, 1, 0.1, d, kNone, 0.05);
  b.rect(-0.75, -0.25, 0.75, 0.9, c, d, 0.2).rect(-0.75, -0.25, 0.75, -0.1, lt(c));
  // Opened, the lid rises by 0.35, moves a little to the right and tilts by 12 degrees, which
  // leaves room for the steam.
  Pen& lid = a.part(0, -0.25, Pose{0.1, -0.35, 1, 1, -12});
  lid.curve(-0.8, -0.25, 0, -0.75, 0.8, -0.25, d, 0, c).circle(0, -0.55, 0.1, d);
  a.move = Move::Still;
  a.effect = Effect::Steam;
  a.effectY = -0.7;
}

// The pan is off the centre, to leave space for the handle on the right, and the steam starts
// above the egg at the same x.
void pan(Art& a) {
  Argb c = tint(a, 0xFF3B3F4A);
  Pen& b = a.body();
  b.rect(0.5, -0.1, 1, 0.1, kWoodDark, kNone, 0.05)
      .oval(-0.2, 0, 0.75, 0.5, c, kInk)
      .oval(-0.2, -0.05, 0.6, 0.38, 0xFF555B66);
  b.oval(-0.25, -0.05, 0.32, 0.22, kWhite).circle(-0.25, -0.05, 0.12, 0xFFFFB300);
  a.move = Move::Bounce;
  a.effect = Effect::Steam;
  a.effectX = -0.2, a.effectY = -0.5;
}

void bowl(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  b.oval(0, -0.1, 0.85, 0.2, dk(c))
      .circle(-0.3, -0.25, 0.2, 0xFFF4A259)
      .circle(0.2, -0.3, 0.2, 0xFFE53950);
  // The control point at 1.6 gives a depth that ends at 0.75. The fruit was painted before, so the
  // front of the bowl hides its lower half.
  b.curve(-0.95, -0.1, 0, 1.6, 0.95, -0.1, dk(c), 0, c).lines({-0.6, 0.2, 0.6, 0.2}, kWhite, 3);
  a.move = Move::Bounce;
}

// The label and the streak of light are painted over the glass. The neck overlaps the belly by
// 0.05, so that no gap appears between them.
void bottle(Art& a) {
  Argb c = tint(a, 0xFF6FA8DC);
  Pen& b = a.body();
  b.rect(-0.15, -1, 0.15, -0.8, kWood).rect(-0.18, -0.85, 0.18, -0.35, c, dk(c), 0.05);
  b.rect(-0.5, -0.4, 0.5, 0.95, c, dk(c), 0.3)
      .rect(-0.4, 0.05, 0.4, 0.5, kWhite, dk(c), 0.05)
      .lines({-0.3, -0.2, -0.3, 0.8}, 0xCCFFFFFF, 3);
  a.move = Move::Bounce;
}

void flask(Art& a) {
  Argb c = tint(a, 0xFF8CC084);
  Pen& b = a.body();
  b.rect(-0.18, -0.95, 0.18, -0.3, 0x99CFEFFF, kSteel, 0.05)
      .poly({-0.18, -0.3, 0.18, -0.3, 0.75, 0.9, -0.75, 0.9}, 0x99CFEFFF, kSteel);
  // The liquid is opaque and stays just inside the outline of the glass, 0.72 against 0.75 at the
  // bottom.
  b.poly({-0.4, 0.2, 0.4, 0.2, 0.72, 0.86, -0.72, 0.86}, c, dk(c))
      .circle(-0.2, 0.5, 0.08, kWhite)
      .circle(0.15, 0.35, 0.06, kWhite);
  a.move = Move::Shake;
  a.effect = Effect::Bubbles;
  a.effectY = -0.9;
}

void mixer(Art& a) {
  Argb c = tint(a, 0xFF8CC7E8), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.8, 0.75, 0.5, 0.95, c, d, 0.1)
      .rect(0.25, -0.6, 0.5, 0.8, c, d, 0.1)
      .rect(-0.6, -0.85, 0.5, -0.45, c, d, 0.2);
  // The bowl is a filled curve, and the beater is painted after it, so it is seen in front of the
  // bowl.
  b.curve(-0.7, 0.2, -0.25, 1.1, 0.2, 0.2, kSteel, 0, kMetal);
  b.lines({-0.25, -0.45, -0.25, 0.3}, kSteel, 3);
  // The "on" state is shown by white swirls round the beater and a small lamp on the arm.
  Pen& on = a.lit();
  on.curve(-0.6, 0.05, -0.25, -0.2, 0.1, 0.05, 0xFFFFFFFF, 3)
      .curve(-0.6, 0.2, -0.25, -0.05, 0.1, 0.2, 0xFFFFFFFF, 3)
      .circle(0.38, -0.65, 0.08, kLight);
  a.move = Move::Still;
}

// The roller covers the inner ends of both handles by 0.05.
void rollingPin(Art& a) {
  Pen& b = a.body();
  b.rect(-1, -0.12, -0.6, 0.12, kWoodDark, kNone, 0.3)
      .rect(0.6, -0.12, 1, 0.12, kWoodDark, kNone, 0.3);
  b.rect(-0.65, -0.35, 0.65, 0.35, 0xFFD9A066, kWoodDark, 0.3);
  a.move = Move::Wiggle;
}

void oven(Art& a) {
  Argb c = tint(a, 0xFFF4F4F4);
  Pen& b = a.body();
  b.rect(-0.9, -0.95, 0.9, 0.95, c, kInk, 0.06)
      .rect(-0.9, -0.95, 0.9, -0.6, 0xFFDADADA, kInk, 0.06);
  for (double x : {-0.55, -0.2, 0.15}) b.circle(x, -0.78, 0.08, kInk);
  b.circle(0.6, -0.78, 0.12, 0xFFD9534F, kInk);
  b.rect(-0.75, -0.45, 0.75, 0.8, 0xFFFF8A3D, kInk, 0.06).rect(-0.55, 0.2, 0.55, 0.35, kSteel);
  // The loaf is baked into the body, over the grate and the orange heat, and can be seen once the
  // door is down.
  b.curve(-0.4, 0.2, 0, -0.4, 0.4, 0.2, 0xFFA0702A, 0, 0xFFE8B04B);
  // Hinged at its lower edge. Of its height of 1.25 about 0.15 is left, and it sinks by 0.1, like
  // a door folded down.
  Pen& ovenDoor = a.part(0, 0.8, Pose{0, 0.1, 1, 0.12});
  ovenDoor.rect(-0.75, -0.45, 0.75, 0.8, 0xFF555B66, kInk, 0.06)
      .rect(-0.55, -0.25, 0.55, 0.45, 0xCC2B2B2B, kSteel, 0.05);
  ovenDoor.rect(-0.5, -0.42, 0.5, -0.32, kMetal, kInk, 0.3);
  a.move = Move::Still;
  a.effect = Effect::Steam;
  a.effectY = -0.9;
}

void chimney(Art& a) {
  // Has neither parts nor movement; the steam, which starts at the top of the pipe, is all that
  // happens.
  Argb c = tint(a, kSteel);
  a.body()
      .rect(-0.35, -0.3, 0.35, 1, c, kInk, 0.05)
      .rect(-0.5, -0.45, 0.5, -0.25, dk(c), kInk, 0.05);
  a.move = Move::Still;
  a.effect = Effect::Steam;
  a.effectY = -0.6;
}

// ---- furniture and things --------------------------------------------------------------------

void chair(Art& a) {
  // The arms are painted after the seat and the back, so that they stand in front of both.
  Argb c = tint(a, 0xFF8E44AD), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.08, 0.5, 0.08, 0.85, kSteel).rect(-0.6, 0.82, 0.6, 0.95, kSteel, kNone, 0.2);
  b.rect(-0.6, -1, 0.6, 0.2, c, d, 0.3).rect(-0.75, 0.1, 0.75, 0.5, lt(c), d, 0.2);
  b.rect(-0.9, -0.3, -0.65, 0.45, c, d, 0.2).rect(0.65, -0.3, 0.9, 0.45, c, d, 0.2);
  a.move = Move::Shake;
}

// The frame lies behind the cloth. The pole on the right belongs to the body and carries the
// sunshade.
void deckchair(Art& a) {
  Argb c = tint(a, 0xFF6FA8DC);
  Pen& b = a.body();
  b.lines({-0.5, 0.95, 0.2, -0.05}, kWood, 4)
      .lines({0.3, 0.95, -0.3, 0.2}, kWood, 4)
      .lines({0.7, 0.95, 0.7, -0.6}, kWood, 3);
  b.poly({-0.6, 0.7, -0.3, 0.6, 0.1, -0.4, -0.1, -0.5}, c, dk(c))
      .poly({-0.45, 0.55, -0.3, 0.5, -0.05, -0.1, -0.2, -0.1}, kWhite);
  // Like the tap's water this gives the resting pose first: folded to 0.15 of its width round the
  // pole when off, and fully open when on.
  Pen& shade = a.part(0.7, -0.6, Pose{0, 0, 0.15, 1}, Pose{});
  shade.curve(0.05, -0.6, 0.7, -1.3, 1.35, -0.6, dk(kRed), 0, kRed);
  a.move = Move::Still;
}

void shelf(Art& a) {
  Argb c = tint(a, kWood);
  Pen& b = a.body();
  b.rect(-0.9, -1, -0.75, 1, dk(c)).rect(0.75, -1, 0.9, 1, dk(c));
  // Three boards, each 0.12 thick. They run across the side posts, so they are painted after them.
  for (double y : {-0.85, -0.1, 0.65}) b.rect(-0.9, y, 0.9, y + 0.12, c, dk(c), 0.05);
  a.move = Move::Still;
}

void picture(Art& a) {
  Argb c = tint(a, 0xFFC9A227);
  Pen& b = a.body();
  b.rect(-0.95, -0.9, 0.95, 0.9, c, dk(c), 0.05)
      .rect(-0.78, -0.72, 0.78, 0.72, 0xFFA9D8F5, dk(c), 0.02);
  // With kNone as the line colour the curves are pure areas: two hills that end at the inner edge
  // of the frame.
  b.curve(-0.78, 0.72, -0.3, -0.3, 0.3, 0.72, kNone, 0, 0xFF8CC084)
      .curve(-0.1, 0.72, 0.45, -0.1, 0.78, 0.72, kNone, 0, 0xFF6FAF6A);
  b.circle(0.45, -0.4, 0.15, kLight)
      .rect(-0.45, 0.1, -0.15, 0.45, 0xFFF4E285, kInk, 0.02)
      .poly({-0.5, 0.1, -0.3, -0.1, -0.1, 0.1}, kRed);
  a.move = Move::Grow;
}

void pillow(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  b.rect(-0.9, -0.6, 0.9, 0.6, c, dk(c), 0.5).rect(-0.7, -0.4, 0.7, 0.4, kNone, lt(c), 0.4);
  // The two loops reach the four corners. Their knobs are round even in an oblong box, because a
  // circle's radius follows the smaller side.
  for (double x : {-0.9, 0.9})
    for (double y : {-0.6, 0.6}) b.circle(x, y, 0.12, dk(c));
  a.move = Move::Bounce;
}

void tent(Art& a) {
  // The eyes in the dark entrance are part of the body and are covered by the flap.
  Argb c = tint(a, 0xFFE8A05B), d = dk(c);
  Pen& b = a.body();
  b.poly({-1, 0.95, 0, -0.95, 1, 0.95}, c, d).poly({-0.4, 0.95, 0, 0.0, 0.4, 0.95}, kInside);
  b.circle(-0.1, 0.55, 0.07, kLight)
      .circle(0.1, 0.55, 0.07, kLight)
      .lines({0, -0.95, 0, -1}, kInk, 2);
  // Drawn with the same triangle as the entrance, so it closes it completely. Open, it is gathered
  // at its left edge to 0.15 of its width.
  Pen& flap = a.part(-0.4, 0.5, Pose{0, 0, 0.15, 1});
  flap.poly({-0.4, 0.95, 0, 0.0, 0.4, 0.95}, lt(c), d);
  a.move = Move::Still;
}

void lifebuoy(Art& a) {
  Pen& b = a.body();
  b.circle(0, 0, 0.9, kWhite, kInk).circle(0, 0, 0.45, kNone, kInk);
  for (int i = 0; i < 4; ++i) {
    // The extra eighth of a turn puts the four red patches on the diagonals. Their distance of
    // 0.68 is about the middle of the ring between 0.45 and 0.9.
    double t = i * M_PI / 2 + M_PI / 4;
    b.circle(0.68 * std::cos(t), 0.68 * std::sin(t), 0.22, kRed);
  }
  // The middle is filled with the colour of water, so the prop looks as if it were afloat; it is
  // not an opening.
  b.circle(0, 0, 0.45, 0xFF5DADE2, kInk).lines({0, -0.9, 0, -1}, kWoodDark, 3);
  a.move = Move::Swing;
}

void flag(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  b.rect(-0.75, -1, -0.65, 1, kWood).circle(-0.7, -1, 0.08, kGold);
  // The upper and lower edges are broken at 0.1, which makes the cloth look as if it waves.
  b.poly({-0.65, -0.9, 0.1, -1, 0.9, -0.75, 0.1, -0.5, -0.65, -0.2}, c, dk(c))
      .star(-0.05, -0.6, 0.18, 5, kWhite);
  a.move = Move::Shake;
}

// The rails come first and the pickets over them. The mug is painted last, on top of a picket.
void fence(Art& a) {
  Pen& b = a.body();
  b.rect(-1, -0.2, 1, -0.05, kWood, kWoodDark, 0.05).rect(-1, 0.45, 1, 0.6, kWood, kWoodDark, 0.05);
  for (double x : {-0.8, -0.4, 0.0, 0.4, 0.8})
    b.poly({x - 0.13, 1, x - 0.13, -0.6, x, -0.8, x + 0.13, -0.6, x + 0.13, 1}, 0xFFD9A066,
           kWoodDark);
  b.rect(0.15, -1, 0.45, -0.75, kWhite, kInk, 0.1)
      .curve(0.45, -0.95, 0.6, -0.9, 0.45, -0.8, kInk, 2);
  a.move = Move::Shake;
}

void broom(Art& a) {
  Pen& b = a.body();
  b.rect(-0.06, -1, 0.06, 0.35, kWood, kWoodDark, 0.05)
      .poly({-0.15, 0.3, 0.15, 0.3, 0.5, 1, -0.5, 1}, 0xFFE8C36B, 0xFFA0702A);
  // Each bristle starts at half its final distance from the middle, so they fan out towards the
  // floor.
  for (double x : {-0.3, -0.1, 0.1, 0.3}) b.lines({x * 0.5, 0.35, x, 0.95}, 0xFFA0702A, 1.5);
  a.move = Move::Swing;
}

// The pages are the body and the cover is a part over them.
void book(Art& a) {
  Argb c = tint(a, 0xFF6FA8DC), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.85, -0.75, 0.85, 0.8, kWhite, 0xFFBDBDBD, 0.05);
  for (double y : {-0.45, -0.2, 0.05, 0.3, 0.55}) b.lines({-0.65, y, 0.65, y}, 0xFFBDBDBD, 1.5);
  // Turns on the spine at the left: a tenth of the width of 1.7 remains visible, and the lines on
  // the page appear.
  Pen& cover = a.part(-0.85, 0, Pose{0, 0, 0.1, 1});
  cover.rect(-0.85, -0.8, 0.85, 0.85, c, d, 0.06)
      .rect(-0.85, -0.8, -0.65, 0.85, d)
      .star(0.1, -0.05, 0.3, 5, kLight);
  a.move = Move::Still;
}

void camera(Art& a) {
  Argb c = tint(a, 0xFF3B3F4A);
  Pen& b = a.body();
  b.rect(-0.4, -0.75, 0.1, -0.45, c, kInk, 0.1).rect(-0.9, -0.5, 0.9, 0.8, c, kInk, 0.15);
  b.circle(0, 0.15, 0.45, 0xFF555B66, kInk)
      .circle(0, 0.15, 0.28, 0xFF1E88E5, kInk)
      .circle(-0.1, 0.05, 0.08, kWhite)
      .rect(0.5, -0.4, 0.75, -0.2, kWhite);
  // The star is centred on the flash window in the upper right of the case and is much larger than
  // it, so it hides the corner for a moment.
  Pen& flash = a.lit();
  flash.star(0.62, -0.3, 0.6, 8, 0xEEFFFFFF, 0xFFFFE66D);
  a.move = Move::Still;
}

void screen(Art& a) {
  Argb c = tint(a, 0xFF5C6370);
  Pen& b = a.body();
  b.rect(-0.95, -0.85, 0.95, 0.6, c, kInk, 0.08)
      .rect(-0.8, -0.7, 0.8, 0.45, 0xFF14321E, kInk, 0.04)
      .rect(-0.3, 0.6, 0.3, 0.95, dk(c));
  // Repaints the same rectangle in a brighter green, with the curve on it. Both rectangles need
  // the same corners.
  Pen& on = a.lit();
  on.rect(-0.8, -0.7, 0.8, 0.45, 0xFF2E7D32, kInk, 0.04)
      .lines({-0.7, -0.1, -0.4, -0.1, -0.3, -0.5, -0.15, 0.3, 0.0, -0.1, 0.7, -0.1}, 0xFFB9F6CA, 3);
  a.move = Move::Still;
  a.effect = Effect::Twinkle;
  a.effectX = 0.7, a.effectY = -0.8;
}

void machine(Art& a) {
  Argb c = tint(a, 0xFF7FC8C0), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.9, -0.55, 0.9, 0.95, c, d, 0.1).rect(-0.7, -0.35, 0.1, 0.2, 0xFF14321E, kInk, 0.05);
  b.circle(0.5, -0.2, 0.2, kWhite, kInk).lines({0.5, -0.2, 0.62, -0.32}, kRed, 2);
  // The colour goes by position: -0.55 gives red, -0.25 yellow and 0.05 green.
  for (double x : {-0.55, -0.25, 0.05})
    b.circle(x, 0.55, 0.12, x < -0.4 ? kRed : x < 0 ? 0xFFFFD23F : 0xFF43A047, kInk);
  b.rect(0.35, 0.2, 0.65, 0.8, dk(c), kInk, 0.05)
      .lines({0, -0.55, 0, -0.75}, kInk, 2)
      .circle(0, -0.85, 0.15, 0xFFDADDE3, kInk);
  // Lights the lamp on top and draws a curve on the little screen; the needle and the buttons do
  // not change.
  Pen& on = a.lit();
  on.circle(0, -0.85, 0.35, kGlowSoft)
      .circle(0, -0.85, 0.15, kLight, kInk)
      .lines({-0.6, -0.05, -0.4, -0.25, -0.2, 0.0, 0.0, -0.2}, 0xFFB9F6CA, 3);
  a.move = Move::Still;
  a.effect = Effect::Sparks;
  a.effectX = 0.7, a.effectY = -0.7;
}

// The rail stays in place. Cable, claw and the green prize share one pen and therefore move as one
// piece.
void claw(Art& a) {
  Pen& b = a.body();
  b.rect(-1, -1, 1, -0.8, kSteel, kInk, 0.05).rect(-0.2, -0.85, 0.2, -0.65, kMetal, kInk, 0.05);
  Pen& arm = a.part(0, -0.65, Pose{0, 0.45});
  arm.lines({0, -0.65, 0, 0.1}, kInk, 3).rect(-0.2, 0.05, 0.2, 0.2, kMetal, kInk, 0.05);
  arm.lines({-0.15, 0.2, -0.4, 0.5, -0.2, 0.75}, kSteel, 5)
      .lines({0.15, 0.2, 0.4, 0.5, 0.2, 0.75}, kSteel, 5);
  arm.circle(0, 0.6, 0.18, 0xFF43A047, 0xFF2E7D32);
  a.move = Move::Still;
}

void lever(Art& a) {
  Argb c = tint(a, 0xFFBC4B51);
  Pen& b = a.body();
  b.rect(-0.8, 0.5, 0.8, 0.95, kSteel, kInk, 0.1).rect(-0.5, 0.4, 0.5, 0.55, kMetal, kInk, 0.05);
  // Turns by 50 degrees about its foot at 0.5. The knob at -0.7 is 1.2 above that point, so it
  // makes the widest sweep.
  Pen& stick = a.part(0, 0.5, Pose{0, 0, 1, 1, -50});
  stick.rect(-0.07, -0.6, 0.07, 0.5, kMetal, kInk, 0.05).circle(0, -0.7, 0.25, c, dk(c));
  a.move = Move::Still;
}

void slider(Art& a) {
  Pen& b = a.body();
  b.rect(-0.95, -0.25, 0.95, 0.25, kSteel, kInk, 0.2).lines({-0.8, 0, 0.8, 0}, kDark, 3);
  // The knob is centred at -0.6, and a shift of 1.2 takes it to 0.6, which keeps it on the track
  // from -0.8 to 0.8.
  Pen& knob = a.part(-0.6, 0, Pose{1.2, 0});
  knob.rect(-0.8, -0.6, -0.4, 0.6, tint(a, 0xFFF4E285), kInk, 0.1);
  a.move = Move::Still;
  a.effect = Effect::Notes;
}

void wallSwitch(Art& a) {
  Argb c = tint(a, 0xFFF2E6C9);
  Pen& b = a.body();
  b.rect(-0.85, -0.9, 0.85, 0.9, c, dk(c), 0.15).rect(-0.35, -0.55, 0.35, 0.55, dk(c), kInk, 0.1);
  // A vertical scale of -1 mirrors the rocker about y = 0: it fills the upper half of the slot
  // when off and the lower half when on.
  Pen& rocker = a.part(0, 0, Pose{0, 0, 1, -1});
  rocker.rect(-0.3, -0.5, 0.3, 0.0, kWhite, kInk, 0.1).circle(0, -0.25, 0.08, kLight);
  a.move = Move::Still;
}

void button(Art& a) {
  Argb c = tint(a, kRed);
  Pen& b = a.body();
  b.rect(-0.9, 0.25, 0.9, 0.85, kSteel, kInk, 0.15);
  // Pressed, the cap is flattened to 0.7 and lowered by 0.15, so its top goes from -0.45 to about
  // -0.09.
  Pen& cap = a.part(0, 0.25, Pose{0, 0.15, 1, 0.7});
  cap.oval(0, 0.05, 0.62, 0.35, dk(c), kInk)
      .oval(0, -0.1, 0.62, 0.35, c, kInk)
      .oval(-0.2, -0.2, 0.2, 0.08, 0xCCFFFFFF);
  Pen& on = a.lit();
  on.oval(0, -0.2, 0.95, 0.6, kGlowSoft);
  a.move = Move::Still;
}

void fan(Art& a) {
  Argb c = tint(a, 0xFF7FC8C0);
  Pen& b = a.body();
  b.rect(-0.08, 0.3, 0.08, 0.85, kSteel)
      .rect(-0.5, 0.8, 0.5, 0.95, kSteel, kInk, 0.2)
      .circle(0, -0.15, 0.8, kNone, kSteel);
  // Two turns per second round the hub. The guard ring has no fill and belongs to the body, so it
  // stays still around the blades.
  Pen& blades = a.spinner(0, -0.15, 2);
  for (int i = 0; i < 3; ++i) {
    double t = i * 2 * M_PI / 3;
    blades.oval(0.4 * std::cos(t), -0.15 + 0.4 * std::sin(t), 0.3, 0.3, c, dk(c));
  }
  blades.circle(0, -0.15, 0.12, kSteel, kInk);
  // A faint white disc over the blades, with a third of full strength, suggests the blur of a
  // running fan.
  Pen& on = a.lit();
  on.circle(0, -0.15, 0.75, 0x55FFFFFF, kNone);
  a.move = Move::Still;
}

void windmill(Art& a) {
  Argb c = tint(a, 0xFFF4EBD0);
  Pen& b = a.body();
  b.poly({-0.45, 1, -0.25, -0.45, 0.25, -0.45, 0.45, 1}, c, kInk)
      .poly({-0.32, -0.45, 0, -0.75, 0.32, -0.45}, kRed, kInk);
  b.rect(-0.12, 0.55, 0.12, 1, kWoodDark, kNone, 0.3).circle(0, 0.1, 0.1, kGlass, kInk);
  Pen& sails = a.spinner(0, -0.5, 0.5);
  for (int i = 0; i < 4; ++i) {
    // Box units differ across and down, so the vertical component is scaled by w / h. In a box 100
    // x 200 a sail then measures 47.5 pixels both ways: 0.95 * 50 and 0.95 * 0.5 * 100.
    double t = i * M_PI / 2 + M_PI / 4, cx = std::cos(t), cy = std::sin(t) * a.w / a.h;
    sails.lines({0, -0.5, cx * 0.95, -0.5 + cy * 0.95}, kWoodDark, 3);
    // The corners are points along the arm, at 0.2 and 0.95, moved sideways along (-cy, cx), so
    // the cloth lies on the same side of each arm.
    sails.poly({cx * 0.2 - cy * 0.02, -0.5 + cy * 0.2 + cx * 0.02, cx * 0.95 - cy * 0.05,
                -0.5 + cy * 0.95 + cx * 0.05, cx * 0.95 - cy * 0.3, -0.5 + cy * 0.95 + cx * 0.3,
                cx * 0.2 - cy * 0.25, -0.5 + cy * 0.2 + cx * 0.25},
               0xFFFFFFFF, kWoodDark);
  }
  sails.circle(0, -0.5, 0.08, kWoodDark);
  a.move = Move::Still;
  a.effect = Effect::Sparks;
  a.effectY = -0.9;
}

void wheel(Art& a) {
  Argb c = tint(a, kWood);
  Pen& b = a.body();
  // The spokes come first and reach 0.95, beyond the rim at 0.7, so their ends stand out as
  // handles like those of a ship's wheel.
  for (int i = 0; i < 8; ++i) {
    double t = i * M_PI / 4;
    b.lines({0, 0, 0.95 * std::cos(t), 0.95 * std::sin(t)}, dk(c), 5);
  }
  b.circle(0, 0, 0.7, kNone, c).circle(0, 0, 0.62, kNone, dk(c)).circle(0, 0, 0.15, c, dk(c));
  a.move = Move::Turn;
}

void anchor(Art& a) {
  Argb c = tint(a, 0xFF5C6B7A);
  Pen& b = a.body();
  b.circle(0, -0.8, 0.15, kNone, c)
      .rect(-0.07, -0.65, 0.07, 0.8, c, kNone, 0.05)
      .rect(-0.4, -0.5, 0.4, -0.38, c, kNone, 0.05);
  // The control point at 1.3 takes the lowest point of the arc to 0.8, which is just where the
  // shaft ends.
  b.curve(-0.75, 0.3, 0, 1.3, 0.75, 0.3, c, 6)
      .poly({-0.75, 0.1, -0.9, 0.4, -0.6, 0.35}, c)
      .poly({0.75, 0.1, 0.9, 0.4, 0.6, 0.35}, c);
  a.move = Move::Swing;
}

void sock(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  // One outline from the cuff round the toe to the heel. The stripes stop above the ankle, where
  // the sides are still straight.
  b.poly({-0.4, -0.95, 0.3, -0.95, 0.3, 0.35, 0.9, 0.55, 0.8, 0.95, -0.2, 0.85, -0.4, 0.5}, c,
         dk(c));
  for (double y : {-0.75, -0.45, -0.15}) b.rect(-0.4, y, 0.3, y + 0.12, kWhite, kNone, 0.02);
  a.move = Move::Swing;
}

void pants(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  // The dark waistband is painted over the upper edge, and the notch at (0, 0.2) separates the
  // legs.
  b.poly({-0.85, -0.7, 0.85, -0.7, 0.8, 0.7, 0.15, 0.7, 0, 0.2, -0.15, 0.7, -0.8, 0.7}, c, dk(c))
      .rect(-0.85, -0.8, 0.85, -0.6, dk(c));
  for (auto [x, y] : {std::pair{-0.5, -0.3}, {0.4, -0.2}, {-0.45, 0.4}, {0.5, 0.4}, {0.0, -0.35}})
    b.circle(x, y, 0.09, kWhite);
  a.move = Move::Swing;
}

void slippers(Art& a) {
  Argb c = tint(a, 0xFFF7A1C4);
  Pen& b = a.body();
  // Both slippers come from one loop, so they are copies of each other and not mirrored.
  for (double x : {-0.45, 0.45})
    b.oval(x, 0.2, 0.38, 0.7, c, dk(c))
        .oval(x, -0.15, 0.3, 0.3, lt(c), dk(c))
        .circle(x, -0.3, 0.12, kWhite);
  a.move = Move::Shake;
}

// The clothes are fixed to one line and shake with it as a whole; none of them is a part. The
// colours do not depend on the scene.
void laundry(Art& a) {
  Pen& b = a.body();
  b.curve(-1, -0.7, 0, -0.45, 1, -0.7, kInk, 2);
  b.poly({-0.9, -0.65, -0.4, -0.6, -0.35, -0.4, -0.5, -0.35, -0.5, 0.3, -0.85, 0.3, -0.85, -0.35,
          -1, -0.4},
         0xFF6FA8DC, kInk);
  b.poly({-0.15, -0.55, 0.25, -0.55, 0.25, 0.1, 0.5, 0.2, 0.45, 0.45, -0.1, 0.4}, 0xFFF4E285, kInk);
  b.poly({0.6, -0.6, 0.95, -0.65, 0.95, 0.2, 0.8, 0.2, 0.78, -0.2, 0.72, 0.2, 0.6, 0.2}, 0xFFF7A1C4,
         kInk);
  a.move = Move::Shake;
}

void hat(Art& a) {
  Argb c = a.color;
  a.body()
      .curve(-0.75, 0.3, 0, -1.3, 0.75, 0.3, dk(c), 0, c)
      .poly({0.3, 0.15, 1, 0.35, 0.95, 0.5, 0.2, 0.45}, dk(c), dk(dk(c)))
      .circle(0, -0.45, 0.08, kWhite);
  a.move = Move::Bounce;
}

void crown(Art& a) {
  Argb c = tint(a, kGold);
  Pen& b = a.body();
  // Two corners at the bottom, three tips and the two dips between them. The jewels stay below the
  // dips at 0.
  b.poly({-0.9, 0.7, -0.9, -0.6, -0.45, 0, 0, -0.8, 0.45, 0, 0.9, -0.6, 0.9, 0.7}, c, dk(c));
  b.circle(0, 0.25, 0.15, kRed)
      .circle(-0.55, 0.3, 0.1, 0xFF6FA8DC)
      .circle(0.55, 0.3, 0.1, 0xFF43A047);
  a.move = Move::Bounce;
  a.effect = Effect::Twinkle;
}

void glasses(Art& a) {
  Argb c = tint(a, 0xFF3B2F5C);
  Pen& b = a.body();
  b.circle(-0.5, 0, 0.42, 0x55CFEFFF, c)
      .circle(0.5, 0, 0.42, 0x55CFEFFF, c)
      .curve(-0.1, -0.05, 0, -0.2, 0.1, -0.05, c, 3);
  b.lines({-0.92, -0.05, -1, -0.2}, c, 3).lines({0.92, -0.05, 1, -0.2}, c, 3);
  // Switched on, the clear lenses are covered by dark ones of the same size, with a glint each:
  // plain glasses become sunglasses.
  Pen& on = a.lit();
  on.circle(-0.5, 0, 0.42, 0xCC3B2F5C)
      .circle(0.5, 0, 0.42, 0xCC3B2F5C)
      .lines({-0.7, -0.15, -0.5, -0.3}, kWhite, 3)
      .lines({0.3, -0.15, 0.5, -0.3}, kWhite, 3);
  a.move = Move::Still;
}

void periscope(Art& a) {
  Argb c = tint(a, 0xFF7FC8C0);
  Pen& b = a.body();
  b.rect(-0.5, 0.6, 0.5, 1, dk(c), kInk, 0.1);
  // The tube, the bent top and its lens are drawn with one pen, so that they rise together by
  // 0.35.
  Pen& head = a.part(0, 0.6, Pose{0, -0.35});
  head.rect(-0.15, -0.45, 0.15, 0.65, c, kInk, 0.05)
      .rect(-0.15, -0.75, 0.6, -0.4, c, kInk, 0.1)
      .circle(0.45, -0.58, 0.12, kGlass, kInk);
  a.move = Move::Still;
}

void scissors(Art& a) {
  Argb c = tint(a, kRed);
  Pen& b = a.body();
  b.circle(-0.6, 0.45, 0.3, kNone, c)
      .poly({-0.4, 0.3, 0.95, -0.35, 0.9, -0.2, -0.3, 0.45}, kMetal, kSteel);
  // The second blade is the first one mirrored in y. It turns by 25 degrees about the screw, which
  // is the pivot at (0, 0).
  Pen& blade = a.part(0, 0, Pose{0, 0, 1, 1, -25});
  blade.circle(-0.6, -0.45, 0.3, kNone, c)
      .poly({-0.4, -0.3, 0.95, 0.35, 0.9, 0.2, -0.3, -0.45}, kMetal, kSteel)
      .circle(0, 0, 0.06, kInk);
  a.move = Move::Still;
}

// The head is painted over the upper end of the handle, and the twinkling starts there.
void hammer(Art& a) {
  a.body()
      .rect(-0.08, -0.4, 0.08, 1, kWood, kWoodDark, 0.05)
      .rect(-0.6, -0.85, 0.6, -0.4, kSteel, kInk, 0.08);
  a.move = Move::Swing;
  a.effect = Effect::Twinkle;
  a.effectY = -0.9;
}

void drill(Art& a) {
  Argb c = tint(a, 0xFFF4A259);
  Pen& b = a.body();
  b.rect(-0.8, -0.6, 0.4, -0.05, c, dk(c), 0.2)
      .rect(-0.55, -0.1, -0.2, 0.9, c, dk(c), 0.15)
      .rect(0.4, -0.45, 0.6, -0.2, kSteel, kInk, 0.02);
  b.poly({0.6, -0.38, 1, -0.33, 0.6, -0.27}, kMetal, kSteel);
  a.move = Move::Shake;
  a.effect = Effect::Sparks;
  // The sparks start near the tip of the bit on the right.
  a.effectX = 0.9, a.effectY = -0.3;
}

void torch(Art& a) {
  Argb c = tint(a, 0xFF6FA8DC);
  Pen& b = a.body();
  b.rect(-0.9, -0.18, 0.2, 0.18, c, dk(c), 0.1)
      .poly({0.2, -0.3, 0.55, -0.4, 0.55, 0.4, 0.2, 0.3}, kMetal, kSteel);
  // The beam widens from the lens to the right edge of the box. Alpha 0xAA lets the background
  // show through it.
  Pen& beam = a.lit();
  beam.poly({0.55, -0.35, 1, -0.7, 1, 0.7, 0.55, 0.35}, 0xAAFFF3A0)
      .oval(0.55, 0, 0.06, 0.35, kLight);
  a.move = Move::Still;
}

// A coin is gold whatever the scene gives. The inner circle is an outline without fill, so the
// gold shows through.
void coin(Art& a) {
  a.body()
      .circle(0, 0, 0.9, kGold, dk(kGold))
      .circle(0, 0, 0.68, kNone, dk(kGold))
      .star(0, 0, 0.4, 5, lighter(kGold, 0.5));
  a.move = Move::Bounce;
  a.effect = Effect::Twinkle;
}

void ball(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  // Both seams start and end at the same heights and bend towards the middle, which makes the disc
  // look round.
  b.circle(0, 0, 0.9, c, dk(c))
      .curve(-0.6, -0.65, 0.1, 0, -0.6, 0.65, kWhite, 4)
      .curve(0.6, -0.65, -0.1, 0, 0.6, 0.65, kWhite, 4);
  b.circle(-0.3, -0.4, 0.12, 0xCCFFFFFF);
  a.move = Move::Bounce;
}

// The string is painted first, so that the balloon and its knot cover its upper end.
void balloon(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  b.curve(0, 0.45, 0.2, 0.7, -0.05, 1, kInk, 1.5)
      .oval(0, -0.25, 0.6, 0.7, c, dk(c))
      .poly({-0.08, 0.5, 0.08, 0.5, 0, 0.42}, dk(c));
  b.oval(-0.25, -0.5, 0.12, 0.2, 0xAAFFFFFF);
  a.move = Move::Float;
}

void paper(Art& a) {
  Pen& b = a.body();
  b.poly({-0.85, -0.7, 0.2, -0.9, 0.8, -0.6, 0.9, 0.6, -0.1, 0.85, -0.8, 0.6}, 0xFFF5F5F0,
         0xFFAAAAAA);
  // The lines fall by 0.05 to the right, which matches the crumpled, crooked outline.
  for (double y : {-0.4, -0.1, 0.2, 0.45}) b.lines({-0.6, y, 0.6, y + 0.05}, 0xFF9E9E9E, 1.5);
  a.move = Move::Float;
}

// The tip is painted over the end of the shaft, so the two have to be moved together.
void spear(Art& a) {
  a.body()
      .lines({-0.8, 0.95, 0.6, -0.6}, kWood, 5)
      .poly({0.5, -0.5, 0.9, -1, 0.7, -0.4}, kMetal, kSteel)
      .circle(-0.1, 0.2, 0.08, kRed);
  a.move = Move::Swing;
}

void nut(Art& a) {
  Pen& b = a.body();
  // The cup covers the upper part of the nut; the stalk and the face come after it.
  b.oval(0, 0.2, 0.7, 0.75, 0xFFB5783C, 0xFF7A4A20)
      .curve(-0.75, -0.3, 0, -1.1, 0.75, -0.3, 0xFF5D3A1A, 0, 0xFF8A5A2B);
  b.lines({0, -0.85, 0.1, -1}, 0xFF5D3A1A, 3).face(0, 0.2, 0.7);
}

void wand(Art& a) {
  a.body().lines({-0.7, 0.9, 0.3, -0.3}, kDark, 5).star(0.45, -0.5, 0.4, 5, kLight, 0xFFF2A541);
  a.move = Move::Swing;
  // Both the star and the twinkling are at the upper end of the stick.
  a.effect = Effect::Twinkle;
  a.effectX = 0.5, a.effectY = -0.6;
}

void bone(Art& a) {
  Pen& b = a.body();
  for (double x : {-0.75, 0.75})
    b.circle(x, -0.2, 0.25, 0xFFFFF8E1, 0xFFBCAAA4).circle(x, 0.2, 0.25, 0xFFFFF8E1, 0xFFBCAAA4);
  // Has no outline on purpose: it hides the inner outlines of the four knobs, and the bone appears
  // as one piece.
  b.rect(-0.75, -0.2, 0.75, 0.2, 0xFFFFF8E1, kNone, 0.05);
  a.move = Move::Bounce;
}

void stone(Art& a) {
  Argb c = tint(a, 0xFF9E9E9E);
  // The flat lower edge at 0.7 lets the stone rest on the ground.
  a.body()
      .poly({-0.9, 0.7, -0.75, -0.2, -0.3, -0.7, 0.4, -0.65, 0.85, -0.1, 0.9, 0.7}, c, dk(c))
      .face(0, 0.05, 0.6);
  a.move = Move::Bounce;
}

void rock(Art& a) {
  Pen& b = a.body();
  b.poly({-0.95, 0.9, -0.8, -0.3, -0.3, -0.85, 0.45, -0.8, 0.9, -0.2, 0.95, 0.9}, 0xFF8D8D8D,
         0xFF5A5A5A);
  b.lines({-0.1, -0.8, 0.05, -0.2, -0.1, 0.3, 0.05, 0.9}, 0xFF3A3A3A, 3);
  // The gold is a lit part that lies over the crack, so the rock looks plain until it is on.
  Pen& gold = a.lit();
  gold.circle(-0.05, 0.1, 0.3, kGlowSoft)
      .circle(-0.1, 0.0, 0.14, kGold, dk(kGold))
      .circle(0.1, 0.25, 0.12, kGold, dk(kGold));
  a.move = Move::Still;
  a.effect = Effect::Twinkle;
}

void rainCloud(Art& a) {
  Pen& b = a.body();
  for (auto [x, y, r] : {std::tuple{-0.5, 0.1, 0.4}, {0.0, -0.2, 0.55}, {0.5, 0.1, 0.4}})
    b.circle(x, y, r, kWhite, 0xFFCFD8DC);
  // The oval has no outline and covers the lower outlines of the puffs, which joins them into one
  // cloud.
  b.oval(0, 0.3, 0.85, 0.3, kWhite).face(0, 0.05, 0.6);
  a.move = Move::Float;
  a.effect = Effect::Drops;
  // The drops start below the cloud, at 0.7.
  a.effectY = 0.7;
}

void mushroom(Art& a) {
  Argb c = tint(a, 0xFFE0533D);
  Pen& b = a.body();
  b.rect(-0.25, -0.1, 0.25, 0.95, 0xFFFFF3DC, 0xFFD7CCA1, 0.3).face(0, 0.35, 0.45);
  // The shine is added before the cap, so that the order of the parts puts the halo behind it.
  Pen& shine = a.lit();
  shine.circle(0, -0.2, 0.95, kGlowSoft);
  // Switched on, the cap rises by 0.25 and grows by a tenth, with its lower edge as the pivot. The
  // dots are on its pen and grow with it.
  Pen& cap = a.part(0, -0.1, Pose{0, -0.25, 1.1, 1.1});
  cap.curve(-0.95, -0.1, 0, -1.4, 0.95, -0.1, dk(c), 0, c)
      .circle(-0.4, -0.4, 0.12, kWhite)
      .circle(0.3, -0.55, 0.14, kWhite)
      .circle(0.55, -0.25, 0.08, kWhite);
  a.move = Move::Still;
}

void flower(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  b.lines({0, -0.3, 0, 1}, 0xFF4C8C4A, 4)
      .oval(-0.3, 0.5, 0.25, 0.1, kLeaf)
      .oval(0.3, 0.3, 0.25, 0.1, kLeaf);
  // The head is a part of its own, with its centre as the pivot, so it opens evenly to 1.3 times
  // its size while the stem stays.
  Pen& head = a.part(0, -0.35, Pose{0, -0.05, 1.3, 1.3});
  for (int i = 0; i < 6; ++i) {
    double t = i * M_PI / 3;
    // w / h keeps the ring of petals round in a tall box, as in windmill(). The centre below is
    // painted last and covers the inner ends of the petals.
    head.circle(0.38 * std::cos(t), -0.35 + 0.38 * std::sin(t) * a.w / a.h, 0.28, c, dk(c));
  }
  head.circle(0, -0.35, 0.24, 0xFFF9D85E, 0xFFC99A2E).face(0, -0.35, 0.35);
  a.move = Move::Still;
  a.effect = Effect::Notes;
  a.effectX = 0.5, a.effectY = -0.7;
}

void tree(Art& a) {
  Argb c = tint(a, 0xFF6FAF6A);
  Pen& b = a.body();
  b.rect(-0.15, 0, 0.15, 1, kWood, kWoodDark, 0.05);
  for (auto [x, y, r] :
       {std::tuple{-0.4, -0.3, 0.45}, {0.4, -0.3, 0.45}, {0.0, -0.6, 0.5}, {0.0, -0.15, 0.45}})
    b.circle(x, y, r, c, dk(c));
  Pen& fruit = a.lit();
  // Each apple hangs in the same place on every run. The white strokes below them come first, so
  // the fruit covers their upper ends.
  for (auto [x, y] : {std::pair{-0.5, -0.35}, {0.45, -0.45}, {0.0, -0.7}, {0.15, -0.1}}) {
    fruit.lines({x, y, x, y + 0.25}, kWhite, 2).circle(x, y, 0.14, kRed, dk(kRed));
  }
  a.move = Move::Still;
}

void bush(Art& a) {
  Argb c = tint(a, 0xFF4E8F55);
  Pen& b = a.body();
  for (auto [x, y, r] :
       {std::tuple{-0.55, 0.3, 0.45}, {0.55, 0.3, 0.45}, {0.0, -0.1, 0.6}, {0.0, 0.4, 0.5}})
    b.circle(x, y, r, c, dk(c));
  // Eyes without a mouth: something is hiding in the bush. The pupils are shifted by 0.02 to the
  // lower right.
  b.circle(-0.2, 0.0, 0.1, kWhite)
      .circle(0.2, 0.0, 0.1, kWhite)
      .circle(-0.18, 0.02, 0.05, kDark)
      .circle(0.22, 0.02, 0.05, kDark);
  a.move = Move::Wiggle;
}

void plant(Art& a) {
  Argb c = tint(a, 0xFFE07A5F);
  Pen& b = a.body();
  b.poly({-0.5, 0.4, 0.5, 0.4, 0.35, 1, -0.35, 1}, c, dk(c)).rect(-0.55, 0.3, 0.55, 0.45, dk(c));
  b.lines({0, 0.35, 0, -0.6}, 0xFF4C8C4A, 4);
  // The leaves on the right are 0.15 higher than those on the left, so they alternate along the
  // stem.
  for (double y : {-0.1, 0.15})
    b.oval(-0.3, y, 0.3, 0.12, kLeaf, dk(kLeaf)).oval(0.3, y - 0.15, 0.3, 0.12, kLeaf, dk(kLeaf));
  b.circle(0, -0.75, 0.22, 0xFFF9D85E, 0xFFC99A2E);
  a.move = Move::Grow;
}

void nest(Art& a) {
  Pen& b = a.body();
  b.lines({-1, 0.1, 1, -0.3}, kWood, 6).oval(0.7, -0.45, 0.2, 0.1, kLeaf);
  b.circle(-0.1, -0.2, 0.3, 0xFF6FA8DC, kInk)
      .poly({0.15, -0.25, 0.35, -0.2, 0.15, -0.15}, 0xFFF2A541)
      .circle(-0.05, -0.28, 0.06, kDark);
  // The bowl is painted after the bird and hides its lower half; the twigs come last.
  b.curve(-0.75, 0.0, 0, 0.9, 0.75, 0.0, 0xFF6E4A2E, 0, 0xFFA0703A);
  for (double x : {-0.5, -0.2, 0.1, 0.4}) b.lines({x, 0.05, x + 0.25, 0.4}, 0xFF6E4A2E, 1.5);
  a.move = Move::Shake;
  a.effect = Effect::Twinkle;
  a.effectY = -0.6;
}

void house(Art& a) {
  Argb c = tint(a, 0xFFF4E285), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.75, -0.25, 0.75, 1, c, d, 0.03).poly({-0.95, -0.2, 0, -1, 0.95, -0.2}, kRed, dk(kRed));
  b.rect(-0.15, 0.4, 0.18, 1, kWood, kWoodDark, 0.1);
  // The dark windows of the body; the lit part repeats the same rectangles, so both loops must
  // keep the same numbers.
  for (double x : {-0.45, 0.45}) b.rect(x - 0.17, 0.0, x + 0.17, 0.35, 0xFF3B3F5C, d, 0.03);
  Pen& on = a.lit();
  for (double x : {-0.45, 0.45})
    on.rect(x - 0.17, 0.0, x + 0.17, 0.35, kLight, d, 0.03).lines({x, 0.0, x, 0.35}, d, 2);
  a.move = Move::Still;
}

void shop(Art& a) {
  Argb c = tint(a, 0xFFF7A1C4), d = dk(c);
  Pen& b = a.body();
  b.rect(-0.85, -0.45, 0.85, 1, c, d, 0.03).rect(-0.5, 0.2, 0.5, 1, kInside, kNone, 0.02);
  // Six stripes, each 0.32 wide, from -0.95 to 0.97. Odd ones are white and even ones red.
  for (int i = 0; i < 6; ++i)
    b.rect(-0.95 + i * 0.32, -0.75, -0.63 + i * 0.32, -0.4, i % 2 ? kWhite : kRed, kNone, 0.05);
  b.circle(0, 0.45, 0.18, 0xFFFFD23F).circle(0.25, 0.7, 0.15, 0xFF8D6E63);
  // The glass door covers the goods inside. It folds to a tenth of its width at its left edge.
  Pen& doorLeaf = a.part(-0.5, 0.6, Pose{0, 0, 0.1, 1});
  doorLeaf.rect(-0.5, 0.2, 0.5, 1, kGlass, d, 0.03).lines({0, 0.2, 0, 1}, d, 2);
  a.move = Move::Still;
}

void castle(Art& a) {
  Argb c = tint(a, 0xFFF8BBD0), d = dk(c);
  Pen& b = a.body();
  for (double x : {-0.7, 0.7})
    b.rect(x - 0.2, -0.6, x + 0.2, 1, c, d, 0.03)
        .poly({x - 0.25, -0.6, x, -1, x + 0.25, -0.6}, 0xFF8E44AD, kInk);
  b.rect(-0.5, -0.2, 0.5, 1, lt(c), d, 0.03);
  // Three battlements stand on the wall between the towers, their feet at its upper edge of -0.2.
  for (double x : {-0.45, -0.15, 0.15}) b.rect(x, -0.35, x + 0.2, -0.2, lt(c), d, 0.02);
  b.curve(-0.2, 1, 0, 0.2, 0.2, 1, kInk, 0, kInside);
  a.move = Move::Still;
  a.effect = Effect::Twinkle;
  a.effectY = -0.9;
}

void statue(Art& a) {
  Pen& b = a.body();
  b.rect(-0.7, 0.55, 0.7, 1, 0xFF9E9E9E, 0xFF616161, 0.05)
      .oval(0, 0.2, 0.5, 0.4, 0xFFBDBDBD, 0xFF757575);
  b.circle(0, -0.45, 0.45, 0xFFBDBDBD, 0xFF757575)
      .circle(-0.18, -0.5, 0.1, kWhite, 0xFF616161)
      .circle(0.18, -0.5, 0.1, kWhite, 0xFF616161);
  b.circle(-0.18, -0.5, 0.05, 0xFF616161).curve(-0.15, -0.25, 0, -0.18, 0.15, -0.25, 0xFF616161, 2);
  // One pupil belongs to the body and this one is a part. It moves by 0.08, and with its radius of
  // 0.05 it stays near the white's edge, so the statue seems to glance aside.
  Pen& pupil = a.part(0.18, -0.5, Pose{0.08, 0});
  pupil.circle(0.18, -0.5, 0.05, kDark);
  a.move = Move::Still;
}

void doll(Art& a) {
  Argb c = tint(a, 0xFFE0533D), d = dk(c);
  Pen& b = a.body();
  b.oval(0, 0.45, 0.65, 0.55, c, d)
      .circle(-0.2, 0.55, 0.12, kLight)
      .circle(0.25, 0.45, 0.1, kWhite);
  // A smaller doll waits inside, painted over the lower half and covered by the upper half until
  // that is lifted.
  b.circle(0, -0.15, 0.3, 0xFF6FA8DC, kInk).circle(0, -0.15, 0.2, kSkin).face(0, -0.17, 0.25);
  // Goes up by 0.45 with a tilt of 10 degrees. The big face is on this pen and leaves with it.
  Pen& top = a.part(0, 0.0, Pose{0, -0.45, 1, 1, -10});
  top.curve(-0.62, 0.05, 0, -1.6, 0.62, 0.05, d, 0, c)
      .circle(0, -0.5, 0.28, kSkin, dk(kSkin))
      .face(0, -0.52, 0.35);
  a.move = Move::Still;
}

void jaws(Art& a) {
  Pen& b = a.body();
  b.rect(-0.85, 0.1, 0.85, 0.7, 0xFFE57373, 0xFFB71C1C, 0.4)
      .lines({-0.6, 0.1, -0.45, -0.05, -0.3, 0.1, -0.15, -0.05, 0, 0.1, 0.15, -0.05, 0.3, 0.1, 0.45,
              -0.05, 0.6, 0.1},
             kWhite, 4);
  b.rect(0.4, 0.65, 0.6, 0.95, kSteel);
  // Hinged at the left end, where the jaws are joined, so the mouth opens by 22 degrees on the
  // right. The upper teeth are drawn with this pen and move along.
  Pen& top = a.part(-0.8, 0.0, Pose{0, 0, 1, 1, -22});
  top.rect(-0.85, -0.6, 0.85, 0.0, 0xFFE57373, 0xFFB71C1C, 0.4)
      .lines({-0.6, 0.0, -0.45, 0.12, -0.3, 0.0, -0.15, 0.12, 0, 0.0, 0.15, 0.12, 0.3, 0.0, 0.45,
              0.12, 0.6, 0.0},
             kWhite, 4);
  a.move = Move::Still;
}

void bullHead(Art& a) {
  Pen& b = a.body();
  b.rect(-0.7, -0.9, 0.7, 0.9, kWood, kWoodDark, 0.2);
  // The horns go behind the head, which hides where they grow out. The wooden board is behind
  // everything.
  b.curve(-0.35, -0.45, -1, -0.6, -0.8, -1, 0xFFEDE6C8, 5)
      .curve(0.35, -0.45, 1, -0.6, 0.8, -1, 0xFFEDE6C8, 5);
  b.oval(0, -0.05, 0.45, 0.6, 0xFF6D4C41, 0xFF3E2723)
      .oval(0, 0.4, 0.35, 0.22, 0xFFBCAAA4)
      .circle(-0.12, 0.42, 0.05, kDark)
      .circle(0.12, 0.42, 0.05, kDark);
  b.circle(-0.2, -0.2, 0.08, kWhite).circle(0.2, -0.2, 0.08, kWhite);
  a.move = Move::Shake;
  a.effect = Effect::Speech;
  a.effectX = 0.7, a.effectY = -0.3;
}

void ship(Art& a) {
  Argb c = tint(a, 0xFFBC4B51);
  Pen& b = a.body();
  b.lines({0, 0.35, 0, -0.95}, kWoodDark, 4)
      .poly({0.05, -0.9, 0.75, 0.2, 0.05, 0.2}, kWhite, 0xFFBDBDBD)
      .poly({-0.05, -0.6, -0.6, 0.2, -0.05, 0.2}, 0xFFF4E285, 0xFFBDBDBD);
  // The hull is painted over the foot of the mast, which reaches 0.35 while the deck is at 0.3.
  b.poly({-1, 0.3, 1, 0.3, 0.7, 0.85, -0.7, 0.85}, c, dk(c))
      .circle(-0.4, 0.55, 0.08, kGlass)
      .circle(0.4, 0.55, 0.08, kGlass);
  a.move = Move::Swing;
  a.effect = Effect::Drops;
  a.effectY = 0.8;
}

// A metal dish on a mushroom stalk. The feed rod with its red tip is painted last, and the sparks
// start near the tip.
void dish(Art& a) {
  Pen& b = a.body();
  b.rect(-0.2, 0.2, 0.2, 1, 0xFFFFF3DC, 0xFFD7CCA1, 0.2)
      .curve(-0.7, 0.3, 0, -0.3, 0.7, 0.3, 0xFFB71C1C, 0, kRed);
  b.curve(-0.75, -0.5, -0.1, 0.4, 0.65, -0.2, kSteel, 0, kMetal)
      .lines({-0.05, -0.15, 0.4, -0.75}, kInk, 2)
      .circle(0.4, -0.78, 0.07, kRed);
  a.move = Move::Swing;
  a.effect = Effect::Sparks;
  a.effectX = 0.5, a.effectY = -0.9;
}

void straw(Art& a) {
  Argb c = a.color;
  Pen& b = a.body();
  b.lines({-0.8, 0.9, 0.6, -0.75}, kWhite, 10);
  // Each stripe is a piece of the same line, found by going the fraction t along it. For t = 0.15
  // it starts at (-0.59, 0.65). The stripes need the width of the white straw, 10, to cover it
  // from side to side.
  for (double t : {0.15, 0.35, 0.55, 0.75})
    b.lines({-0.8 + 1.4 * t, 0.9 - 1.65 * t, -0.8 + 1.4 * (t + 0.08), 0.9 - 1.65 * (t + 0.08)}, c,
            10);
  a.move = Move::Shake;
  a.effect = Effect::Crumbs;
  a.effectX = 0.6, a.effectY = -0.9;
}

// The steam starts above the bowl at the right, at about the same x as its opening.
void smokePipe(Art& a) {
  a.body()
      .lines({-0.9, 0.2, 0.0, 0.3}, kWoodDark, 6)
      .rect(0.0, -0.35, 0.55, 0.55, kWood, kWoodDark, 0.3)
      .oval(0.27, -0.35, 0.27, 0.08, kInside);
  a.move = Move::Shake;
  a.effect = Effect::Steam;
  a.effectX = 0.3, a.effectY = -0.7;
}

void stairs(Art& a) {
  Argb c = tint(a, 0xFFB39CD0);
  Pen& b = a.body();
  b.rect(-1, 0.35, 1, 1, c, dk(c), 0.03)
      .rect(-0.5, -0.3, 1, 0.35, c, dk(c), 0.03)
      .rect(0.0, -1, 1, -0.3, c, dk(c), 0.03);
  Pen& on = a.lit();
  // One lamp lies on each visible block of the stairs, two on the wider ones. As they share one
  // lit part they come on together.
  for (auto [x, y] : {std::pair{-0.75, 0.6},
                      {-0.25, -0.05},
                      {0.25, -0.7},
                      {0.75, -0.7},
                      {0.75, -0.05},
                      {0.25, 0.6}})
    on.circle(x, y, 0.14, kLight, 0xFFF2A541);
  a.move = Move::Still;
  a.effect = Effect::Twinkle;
  a.effectY = -0.8;
}

void trough(Art& a) {
  Pen& b = a.body();
  b.rect(-0.9, 0.5, -0.75, 1, kWoodDark)
      .rect(0.75, 0.5, 0.9, 1, kWoodDark)
      .poly({-1, -0.1, 1, -0.1, 0.8, 0.6, -0.8, 0.6}, kWood, kWoodDark);
  b.oval(0, -0.1, 1, 0.12, kWater);
  // The fish is above the water, which is at -0.1, and appears just in the "on" state, as if it
  // had jumped.
  Pen& jumper = a.lit();
  jumper.oval(0, -0.6, 0.3, 0.2, 0xFFF4A259, 0xFFB5651D)
      .poly({-0.25, -0.6, -0.5, -0.8, -0.5, -0.4}, 0xFFF4A259)
      .circle(0.12, -0.65, 0.05, kDark);
  a.move = Move::Still;
  a.effect = Effect::Drops;
  a.effectY = -0.5;
}

void dice(Art& a) {
  Argb c = tint(a, kWhite);
  Pen& b = a.body();
  b.rect(-0.8, -0.8, 0.8, 0.8, c, kInk, 0.25);
  // The face with five dots: four corners and the middle.
  for (auto [x, y] : {std::pair{-0.4, -0.4}, {0.4, -0.4}, {0.0, 0.0}, {-0.4, 0.4}, {0.4, 0.4}})
    b.circle(x, y, 0.13, kDark);
  a.move = Move::Bounce;
}

void matches(Art& a) {
  Argb c = tint(a, 0xFFE0533D);
  Pen& b = a.body();
  for (double x : {-0.4, -0.1, 0.2, 0.5})
    b.rect(x - 0.04, -0.9, x + 0.04, -0.1, 0xFFF3D9A4).circle(x, -0.9, 0.1, kRed);
  // The box is painted after the matches and hides their lower ends.
  b.rect(-0.8, -0.3, 0.8, 0.9, c, dk(c), 0.05)
      .rect(-0.6, 0.1, 0.6, 0.5, kWhite, kNone, 0.05)
      .star(0, 0.3, 0.15, 5, kLight);
  a.move = Move::Shake;
}

// The colour gets a fixed alpha of 0x99, so the light is see-through whatever alpha the scene
// gave. The white core inside is weaker still.
void beam(Art& a) {
  a.body()
      .poly({-0.3, -1, 0.3, -1, 1, 1, -1, 1}, (a.color & 0x00FFFFFFu) | 0x99000000u)
      .poly({-0.1, -1, 0.1, -1, 0.4, 1, -0.4, 1}, 0x66FFFFFF);
  a.move = Move::Still;
}

void glass(Art& a) {
  // Uses the colour with the alpha it came with. The scene therefore decides how clear the pane
  // is.
  a.body()
      .rect(-1, -1, 1, 1, a.color, 0xFF5C6370, 0.06)
      .lines({-0.7, -0.5, -0.4, -0.85}, kWhite, 6)
      .lines({-0.6, -0.1, -0.1, -0.8}, kWhite, 3);
  a.move = Move::Still;
}

// Forces alpha 0x66, 40 percent, as in drawGlow; the rim and the glint are stronger and keep the
// bubble visible.
void bubble(Art& a) {
  a.body()
      .circle(0, 0, 0.95, (a.color & 0x00FFFFFFu) | 0x66000000u, 0xFF8CCFEA)
      .circle(-0.35, -0.35, 0.18, 0xCCFFFFFF);
  a.move = Move::Still;
}

void snore(Art& a) {
  Pen& b = a.body();
  // Each letter is one open line through four points, and the three climb to the upper right.
  b.lines({-0.8, 0.2, -0.4, 0.2, -0.8, 0.7, -0.4, 0.7}, 0xFF3B2F5C, 3)
      .lines({-0.2, -0.3, 0.2, -0.3, -0.2, 0.2, 0.2, 0.2}, 0xFF3B2F5C, 3);
  b.lines({0.45, -0.9, 0.85, -0.9, 0.45, -0.4, 0.85, -0.4}, 0xFF3B2F5C, 3);
  a.move = Move::Float;
  a.effect = Effect::Sleep;
  a.effectY = -0.9;
}

void rope(Art& a) {
  Pen& b = a.body();
  b.lines({0, -1, 0, -0.5}, 0xFFC68B59, 3);
  // The rope and its handle move down by 0.3 together; the short upper piece stays with the body.
  Pen& pull = a.part(0, -0.5, Pose{0, 0.3});
  pull.lines({0, -0.5, 0, 0.45}, 0xFFC68B59, 3)
      .rect(-0.25, 0.4, 0.25, 0.95, tint(a, 0xFFE8A87C), kInk, 0.3);
  a.move = Move::Still;
}

void lightning(Art& a) {
  a.body().poly({0.1, -1, -0.5, 0.1, -0.05, 0.1, -0.3, 1, 0.5, -0.2, 0.05, -0.2, 0.35, -1}, kLight,
                0xFFF2A541);
  a.move = Move::Shake;
  a.effect = Effect::Sparks;
  // Starts the sparks in the middle of the bolt and not above it.
  a.effectY = 0;
}

void plank(Art& a) {
  Pen& b = a.body();
  // The dark gap that the board covers. It has the same rectangle as the board, so nothing shows
  // while the board lies flat.
  b.rect(-1, 0.2, 1, 0.6, kInside, kNone, 0.02);
  // Hinged at its upper left corner and turned by 15 degrees. The nails and the grain go with it.
  Pen& board = a.part(-1, 0.2, Pose{0, 0, 1, 1, -15});
  board.rect(-1, 0.2, 1, 0.6, 0xFFC68B59, kWoodDark, 0.05)
      .circle(-0.8, 0.4, 0.05, kSteel)
      .circle(0.8, 0.4, 0.05, kSteel);
  board.lines({-0.6, 0.3, 0.4, 0.32}, kWoodDark, 1.5);
  a.move = Move::Still;
}

// The looks by name. "creature" is the generic creature, "blob" its old name.
struct Entry {
  // The name that scenes use, compared letter by letter. It must point to text that lives as long
  // as the program, such as a literal.
  const char* name;
  // A plain function pointer, so a look cannot carry data of its own; what it needs has to come in
  // through Art.
  void (*draw)(Art&);
};
// Names are in lower case without separators, such as "rollingpin" for rollingPin; wallSwitch has
// another name in the code because `switch` is a C++ keyword. Names must be unique, as the search
// stops at the first match. The order matters to propLookNames alone.
const Entry kLooks[] = {
    {"creature", creature},
    {"blob", creature},
    {"zorp", zorp},
    {"nibbet", nibbet},
    {"zarp", zarp},
    {"alien", alien},
    {"sage", sage},
    {"horse", horse},
    {"sheep", sheep},
    {"cat", cat},
    {"dog", dog},
    {"bird", bird},
    {"bat", bat},
    {"fish", fish},
    {"octopus", octopus},
    {"crab", crab},
    {"seal", seal},
    {"crocodile", crocodile},
    {"spider", spider},
    {"bee", bee},
    {"butterfly", butterfly},
    {"mouse", mouse},
    {"bear", bear},
    {"hare", hare},
    {"lion", lion},
    {"worm", worm},
    {"jellyfish", jellyfish},
    {"duck", duck},
    {"shell", shell},
    {"egg", egg},
    {"ear", ear},
    {"hand", hand},
    {"eye", eye},
    {"lamp", lamp},
    {"bulb", bulb},
    {"lantern", lantern},
    {"lights", lights},
    {"candle", candle},
    {"lighthouse", lighthouse},
    {"glow", glow},
    {"tap", tap},
    {"pipes", pipes},
    {"shower", shower},
    {"window", window},
    {"door", door},
    {"porthole", porthole},
    {"manhole", manhole},
    {"hollow", hollow},
    {"chest", chest},
    {"key", key},
    {"catbox", catbox},
    {"jar", jar},
    {"cage", cage},
    {"drawer", drawer},
    {"barrel", barrel},
    {"rocket", rocket},
    {"ufo", ufo},
    {"planet", planet},
    {"moon", moon},
    {"comet", comet},
    {"meteor", meteor},
    {"crystal", crystal},
    {"piano", piano},
    {"pianokey", pianoKey},
    {"guitar", guitar},
    {"gramophone", gramophone},
    {"radio", radio},
    {"trumpet", trumpet},
    {"bell", bell},
    {"record", record},
    {"cassette", cassette},
    {"cake", cake},
    {"doughnut", doughnut},
    {"candy", candy},
    {"lollipop", lollipop},
    {"icecream", icecream},
    {"chocolate", chocolate},
    {"jelly", jelly},
    {"cookie", cookie},
    {"strawberry", strawberry},
    {"cherry", cherry},
    {"apple", apple},
    {"croissant", croissant},
    {"sandwich", sandwich},
    {"raisin", raisin},
    {"broccoli", broccoli},
    {"carrot", carrot},
    {"radish", radish},
    {"dragee", dragee},
    {"sugar", sugar},
    {"drink", drink},
    {"pot", pot},
    {"pan", pan},
    {"bowl", bowl},
    {"bottle", bottle},
    {"flask", flask},
    {"mixer", mixer},
    {"rollingpin", rollingPin},
    {"oven", oven},
    {"chimney", chimney},
    {"chair", chair},
    {"deckchair", deckchair},
    {"shelf", shelf},
    {"picture", picture},
    {"pillow", pillow},
    {"tent", tent},
    {"lifebuoy", lifebuoy},
    {"flag", flag},
    {"fence", fence},
    {"broom", broom},
    {"book", book},
    {"camera", camera},
    {"screen", screen},
    {"machine", machine},
    {"claw", claw},
    {"lever", lever},
    {"slider", slider},
    {"switch", wallSwitch},
    {"button", button},
    {"fan", fan},
    {"windmill", windmill},
    {"wheel", wheel},
    {"anchor", anchor},
    {"sock", sock},
    {"pants", pants},
    {"slippers", slippers},
    {"laundry", laundry},
    {"hat", hat},
    {"crown", crown},
    {"glasses", glasses},
    {"periscope", periscope},
    {"scissors", scissors},
    {"hammer", hammer},
    {"drill", drill},
    {"torch", torch},
    {"coin", coin},
    {"ball", ball},
    {"balloon", balloon},
    {"paper", paper},
    {"spear", spear},
    {"nut", nut},
    {"wand", wand},
    {"bone", bone},
    {"stone", stone},
    {"rock", rock},
    {"raincloud", rainCloud},
    {"mushroom", mushroom},
    {"flower", flower},
    {"tree", tree},
    {"bush", bush},
    {"plant", plant},
    {"nest", nest},
    {"house", house},
    {"shop", shop},
    {"castle", castle},
    {"statue", statue},
    {"doll", doll},
    {"jaws", jaws},
    {"bullhead", bullHead},
    {"ship", ship},
    {"dish", dish},
    {"straw", straw},
    {"smokepipe", smokePipe},
    {"stairs", stairs},
    {"trough", trough},
    {"dice", dice},
    {"matches", matches},
    {"beam", beam},
    {"glass", glass},
    {"bubble", bubble},
    {"snore", snore},
    {"rope", rope},
    {"plank", plank},
    {"lightning", lightning},
};

}  // namespace

// Wraps a table entry in a type that can be named outside the unnamed namespace, so that callers
// can hold a pointer to it.
struct PropLook {
  Entry entry;
};

// Returns null for an unknown name, so check the result before passing it to drawProp or
// propLookName, which take a reference.
const PropLook* findPropLook(const std::string& name) {
  // Built on the first call and not changed afterwards. The pointers handed out therefore stay
  // valid until the program ends, and the same name gives the same pointer each time.
  static const std::vector<PropLook> all = [] {
    std::vector<PropLook> v;
    for (const Entry& e : kLooks) v.push_back(PropLook{e});
    return v;
  }();
  for (const PropLook& l : all) {
    // Compares std::string with the literal's text, so case counts: "Lamp" is not found.
    if (name == l.entry.name) return &l;
  }
  return nullptr;
}

// Lists the names in table order. The generic creature appears twice, as "creature" and "blob".
std::vector<std::string> propLookNames() {
  std::vector<std::string> out;
  for (const Entry& e : kLooks) out.push_back(e.name);
  return out;
}

// Tells the two creature entries from the others by their drawing function, not by name: "blob" is
// reported as "creature".
std::string propLookName(const PropLook& look) {
  // The generic creature keeps one name in reports, whichever the source used.
  return look.entry.draw == creature ? kCreatureLook : look.entry.name;
}

// Runs one drawing from start to end. Each call makes a new Art, so props with the same look do
// not influence each other.
std::vector<rt::ChildDefinition> drawProp(const PropLook& look, double w, double h, rt::Argb color,
                                          bool colorGiven, std::vector<rt::KeyDefinition> bodyKeys,
                                          const PropMotion& motion, bool* showsState) {
  // colorGiven travels with the colour, because tint() uses the colour only when the scene really
  // chose it.
  Art art(w, h, color, colorGiven);
  // Must come before animate, which reads the body, parts, movement and effect that this call
  // leaves in `art`.
  look.entry.draw(art);
  // The keys were taken by value and are moved on to save a copy; they must not be used here after
  // this line.
  return looks::animate(art, std::move(bodyKeys), motion, showsState);
}

}  // namespace assets
