#include "view/screens/screen_22/S22.h"

#include "params/StarsParam.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/InteractiveObject.h"
#include "view/buttons/CoreTapButton.h"

S22::S22(std::shared_ptr<const rt::Timeline> timeline) : ScreenCore(std::move(timeline)) {
  _gallery = getChild<rt::DisplayObjectContainer>("plan_obrazy");
  _open = StarsParam::allStarsFound();
  if (_open) {
    if (auto cover = getChildByName("plan_mis")) cover->setVisible(false);
    if (!_gallery) return;
    for (const auto& child : _gallery->children()) {
      auto picture = std::dynamic_pointer_cast<CoreTapButton>(child);
      if (!picture) continue;
      // A picture calls back only for a press at rest, after it has started its next step.
      std::weak_ptr<CoreTapButton> weak = picture;
      picture->onTapFunction = [this, weak](CoreTapButton&) { bringToFront(weak); };
    }
  } else if (_gallery) {
    _gallery->setMouseEnabled(false);
    _gallery->setMouseChildren(false);
    for (const auto& child : _gallery->children()) {
      if (auto* interactive = dynamic_cast<rt::InteractiveObject*>(child.get())) {
        interactive->setMouseEnabled(false);
      }
    }
  }
}

S22::~S22() { dropCallbacks(); }

void S22::bringToFront(const std::weak_ptr<CoreTapButton>& picture) {
  auto p = picture.lock();
  // Adding a child that is already there moves it to the top of the plane.
  if (p && _gallery && p->parent() == _gallery.get()) _gallery->addChild(p);
}

void S22::dropCallbacks() {
  if (!_gallery) return;
  for (const auto& child : _gallery->children()) {
    if (auto* picture = dynamic_cast<CoreTapButton*>(child.get())) picture->onTapFunction = nullptr;
  }
}

void S22::dispose() {
  dropCallbacks();
  _gallery.reset();
  ScreenCore::dispose();
}
