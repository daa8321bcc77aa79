#pragma once

#include <memory>

#include "view/ScreenCore.h"

namespace rt {
class DisplayObjectContainer;
}
class CoreTapButton;

// The bonus gallery on the last page: it opens only when every star of the book has been found.
// Then the cover in front of it is gone and each picture zooms in and out and comes to the front
// when pressed; until then the pictures take no presses. Whether it is open is decided once, as
// the page is built: a star found or a stars reset meanwhile counts from the next visit.
class S22 : public ScreenCore {
 public:
  explicit S22(std::shared_ptr<const rt::Timeline> timeline = nullptr);
  ~S22() override;

  void dispose() override;

  bool galleryOpen() const { return _open; }
  // The gallery plane "plan_obrazy"; its children are the pictures.
  std::shared_ptr<rt::DisplayObjectContainer> gallery() const { return _gallery; }

 private:
  void bringToFront(const std::weak_ptr<CoreTapButton>& picture);
  void dropCallbacks();

  bool _open = false;
  std::shared_ptr<rt::DisplayObjectContainer> _gallery;
};
