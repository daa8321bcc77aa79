/*
 * Passes the type and the bubbling flag on to the base event.
 */
#include "events/GameEvent.h"

#include <utility>

GameEvent::GameEvent(std::string type, bool bubbles) : rt::Event(std::move(type), bubbles) {}
