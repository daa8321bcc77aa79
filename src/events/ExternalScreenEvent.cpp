/*
 * Hands the type to the base event and stores the screen number.
 */
#include "events/ExternalScreenEvent.h"

#include <utility>

ExternalScreenEvent::ExternalScreenEvent(std::string type, int screenID_)
    : rt::Event(std::move(type)), screenID(screenID_) {}
