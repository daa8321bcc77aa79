/*
 * Adapts a Cutscene to the ITurnCutscene interface, passing steps, direction and life-cycle calls
 * straight through. Listeners added through events() sit on the cut-scene itself, so its own
 * events reach them without being sent again.
 */
#include "control/CutsceneTurns.h"

#include <utility>

#include "view/components/Cutscene.h"

CutsceneTurns::CutsceneTurns(std::shared_ptr<Cutscene> cutscene,
                             std::shared_ptr<rt::DisplayObjectContainer> container)
    : _cutscene(std::move(cutscene)), _container(std::move(container)) {}

rt::EventDispatcher& CutsceneTurns::events() { return *_cutscene; }
void CutsceneTurns::init(int direction) { _cutscene->init(direction); }
void CutsceneTurns::hide() { _cutscene->hide(); }
void CutsceneTurns::tweenOut() { _cutscene->tweenOut(); }
void CutsceneTurns::dispose() { _cutscene->dispose(); }
void CutsceneTurns::freeze() { _cutscene->freeze(); }
void CutsceneTurns::restore() { _cutscene->restore(); }
int CutsceneTurns::direction() const { return _cutscene->direction; }
void CutsceneTurns::setDirection(int direction) { _cutscene->direction = direction; }

void CutsceneTurns::attach() {
  if (_container) _container->addChild(_cutscene);
}

void CutsceneTurns::detach() {
  // Goes by the actual parent and not by _container, so a cut-scene that was never attached is
  // left alone.
  if (_cutscene->parent()) _cutscene->parent()->removeChild(_cutscene.get());
}
