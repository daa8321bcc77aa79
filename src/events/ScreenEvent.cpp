/*
 * Moves the type and the shared page record into the event.
 */
#include "events/ScreenEvent.h"

#include <utility>

ScreenEvent::ScreenEvent(std::string type, std::shared_ptr<IScreenVO> vo_)
    : rt::Event(std::move(type)), vo(std::move(vo_)) {}
