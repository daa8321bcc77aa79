#pragma once

namespace rt {
class ClassSpace;
}

// Puts the spaceship page's classes into the class space under their names, so that the
// package's page and console symbols extend them: "S07", "S07_PlanStatek".
void registerSpaceshipPageClasses(rt::ClassSpace& space);
