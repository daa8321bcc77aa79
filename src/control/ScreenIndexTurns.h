#pragma once

#include <memory>

#include "interfaces/IIndexOverlay.h"
#include "runtime/display/DisplayObjectContainer.h"

class GameModel;
class ScreenIndex;
namespace rt {
class EventDispatcher;
}

// The page index as the state machine drives it: a new overlay per opening, inserted into the
// view's root just below the navigation bar.
class ScreenIndexTurns : public IIndexOverlay {
 public:
  ScreenIndexTurns(GameModel& model, rt::EventDispatcher& hub,
                   std::shared_ptr<rt::DisplayObjectContainer> root,
                   std::shared_ptr<rt::DisplayObject> navigation);
  ~ScreenIndexTurns() override;

  void attach() override;
  void detach() override;
  void init() override;
  void show() override;
  void hide() override;
  void dispose() override;
  int newIndexID() const override;

  const std::shared_ptr<ScreenIndex>& overlay() const { return _index; }

 private:
  GameModel& _model;
  rt::EventDispatcher& _hub;
  std::shared_ptr<ScreenIndex> _index;
  std::shared_ptr<rt::DisplayObjectContainer> _root;
  std::shared_ptr<rt::DisplayObject> _navigation;
};
