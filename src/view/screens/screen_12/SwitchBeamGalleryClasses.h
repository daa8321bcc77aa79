#pragma once

namespace rt {
class ClassSpace;
}

// Puts the page classes of the room with the light switch, the tractor beam page and the bonus
// gallery into the class space under their names ("S12", "S13", "S22"), so that the package's page
// symbols extend them.
void registerSwitchBeamGalleryClasses(rt::ClassSpace& space);
