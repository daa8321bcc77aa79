/*
 * Builds a button event, keeping the button as a plain pointer it does not own.
 */
#include "events/GameButtonEvent.h"

#include <utility>

GameButtonEvent::GameButtonEvent(CoreTapButton* button_, std::string type, bool bubbles,
                                 std::string id_)
    : rt::Event(std::move(type), bubbles), button(button_), id(std::move(id_)) {}
