#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/IDeviceTypeController.h"
#include "interfaces/IGameModel.h"
#include "runtime/assets/AssetContext.h"
#include "runtime/display/Stage.h"
#include "runtime/formats/XmlDocument.h"
#include "vobjects/ConfigVO.h"

class AccController;
class FrameController;
class SoundController;
class LectorController;

// The state that outlives a page: the parsed configuration, the controllers reached through the
// model, and the lists the application shares with the scenes package.
class GameModel : public IGameModel {
 public:
  // Deployment settings, overwritten by the platform's application class.
  static inline std::string APP_ID;
  static inline std::string STORE_URL_PREFIX;
  static inline std::string REVIEW_URL_PREFIX;
  static inline std::string SHOWCASE_APP_ID;

  // Throws SingletonError while the instance exists; use getInstance().
  GameModel();

  static GameModel& getInstance();
  // Drops the instance; the next getInstance() makes a fresh one (tests, shutdown).
  static void releaseInstance();

  // Parses the configuration, keeps the stage and hands it to the frame queue; frees the
  // document when disposeXML is true. Returns false when the configuration is incomplete.
  bool init(rt::XmlDocument& xml, rt::Stage* stage, bool disposeXML = true);

  const std::shared_ptr<ConfigVO>& config() const { return _config; }
  rt::Stage* stage() const { return _stage; }

  std::shared_ptr<IDeviceTypeController> deviceTypeController() const override {
    return _deviceTypeController;
  }
  void setDeviceTypeController(std::shared_ptr<IDeviceTypeController> controller) {
    _deviceTypeController = std::move(controller);
  }

  // The page classes in book order, by class name; writing it sets the page count.
  const std::vector<std::string>& screensList() const { return _screensList; }
  void setScreensList(std::vector<std::string> list);

  bool simulateAccelerometer = false;
  // The view's root container "root": every page, overlay and the navigation bar.
  std::weak_ptr<rt::DisplayObjectContainer> containers;
  std::shared_ptr<AccController> accController;
  FrameController* frameController = nullptr;
  std::shared_ptr<SoundController> soundController;
  std::shared_ptr<LectorController> lectorController;
  // Every asset load of the book goes through it (the application's own class space plugs in).
  std::shared_ptr<rt::AssetContext> loaderContext = std::make_shared<rt::AssetContext>();
  bool neverRateAgain = false;
  // The classes the application itself provides to the scenes package's pages.
  std::vector<std::string> registeredClasses = {"CoreTapButton",
                                                "ClickAndHold",
                                                "MultiFPSMovieClip",
                                                "S06",
                                                "S07",
                                                "S07_PlanStatek",
                                                "S08",
                                                "S11",
                                                "S22",
                                                "FirstStarText_00",
                                                "ExternalClip"};
  std::string credits = "Credits";
  std::string showcase = "Showcase";

 private:
  std::shared_ptr<ConfigVO> _config;
  rt::Stage* _stage = nullptr;
  std::shared_ptr<IDeviceTypeController> _deviceTypeController;
  std::vector<std::string> _screensList;
  bool _screensListSet = false;

  static inline std::unique_ptr<GameModel> _instance;
};
