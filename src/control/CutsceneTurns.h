#pragma once

#include <memory>

#include "interfaces/ITurnCutscene.h"
#include "runtime/display/DisplayObjectContainer.h"

class Cutscene;

// The cut-scene as the state machine drives it: it goes into and out of the view's cut-scene
// container and reports its steps on itself.
class CutsceneTurns : public ITurnCutscene {
 public:
  CutsceneTurns(std::shared_ptr<Cutscene> cutscene,
                std::shared_ptr<rt::DisplayObjectContainer> container);

  rt::EventDispatcher& events() override;
  void init(int direction) override;
  void hide() override;
  void tweenOut() override;
  void dispose() override;
  void freeze() override;
  void restore() override;
  int direction() const override;
  void setDirection(int direction) override;
  void attach() override;
  void detach() override;

  const std::shared_ptr<Cutscene>& cutscene() const { return _cutscene; }

 private:
  std::shared_ptr<Cutscene> _cutscene;
  std::shared_ptr<rt::DisplayObjectContainer> _container;
};
