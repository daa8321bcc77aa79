/*
 * Hands the type to the base event and stores the star's number.
 */
#include "events/StarEvent.h"

#include <utility>

StarEvent::StarEvent(std::string type, int id_) : rt::Event(std::move(type)), id(id_) {}
