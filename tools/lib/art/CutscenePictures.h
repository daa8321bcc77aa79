#pragma once

// The pictures between the pages: each shows the moment its narration tells (the heroes set
// off, the rocket flies to the stars, the ship dives to the sea floor ...), with no writing on
// it. A picture has two layers in design coordinates (the 1024 x 768 frame, the picture's
// middle on the screen's): the back reaches past every side that a screen shows at any tilt;
// the front holds what stands nearest.

#include <string>

#include "runtime/package/PackageDefinition.h"

namespace assets {

struct CutsceneArt {
  rt::ShapeDefinition back;
  rt::ShapeDefinition front;

  bool operator==(const CutsceneArt&) const = default;
};

// The picture shown after page `page` (0 to 22); any other number gives the heroes on a
// meadow.
CutsceneArt cutsceneArt(int page);

// The page a cut-scene file belongs to, from its name ("cs_07.jpg", "cs_00_pl.jpg"); -1 when
// the name holds no page number.
int cutscenePage(const std::string& fileName);

// Draws the art with the runtime's renderer into a w x h picture at `path` (".jpg" or ".png"),
// the design frame's middle at the picture's middle and 30 pixels above it, as the book places
// an image between two pages.
void writeCutscenePicture(const std::string& path, const CutsceneArt& art, int w, int h);

}  // namespace assets
