#include "runtime/platform/Memory.h"

namespace rt {

void gcHint(double) {}

}  // namespace rt
