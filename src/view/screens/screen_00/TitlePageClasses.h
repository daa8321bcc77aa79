#pragma once

namespace rt {
class ClassSpace;
}

// Puts the title page's classes into the class space under their names, so that the package's
// title page symbols extend them: "S00", "StartButton", "TitleButton_00", "FirstStarText_00".
void registerTitlePageClasses(rt::ClassSpace& space);
