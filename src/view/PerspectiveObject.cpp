/*
 * Places a plane at an offset from the position it had at init, so repeated updates do not add up.
 * After dispose the factor is 0, and an init that keeps the factor leaves update idle until a
 * positive one is set.
 */
#include "view/PerspectiveObject.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

void PerspectiveObject::init(std::shared_ptr<rt::DisplayObject> plane, double factor) {
  _reference = std::move(plane);
  _referenceName = _reference ? _reference->name() : std::string();
  _startPoint = _reference ? rt::Point{_reference->x(), _reference->y()} : rt::Point{};
  if (factor != KEEP_FACTOR) _mnoznik = factor;
}

void PerspectiveObject::update(const rt::Point& shift) {
  // The negated test also turns away a NaN factor. Start (100, 50), shift (20, 10) and factor 0.5
  // give (90, 55).
  if (!_reference || !(_mnoznik > 0)) return;
  _reference->setX(_startPoint.x - shift.x * _mnoznik);
  _reference->setY(_startPoint.y + shift.y * _mnoznik);
}

void PerspectiveObject::stop() {
  // The container's walk: the clips below the plane, not the plane's own timeline.
  if (auto* clip = dynamic_cast<rt::MovieClip*>(_reference.get()))
    clip->rt::DisplayObjectContainer::stopAllMovieClips();
}

void PerspectiveObject::dispose() {
  _reference.reset();
  _referenceName.clear();
  _startPoint = {};
  _mnoznik = 0;
}
