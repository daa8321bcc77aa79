#pragma once

#include "interfaces/IGameModel.h"

// Static references for components that must not depend on the model's class.
class GameParams {
 public:
  // Set by the application view when it reaches the stage.
  static inline IGameModel* model = nullptr;
};
