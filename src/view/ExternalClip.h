#pragma once

#include <memory>

#include "runtime/display/Sprite.h"

// A placeholder that the artists put where an extra asset of the page appears. Its own drawing
// only marks the place; named "ex_" + the asset's name, it shows that asset while it is on the
// display tree and asks the page controller for it again on every arrival.
class ExternalClip : public rt::Sprite {
 public:
  static constexpr const char* PREFIX = "ex_";

  ExternalClip();
  ~ExternalClip() override;

  // The attached content, or null.
  const std::shared_ptr<rt::DisplayObjectContainer>& child() const { return _chld; }

 protected:
  virtual void onRemovedFromStage(rt::Event& event);
  virtual void onAddedToStage(rt::Event& event);

 private:
  // Drops the marker drawing: every child that is not the content.
  void clearMarker();
  void attach();

  std::shared_ptr<rt::DisplayObjectContainer> _chld;
};
