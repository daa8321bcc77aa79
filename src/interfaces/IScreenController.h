#pragma once

#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"

// How placeholder clips take the current page's extra assets.
class IScreenController {
 public:
  virtual ~IScreenController() = default;
  // The loaded asset of that name, or null.
  virtual std::shared_ptr<rt::DisplayObject> getExternalContent(const std::string& name) = 0;
};
