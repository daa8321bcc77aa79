#pragma once

namespace rt {
class ClassSpace;
}

// Puts the overlay screens' classes and their navigation bar buttons into the class space, so
// that the package's symbols extend them: "CreditsCore", "ShowcaseCore", "CreditsButton",
// "ShowcaseButton".
void registerExternalScreenClasses(rt::ClassSpace& space);
