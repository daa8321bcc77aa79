#pragma once

#include <memory>

#include "interfaces/IGameModel.h"
#include "runtime/assets/AssetContext.h"

// Static references for components that must not depend on the model's class.
class GameParams {
 public:
  // Set by the application view when it reaches the stage.
  static inline IGameModel* model = nullptr;
  // The loading context of the book's loads and of the scenes package; made by initContext().
  static inline std::shared_ptr<rt::AssetContext> context;

  // Makes a fresh loading context and makes it the loading queues' default.
  static void initContext();
};
