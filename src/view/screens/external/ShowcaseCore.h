#pragma once

#include <memory>

#include "view/ScreenCore.h"

// The showcase overlay screen: the maker's other app with one button to its store page, opened
// through the device command (the parental gate comes first there).
class ShowcaseCore : public ScreenCore {
 public:
  explicit ShowcaseCore(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~ShowcaseCore() override;

  // Ready at once: nothing to load.
  void init() override;
  void dispose() override;
};
