#pragma once

namespace rt {
class ClassSpace;
}

// Puts the page bases into the class space under their names, so that package symbols can
// extend them: "ScreenCore" (pages), "ExternalClip" (placeholders of extra assets) and
// "MultilanguageClip" (clips with a frame per language).
void registerPageClasses(rt::ClassSpace& space);
