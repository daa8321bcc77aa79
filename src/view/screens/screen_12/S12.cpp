/*
 * Ties the bulb's frame to the wall switch: the constructor wires the switch and sets the bulb
 * once, and each later press sets it again through showLight.
 */
#include "view/screens/screen_12/S12.h"

#include "runtime/display/MovieClip.h"
#include "view/buttons/TwoFrameButton.h"

namespace {

template <class T>
std::shared_ptr<T> childIn(const rt::DisplayObjectContainer& page, const char* holder,
                           const char* name) {
  auto container = page.getChild<rt::DisplayObjectContainer>(holder);
  return container ? container->getChild<T>(name) : nullptr;
}

}  // namespace

S12::S12(std::shared_ptr<const rt::Timeline> timeline) : ScreenCore(std::move(timeline)) {
  _switch = childIn<TwoFrameButton>(*this, "plan_jama", "wlacznik_btn");
  _bulb = childIn<rt::MovieClip>(*this, "plan_zarowka", "zarowka");
  // The callback runs after the switch has toggled, so it sees the new state.
  if (_switch) _switch->onTapFunction = [this](CoreTapButton&) { showLight(); };
  showLight();
}

S12::~S12() {
  // The switch may outlive the page, as lightSwitch() hands out shared ownership, so the callback
  // that captures the page is cleared.
  if (_switch) _switch->onTapFunction = nullptr;
}

void S12::showLight() {
  if (!_bulb) return;
  // Without a switch the bulb rests on its off frame.
  _bulb->gotoAndStop(_switch ? static_cast<int>(_switch->state()) : 1);
}

void S12::dispose() {
  if (_switch) _switch->dispose();
  _switch.reset();
  _bulb.reset();
  ScreenCore::dispose();
}
