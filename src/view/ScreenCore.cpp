/*
 * The screen parent is a plain pointer that owns nothing; it starts as the page itself and dispose
 * clears it.
 */
#include "view/ScreenCore.h"

#include "events/ScreenEvent.h"

ScreenCore::ScreenCore(std::shared_ptr<const rt::Timeline> timeline)
    : rt::MovieClip(std::move(timeline)), _screenParent(this) {}

ScreenCore::~ScreenCore() = default;

void ScreenCore::dispose() { _screenParent = nullptr; }

void ScreenCore::inited() { dispatchEvent(ScreenEvent(ScreenEvent::INIT_COMPLETED, nullptr)); }
