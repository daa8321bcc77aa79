/*
 * Forwards each external-screen call to an owned ExternalScreenController and places the container
 * its screens appear in. The constructor hands that container to the controller; attach() is the
 * separate step that puts it into the root.
 */
#include "control/ExternalScreensTurns.h"

#include <utility>

#include "control/ExternalScreenController.h"

ExternalScreensTurns::ExternalScreensTurns(GameDispatcher& hub,
                                           std::shared_ptr<rt::DisplayObjectContainer> root,
                                           std::shared_ptr<rt::DisplayObjectContainer> container,
                                           std::shared_ptr<rt::DisplayObject> starsBarContainer)
    : _controller(std::make_unique<ExternalScreenController>(hub)),
      _root(std::move(root)),
      _container(std::move(container)),
      _starsBarContainer(std::move(starsBarContainer)) {
  _controller->setScreenContainer(_container);
}

// Defined here, where ExternalScreenController is a complete type, because unique_ptr needs that
// to delete it.
ExternalScreensTurns::~ExternalScreensTurns() = default;

void ExternalScreensTurns::attach() {
  if (!_root || !_container) return;
  // Leaves the root before the index is read. With the container at 1 and the stars bar at 3,
  // removal drops the bar to 2, so the container goes back in at 3.
  if (_container->parent() == _root.get()) _root->removeChild(_container.get());
  const int above = _starsBarContainer && _starsBarContainer->parent() == _root.get()
                        ? _root->getChildIndex(_starsBarContainer.get()) + 1
                        : 0;
  _root->addChildAt(_container, above);
}

bool ExternalScreensTurns::show(int screenID) { return _controller->show(screenID); }
void ExternalScreensTurns::hide() { _controller->hide(); }
void ExternalScreensTurns::freeze() { _controller->freeze(); }
void ExternalScreensTurns::restore() { _controller->restore(); }
void ExternalScreensTurns::dispose() { _controller->dispose(); }
