#pragma once

namespace rt {
class ClassSpace;
}

// Puts the clip and button bases into the class space under their names, so that package
// symbols can extend them, and points the frame-script operations that act on these bases
// (repeat, reset, sounds, steps) at them. The sound, halt and locale operations are not theirs
// and stay as the caller sets them.
void registerButtonClasses(rt::ClassSpace& space);
