/*
 * Wraps one ScreenIndex, made at construction, and manages its place in the root's child list.
 * attach and detach change that place, while the other calls go to the overlay itself.
 */
#include "control/ScreenIndexTurns.h"

#include <utility>

#include "view/components/ScreenIndex.h"

ScreenIndexTurns::ScreenIndexTurns(GameModel& model, rt::EventDispatcher& hub,
                                   std::shared_ptr<rt::DisplayObjectContainer> root,
                                   std::shared_ptr<rt::DisplayObject> navigation)
    : _model(model),
      _hub(hub),
      _index(std::make_shared<ScreenIndex>()),
      _root(std::move(root)),
      _navigation(std::move(navigation)) {}

ScreenIndexTurns::~ScreenIndexTurns() = default;

void ScreenIndexTurns::attach() {
  if (!_root) return;
  // Taking the navigation's own index pushes the navigation up: if it was at 3, the overlay gets 3
  // and the navigation 4. Otherwise the overlay goes on top.
  const int below = _navigation && _navigation->parent() == _root.get()
                        ? _root->getChildIndex(_navigation.get())
                        : _root->numChildren();
  _root->addChildAt(_index, below);
}

void ScreenIndexTurns::detach() {
  if (_index->parent()) _index->parent()->removeChild(_index.get());
}

void ScreenIndexTurns::init() { _index->init(_model, _hub); }
void ScreenIndexTurns::show() { _index->show(); }
void ScreenIndexTurns::hide() { _index->hide(); }
void ScreenIndexTurns::dispose() { _index->dispose(); }
int ScreenIndexTurns::newIndexID() const { return _index->newIndexID(); }
