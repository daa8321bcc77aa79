#pragma once

// The drawn looks of the props: each prop is drawn as the thing its row names (a horse, a tap,
// an oven, a piano...), and its action shows over its frames: a door swings open, a lamp
// lights, a tap pours, a ball bounces, sails turn, notes rise. Every drawing stays inside the
// prop's w x h box around its origin, so that hit areas and neighbours are left as they are.

#include <string>
#include <utility>
#include <vector>

#include "runtime/package/PackageDefinition.h"

namespace assets {

// How a prop's timeline runs, as the drawing needs to know it.
struct PropMotion {
  // Frames where the prop rests, in order, frame 1 first; the i-th shows step i (a multi-step
  // prop's rest frames, a two-state prop's frames 1 and 2, a one-shot prop's frame 1).
  std::vector<int> rests;
  int frameCount = 1;
  // True when each rest frame shows a state of its own (multi-step and two-state props); false
  // when the prop plays from rest back to rest (one-shot props, clips that loop, held props).
  bool stepped = false;
};

// The prop looks by the name a scene source gives with look=NAME; nullptr for a name that is
// not one of them.
struct PropLook;
const PropLook* findPropLook(const std::string& name);
std::vector<std::string> propLookNames();
// The name a report gives the look.
std::string propLookName(const PropLook& look);
// The generic creature, which the book keeps for creatures with no look of their own.
extern const char* const kCreatureLook;

// The children that draw a prop: the body named "body" on depth 1 (keeping `bodyKeys` where
// the look moves as a whole), and the look's moving parts on depths 3 and up. `showsState` is
// set when the drawing itself tells a two-state prop's states apart.
// `colorGiven`: the scene chose `color`; otherwise a look may draw the thing in its own colours.
std::vector<rt::ChildDefinition> drawProp(const PropLook& look, double w, double h, rt::Argb color,
                                          bool colorGiven, std::vector<rt::KeyDefinition> bodyKeys,
                                          const PropMotion& motion, bool* showsState = nullptr);

}  // namespace assets
