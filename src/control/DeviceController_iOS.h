#pragma once

#include <functional>
#include <memory>
#include <string>

#include "interfaces/IDeviceTypeController.h"
#include "runtime/device/DialogEvent.h"
#include "runtime/device/Dialogs.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

class ParentalPopupCore;

// The one device command controller: the stars reset's confirmation (dialog 1) and every link
// out of the book, each opened only after the parental gate was solved. The addresses come from
// the deployment settings in GameModel and ExternalLinks; a link whose setting is empty is not
// offered at all. Must be owned by a shared_ptr (the gate's callbacks hold it weakly).
class DeviceController_iOS : public IDeviceTypeController,
                             public std::enable_shared_from_this<DeviceController_iOS> {
 public:
  // Makes a gate from the scenes package's ParentalControlPopup symbol.
  using GateFactory = std::function<std::shared_ptr<ParentalPopupCore>()>;

  explicit DeviceController_iOS(std::shared_ptr<rt::Stage> stage, GateFactory gateFactory = {});
  ~DeviceController_iOS() override;

  void execute(const std::string& name, Result result = nullptr,
               const std::shared_ptr<IDeviceTypeVO>& vo = nullptr) override;

  void setGateFactory(GateFactory factory) { _gateFactory = std::move(factory); }
  // The container that stops taking pointer input while a gate is open; when none is set, the
  // stage's descendant named "root".
  void setRoot(std::weak_ptr<rt::DisplayObjectContainer> root) { _root = std::move(root); }

  // The newest gate while it is shown (also during its slide-out), and the address behind it.
  std::shared_ptr<ParentalPopupCore> gate() const;
  const std::string& pendingAddress() const { return _address; }

 private:
  struct Shown;

  void resetStars();
  void redirect(const std::string& command, const std::string& address);
  void openGate(const std::string& address);
  void close(const std::shared_ptr<Shown>& shown, bool animate);
  void disposeGate(const std::shared_ptr<Shown>& shown);
  void onGood(const std::shared_ptr<Shown>& shown);
  void onStageDown(rt::Event& event);
  void onDialogClosed(rt::DialogEvent& event);
  void listenToDialogs(rt::Dialogs* dialogs);
  std::shared_ptr<rt::DisplayObjectContainer> root() const;
  void setRootInput(bool on);

  std::weak_ptr<rt::Stage> _stage;
  GateFactory _gateFactory;
  std::weak_ptr<rt::DisplayObjectContainer> _root;
  Result _result;
  std::string _address;
  std::shared_ptr<Shown> _gate;
  bool _listeningToStage = false;
  std::string _stageDownType;  // the press event's name when the listener was added
  std::weak_ptr<rt::EventDispatcher> _dialogs;
};
