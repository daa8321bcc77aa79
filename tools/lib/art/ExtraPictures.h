#pragma once

// The drawings of the pages' extra assets, by the asset's name: the smoke over the fire, the
// kitchen's pipes, the clouds, the beach grass, the star field, the cellar's cobwebs and floor
// fog, the flying saucer, the candy grass and the lamp posts of the sweet street. Each part
// sways or drifts by (dx, dy) and back over the asset's loop; coordinates are the
// placeholder's.

#include <string>
#include <vector>

#include "runtime/package/PackageDefinition.h"

namespace assets {

struct ExtraPart {
  rt::ShapeDefinition shape;
  double x = 0, y = 0;    // where the part rests
  double dx = 0, dy = 0;  // how far it drifts
};

// Empty for a name the builder has no drawing for.
std::vector<ExtraPart> extraParts(const std::string& name);

}  // namespace assets
