#include "runtime/base/Memory.h"

namespace rt {

void gcHint(double) {}

}  // namespace rt
