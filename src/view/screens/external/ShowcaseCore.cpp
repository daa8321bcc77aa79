/*
 * Wires the one button to the store command, reports ready without loading and disposes the button
 * with the screen.
 */
#include "view/screens/external/ShowcaseCore.h"

#include "params/DeviceTypeParams.h"
#include "params/GameParams.h"
#include "view/buttons/CoreTapButton.h"

ShowcaseCore::ShowcaseCore(std::shared_ptr<const rt::Timeline> timeline)
    : ScreenCore(std::move(timeline)) {
  if (auto button = getChild<CoreTapButton>("goto_btn")) {
    button->onTapFunction = [](CoreTapButton&) {
      // Without a model or a controller the press does nothing.
      if (!GameParams::model) return;
      if (auto controller = GameParams::model->deviceTypeController()) {
        controller->execute(DeviceTypeParams::SHOWCASE_REDIRECT);
      }
    };
  }
}

ShowcaseCore::~ShowcaseCore() = default;

void ShowcaseCore::init() { inited(); }

void ShowcaseCore::dispose() {
  // Looked up again by name because no pointer is kept, and before the base class is disposed.
  if (auto button = getChild<CoreTapButton>("goto_btn")) button->dispose();
  ScreenCore::dispose();
}
