#pragma once

namespace rt {
class ClassSpace;
}

// Points the frame scripts' sound requests and halts at the hub through S, so that the cues of
// every prop clip of the scenes package reach the sound system with their names and groups.
void registerPropSoundHooks(rt::ClassSpace& space);
