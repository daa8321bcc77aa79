/*
 * Builds tweens for display objects from property names. Each name is looked up in a table of
 * member functions and bound to the object as a getter and a setter, and the resulting list goes
 * to Tween::to() together with the caller's custom properties.
 */
#include "runtime/tween/DisplayTween.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

namespace {

using Getter = double (DisplayObject::*)() const;
using Setter = void (DisplayObject::*)(double);

struct Accessor {
  std::string_view name;
  Getter get;
  Setter set;
};

// Only these names can be tweened, and they match exactly, case included. A new one needs a getter
// returning double and a setter taking double.
const Accessor kAccessors[] = {
    {"x", &DisplayObject::x, &DisplayObject::setX},
    {"y", &DisplayObject::y, &DisplayObject::setY},
    {"alpha", &DisplayObject::alpha, &DisplayObject::setAlpha},
    {"rotation", &DisplayObject::rotation, &DisplayObject::setRotation},
    {"scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX},
    {"scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY},
    {"width", &DisplayObject::width, &DisplayObject::setWidth},
    {"height", &DisplayObject::height, &DisplayObject::setHeight},
};

}  // namespace

TweenProperty DisplayTween::property(DisplayObject& object, std::string_view name, double end) {
  for (const auto& a : kAccessors) {
    if (a.name != name) continue;
    TweenProperty p;
    p.name = std::string(name);
    p.end = end;
    // A shared object is held weakly, so the tween does not prolong its life. Once it is gone,
    // reads give 0 and writes do nothing.
    if (std::shared_ptr<DisplayObject> owned = object.self()) {
      std::weak_ptr<DisplayObject> weak = owned;
      p.get = [weak, get = a.get]() {
        auto o = weak.lock();
        return o ? ((*o).*get)() : 0.0;
      };
      p.set = [weak, set = a.set](double v) {
        if (auto o = weak.lock()) ((*o).*set)(v);
      };
    } else {
      // Not shared: the owner keeps it alive for as long as it tweens it.
      DisplayObject* raw = &object;
      p.get = [raw, get = a.get]() { return (raw->*get)(); };
      p.set = [raw, set = a.set](double v) { (raw->*set)(v); };
    }
    return p;
  }
  // In to() this is thrown before Tween::to() is called, so one unknown name means no tween is
  // created.
  throw std::invalid_argument("no tweenable display property \"" + std::string(name) + "\"");
}

Tween::Ptr DisplayTween::to(DisplayObject& object, double duration, Values values,
                            TweenOptions options, std::vector<TweenProperty> custom) {
  std::vector<TweenProperty> properties;
  properties.reserve(values.size() + custom.size());
  // Named properties come first, followed by the custom ones in their given order.
  for (const auto& [name, end] : values) properties.push_back(property(object, name, end));
  for (auto& c : custom) properties.push_back(std::move(c));
  return Tween::to(&object, duration, std::move(properties), std::move(options));
}

}  // namespace rt
