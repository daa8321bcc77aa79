/*
 * Builds an event that has no target until it is dispatched.
 */
#include "runtime/events/Event.h"

#include <utility>

namespace rt {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}

}  // namespace rt
