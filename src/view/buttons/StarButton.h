#pragma once

#include <functional>
#include <memory>

#include "interfaces/IStarButton.h"
#include "view/buttons/CoreTapButton.h"

// The collectable star inside a star spot: it animates whenever it is shown, and hide() plays
// its disappearing animation, at whose end the hidden callback runs.
class StarButton : public CoreTapButton, public IStarButton {
 public:
  explicit StarButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~StarButton() override;

  // Plays the disappearing animation from the frame labelled "remove".
  void hide() override;
  void setOnHiddenFunction(std::function<void()> fn) override { _onRemove = std::move(fn); }
  void dispose() override;

 protected:
  // The end of the disappearing animation: stop and tell the spot.
  virtual void remove();

 private:
  std::function<void()> _onRemove;
};
