#pragma once

#include <memory>
#include <string>

#include "runtime/display/Point.h"

namespace rt {
class DisplayObject;
}

// Moves one parallax plane against the tilt shift, by its factor.
class PerspectiveObject {
 public:
  static constexpr double KEEP_FACTOR = -1;

  // Keeps the plane, its name and its position now; the default factor keeps the previous one.
  void init(std::shared_ptr<rt::DisplayObject> plane, double factor = KEEP_FACTOR);
  // The plane at its start position moved by the shift times the factor (x against it).
  void update(const rt::Point& shift);
  // Stops every timeline inside the plane, at any depth; the plane's own goes on.
  void stop();
  void dispose();

  const std::shared_ptr<rt::DisplayObject>& reference() const { return _reference; }
  const std::string& referenceName() const { return _referenceName; }
  // Part of the mover's interface; nothing in the book calls it.
  const rt::Point& startPoint() const { return _startPoint; }
  double mnoznik() const { return _mnoznik; }
  void setMnoznik(double value) { _mnoznik = value; }

 private:
  std::shared_ptr<rt::DisplayObject> _reference;
  std::string _referenceName;
  rt::Point _startPoint;
  double _mnoznik = 0;
};
