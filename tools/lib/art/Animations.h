#pragma once

// The packaged animations that are not pages: the studio intro, the hands of the cut-scenes and
// the pages' extra animations. Each is a package with one root symbol whose name is unique in
// the application's class space (they are all loaded into it).

#include <string>

#include "runtime/package/PackageDefinition.h"
#include "tools/lib/art/CutscenePictures.h"

namespace assets {

// The intro: a sun that rises over the studio's name; 150 frames (the book waits for frame 108
// and for the last frame).
rt::PackageDefinition introAnimation();
// A pair of hands: frame 1 open, frame 2 gripping. `variant` tints them per hero.
rt::PackageDefinition handsAnimation(const std::string& rootName, int variant);
// A cut-scene picture as a packaged animation: the root holds the content clip "clip" with the
// tilt planes "plan_tlo" and "plan_przod", the text plane "plan_teksty" and, one level down, a
// "text" clip; both text clips have a frame per locale labelled with its code. The tilt planes
// show `art`'s back and front.
rt::PackageDefinition cutsceneAnimation(const std::string& rootName, const CutsceneArt& art);
// An extra asset that a placeholder shows on a page: a drifting, looping drawing.
rt::PackageDefinition extraAnimation(const std::string& rootName, const std::string& title);

}  // namespace assets
