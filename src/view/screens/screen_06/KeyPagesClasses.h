#pragma once

namespace rt {
class ClassSpace;
}

// Puts the classes of the two pages that share the key into the class space under their names,
// so that the package's symbols extend them: "S06" (the beach), "S08", "S08_KluczButton" and
// "S08_Bubble" (the sea floor). Page 8 then makes its bubbles from the package's bubble symbol.
void registerKeyPagesClasses(rt::ClassSpace& space);
