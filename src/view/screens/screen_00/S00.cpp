/*
 * Only passes the timeline on to the page base.
 */
#include "view/screens/screen_00/S00.h"

S00::S00(std::shared_ptr<const rt::Timeline> timeline) : ScreenCore(std::move(timeline)) {}

S00::~S00() = default;
