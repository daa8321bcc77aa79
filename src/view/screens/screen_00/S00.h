#pragma once

#include <memory>

#include "view/ScreenCore.h"

// The title page: its behaviour lies in its start button, title button, first-star hint and
// props, so the page itself adds nothing to the page base.
class S00 : public ScreenCore {
 public:
  explicit S00(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S00() override;
};
