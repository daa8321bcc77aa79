#pragma once

namespace rt {
class ClassSpace;
}

// Puts the cellar page's class into the class space under its name, so that the package's
// artwork of the page extends it: "S11". Its props and drawn clips need no code of their own.
void registerCellarPageClasses(rt::ClassSpace& space);
