/*
 * Walks the display tree depth first and turns each object into a JSON node that holds the nodes
 * of its children. The walk only reads the objects, and bounds are taken in one shared space and
 * then scaled, so nodes at different depths compare directly. Saving opens the file first, so an
 * unwritable path fails before the tree is walked.
 */
#include "app/DisplayTreeDump.h"

#include <cxxabi.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

namespace {

// Two decimals, halves away from zero: 12.3456 becomes 1234.56, then 1235, then 12.35.
double rounded(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

std::string DisplayTreeDump::classOf(const rt::DisplayObject& object) {
  if (const auto* name = object.slotAs<std::string>("className")) return *name;
  int status = 0;
  // The demangled text is allocated with malloc, so it must go back through free, not delete. If
  // demangling fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(object).name();
  // Keeps what follows the last "::", so "rt::MovieClip" gives "MovieClip".
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

nlohmann::json DisplayTreeDump::dump(const rt::DisplayObject& root, double pixelsPerUnit) {
  nlohmann::json node;
  node["name"] = root.name();
  node["class"] = classOf(root);
  // An object that is not on a stage is measured against the root of its own tree instead.
  const rt::DisplayObject* space =
      root.stage() ? static_cast<const rt::DisplayObject*>(root.stage()) : root.root();
  const rt::Rectangle b = root.getBounds(space);
  node["bounds"] = {rounded(b.x * pixelsPerUnit), rounded(b.y * pixelsPerUnit),
                    rounded(b.width * pixelsPerUnit), rounded(b.height * pixelsPerUnit)};
  node["visible"] = root.visible();
  if (root.isInteractive()) {
    node["mouseEnabled"] = static_cast<const rt::InteractiveObject&>(root).mouseEnabled();
  } else {
    node["mouseEnabled"] = false;
  }
  const auto* container = root.asContainer();
  node["mouseChildren"] = container ? container->mouseChildren() : false;
  if (const auto* clip = dynamic_cast<const rt::MovieClip*>(&root)) {
    node["frame"] = clip->currentFrame();
  }
  nlohmann::json children = nlohmann::json::array();
  if (container) {
    // Children keep the container's order, and a leaf still gets an empty array.
    for (const auto& child : container->children()) children.push_back(dump(*child, pixelsPerUnit));
  }
  node["children"] = std::move(children);
  return node;
}

bool DisplayTreeDump::write(const rt::DisplayObject& root, double pixelsPerUnit,
                            const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  out << dump(root, pixelsPerUnit).dump(1) << "\n";
  // Written only when the buffer goes: a full disk shows at the close.
  out.close();
  if (out.fail()) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}
