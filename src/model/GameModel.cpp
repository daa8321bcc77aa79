/*
 * Creates the single model on first request and fills it from the configuration document. The page
 * list may be set before or after init(); either way its size ends up in the configuration's page
 * count.
 */
#include "model/GameModel.h"

#include "control/AccController.h"
#include "control/FrameController.h"
#include "utils/SingletonError.h"

GameModel::GameModel() {
  // getInstance() stores the pointer only after construction, so its own call passes this check.
  if (_instance) throw SingletonError("GameModel");
}

GameModel& GameModel::getInstance() {
  if (!_instance) _instance.reset(new GameModel());
  return *_instance;
}

void GameModel::releaseInstance() { _instance.reset(); }

bool GameModel::init(rt::XmlDocument& xml, rt::Stage* stage, bool disposeXML) {
  _config = std::make_shared<ConfigVO>();
  // A list set before init() had no configuration to write to, so its size is carried over here.
  if (_screensListSet) _config->screenCount = static_cast<unsigned>(_screensList.size());
  const bool complete = _config->init(xml.root());
  accController = std::make_shared<AccController>(*this);
  frameController = &FrameController::getInstance();
  _stage = stage;
  // The tilt controller reads the parsed sample interval, so it comes after the parsing.
  accController->init(stage);
  frameController->init(stage);
  if (disposeXML) xml.release();
  return complete;
}

void GameModel::setScreensList(std::vector<std::string> list) {
  _screensList = std::move(list);
  _screensListSet = true;
  if (_config) _config->screenCount = static_cast<unsigned>(_screensList.size());
}
