#pragma once

#include <memory>

#include "view/buttons/CoreTapButton.h"

// The book's title on the title page: a press has the narrator read it.
class TitleButton_00 : public CoreTapButton {
 public:
  explicit TitleButton_00(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~TitleButton_00() override;
};
