#pragma once

#include <memory>

#include "view/buttons/SimpleTouchButton.h"

// The title page's start button: always active on the display tree, a press plays "00_start"
// and turns to the next page.
class StartButton : public SimpleTouchButton {
 public:
  explicit StartButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~StartButton() override;

 protected:
  void onAddedToStage(rt::Event& event) override;
  void onTap(rt::Event& event) override;
};
