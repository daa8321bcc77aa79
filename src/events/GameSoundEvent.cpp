/*
 * Builds a sound request; receivedSoundID keeps its default of 0 until a handler writes it.
 */
#include "events/GameSoundEvent.h"

#include <utility>

GameSoundEvent::GameSoundEvent(std::string type, std::string name_, std::string group_,
                               bool bubbles)
    : rt::Event(std::move(type), bubbles), name(std::move(name_)), group(std::move(group_)) {}
