/*
 * Reports a change to a page together with its record; the event shares ownership, so the record
 * lives at least as long as the event.
 */
#pragma once

#include <memory>
#include <string>

#include "interfaces/IScreenVO.h"
#include "runtime/events/Event.h"

class ScreenEvent : public rt::Event {
 public:
  static constexpr const char* INIT_COMPLETED = "SE.INIT_COMPLETED";
  static constexpr const char* STATE_CHANGED = "SE.STATE_CHANGED";
  static constexpr const char* PARAMS_UPDATED = "SE.PARAMS_UPDATED";

  ScreenEvent(std::string type, std::shared_ptr<IScreenVO> vo);

  // The page record concerned, or null.
  std::shared_ptr<IScreenVO> vo;
};
