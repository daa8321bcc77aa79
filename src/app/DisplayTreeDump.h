#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace rt {
class DisplayObject;
}

// The display tree as JSON, from an object down: per node its name, the class or symbol it was
// made from, its bounds in screen pixels, visibility, pointer switches, the frame of a timeline
// and its children. What a script's "dump FILE.json" writes: it shows where things are and
// which can be pressed, where a screenshot only shows what they look like.
class DisplayTreeDump {
 public:
  // pixelsPerUnit turns stage units into screen pixels.
  static nlohmann::json dump(const rt::DisplayObject& root, double pixelsPerUnit);
  // The class name of an object: the "className" slot when the class space set one, else its
  // C++ class without namespace.
  static std::string classOf(const rt::DisplayObject& object);
  static bool write(const rt::DisplayObject& root, double pixelsPerUnit, const std::string& path,
                    std::string* error);
};
