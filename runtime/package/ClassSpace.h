#pragma once

// The class space: classes by name, each with a factory. The runtime's own classes ("MovieClip",
// "Sprite", "Shape") are there from the start; the application registers its classes (clip and
// button bases, page classes) before it loads a package; adding a package then adds its symbols.
// A name already defined keeps its definition: the application's classes win over symbols of
// the same name, and an earlier package's symbols over a later one's, except for a class that is
// registered as a symbol's class (registerSymbolClass), which the package's symbol dresses.
//
// Creating a symbol builds an object of the class it extends (following symbols that extend
// symbols down to a registered class) with the symbol's timeline: its frames, labels, the
// children it places and its frame scripts, which run through FrameScriptInterpreter with this
// space's hooks. A factory therefore takes the timeline to build with; it is null when the class
// itself is created by name. A class that has no timeline (a Sprite) gets the children placed on
// frame 1 as plain children and ignores the scripts.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Timeline.h"
#include "runtime/package/FrameScriptHooks.h"
#include "runtime/package/PackageDefinition.h"

namespace rt {

class BitmapData;

using ClassFactory =
    std::function<std::shared_ptr<DisplayObject>(std::shared_ptr<const Timeline> timeline)>;

// The factory of a class made from its timeline: T(std::shared_ptr<const Timeline>).
template <class T>
ClassFactory factoryOf() {
  return [](std::shared_ptr<const Timeline> timeline) -> std::shared_ptr<DisplayObject> {
    return std::make_shared<T>(std::move(timeline));
  };
}

// A class without a timeline (a plain container) shows what frame 1 places, as plain children.
void placeFrameOne(DisplayObjectContainer& target, const Timeline& timeline);

// The factory of a plain container class: T() with the symbol's frame-1 children.
template <class T>
ClassFactory containerFactoryOf() {
  return [](std::shared_ptr<const Timeline> timeline) -> std::shared_ptr<DisplayObject> {
    auto object = std::make_shared<T>();
    if (timeline) placeFrameOne(*object, *timeline);
    return object;
  };
}

class ClassSpace {
 public:
  // Limits on what one instance of a symbol builds, checked when its package is added: the
  // display tree is walked by recursion (building, drawing, stopping, dropping), so a chain of
  // nested symbols must stay far from the stack's end, and a symbol that places wide symbols
  // within wide symbols must not multiply into more objects than a page can hold.
  static constexpr int kMaxNesting = 64;
  static constexpr std::size_t kMaxObjects = 50000;

  // What an instance of a symbol builds: how many levels of display objects (itself and the
  // deepest chain of children below it), and at most how many display objects it holds at once
  // (itself and every child of every frame, nested children included).
  struct Size {
    int nesting = 1;
    std::size_t objects = 1;
  };

  ClassSpace();
  ~ClassSpace();
  ClassSpace(const ClassSpace&) = delete;
  ClassSpace& operator=(const ClassSpace&) = delete;

  // An application class; replaces an earlier registration of the same name. The factory must
  // accept a null timeline.
  void registerClass(const std::string& name, ClassFactory factory);
  // An application class that is the class of a package symbol of the same name: the symbol
  // (from the first package that brings one) gives the class its timeline, its frames, children
  // and frame scripts, and the class adds its own behaviour, such as frame scripts of its own.
  // Without such a symbol the factory gets no timeline. The symbol's base is not used.
  void registerSymbolClass(const std::string& name, ClassFactory factory);

  // Adds the package's symbols whose names are not yet defined, and returns their names. Every
  // class that a symbol extends or places must be defined by then (here or in the package),
  // and every symbol must keep within kMaxNesting and kMaxObjects; otherwise nothing is added
  // and PackageError names the first fault.
  std::vector<std::string> addPackage(std::shared_ptr<const PackageDefinition> package);

  // A packaged animation (what the configuration calls "swf"): adds the package as above and
  // makes its root symbol. PackageError when the package names no root.
  std::shared_ptr<DisplayObject> addAnimation(std::shared_ptr<const PackageDefinition> package);

  bool hasClass(const std::string& name) const;
  // True for registered classes (the runtime's and the application's), false for symbols.
  bool isRegistered(const std::string& name) const;
  // The package symbol behind a name; null for registered or unknown names.
  const SymbolDefinition* symbol(const std::string& name) const;
  // What an instance of the symbol builds; one level and one object for any other name.
  Size sizeOf(const std::string& name) const;

  // A new object of the class; null when the name is unknown.
  std::shared_ptr<DisplayObject> create(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> createAs(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(create(name));
  }
  // A factory for the class that looks the name up when it is called.
  std::function<std::shared_ptr<DisplayObject>()> factory(const std::string& name) const;
  // The timeline built for a symbol (shared by all its instances); null when not a symbol.
  std::shared_ptr<const Timeline> timeline(const std::string& name) const;

  // Every text this space made in several languages that still lives shows the locale's text,
  // whether it is on the display tree or not.
  void showLocale(const std::string& locale);

  FrameScriptHooks& hooks();

 private:
  std::map<std::string, Size> sizesOf(const PackageDefinition& package,
                                      const std::set<std::string>& incoming) const;

  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace rt
