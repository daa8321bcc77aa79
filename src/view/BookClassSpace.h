#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/assets/AssetContext.h"

namespace rt {
class DisplayObject;
class Timeline;
}  // namespace rt

// The application's own class space: the clip and button bases the application provides, and
// the symbols of the scenes package and of every packaged animation loaded into it. One per
// process; the loading contexts of the book read through it.
class BookClassSpace {
 public:
  using Factory =
      std::function<std::shared_ptr<rt::DisplayObject>(std::shared_ptr<const rt::Timeline>)>;

  // An application class; it wins over a package symbol of the same name.
  static void registerClass(const std::string& name, Factory factory);
  // The clip and button bases of the book.
  static void registerBookClasses();

  // Packaged animations ("swf"): the package's symbols join the space and its root is made.
  static rt::AssetContext::AnimationReader animationReader();
  // The scenes package: its symbols join the space; the content is an empty sprite.
  static rt::AssetContext::AnimationReader packageReader();

  static bool hasClass(const std::string& name);
  // A new object of the class; null when unknown.
  static std::shared_ptr<rt::DisplayObject> create(const std::string& name);

  // Every text of the space made in several languages shows the locale's, on the display tree
  // or not (hidden buttons of the navigation bar among them).
  static void showLocale(const std::string& locale);

  // A fresh, empty space (tests, a new run).
  static void reset();
};
