#include "vobjects/SuspendVO.h"
