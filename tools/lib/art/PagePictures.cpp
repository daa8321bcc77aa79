#include "tools/lib/art/PagePictures.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/package/ClassSpace.h"
#include "runtime/package/PackageLoader.h"
#include "runtime/render/RenderSurface.h"
#include "runtime/render/Renderer.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

// The book's own classes (page classes, clip and button bases) are not part of the package; a
// first frame looks the same with plain timeline clips in their place.
void standInForOutsideClasses(rt::ClassSpace& space, const rt::PackageDefinition& pkg) {
  std::set<std::string> inside;
  for (const auto& s : pkg.symbols) inside.insert(s.name);
  auto need = [&](const std::string& name) {
    if (name.empty() || inside.count(name) || space.hasClass(name)) return;
    space.registerClass(name, rt::factoryOf<rt::MovieClip>());
  };
  for (const auto& s : pkg.symbols) {
    need(s.base);
    for (const auto& c : s.timeline.children) {
      if (c.kind == rt::ChildDefinition::Kind::Symbol) need(c.className);
    }
  }
}

// Puts the extra asset into every placeholder "ex_NAME" of the tree whose file is there.
void fillPlaceholders(rt::ClassSpace& space, rt::DisplayObjectContainer& tree,
                      const fs::path& folder) {
  for (int i = 0; i < tree.numChildren(); ++i) {
    auto child = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(tree.getChildAt(i));
    if (!child) continue;
    const std::string& name = child->name();
    if (name.rfind("ex_", 0) == 0) {
      fs::path file = folder / (name.substr(3) + ".swf");
      if (fs::is_regular_file(file)) {
        auto pkg = std::make_shared<rt::PackageDefinition>(rt::PackageLoader::loadFile(file));
        if (auto content = space.addAnimation(pkg)) child->addChild(content);
      }
      continue;
    }
    fillPlaceholders(space, *child, folder);
  }
}

}  // namespace

struct PagePictures::State {
  fs::path app;
  rt::ClassSpace space;
};

PagePictures::PagePictures(const std::string& appDir) : _state(std::make_unique<State>()) {
  _state->app = appDir;
  auto pkg = std::make_shared<rt::PackageDefinition>(
      rt::PackageLoader::loadFile((_state->app / "assets/all").string()));
  standInForOutsideClasses(_state->space, *pkg);
  _state->space.addPackage(pkg);
}

PagePictures::~PagePictures() = default;

void PagePictures::draw(cairo_t* cr, const std::string& artwork, const std::string& extrasFolder,
                        double x, double y, double w, double h) const {
  auto page = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(_state->space.create(artwork));
  if (!page) throw std::runtime_error("the scenes package has no page " + artwork);
  fillPlaceholders(_state->space, *page, _state->app / "assets/external" / extrasFolder);
  // One frame on a stage runs the first frame's scripts (props stop, hide their parts).
  rt::Stage stage;
  stage.addChild(page);
  stage.runFrame();
  const int pw = static_cast<int>(std::ceil(w)), ph = static_cast<int>(std::ceil(h));
  rt::Renderer renderer(pw, ph);
  renderer.setScale(std::min(w / 1024.0, h / 768.0));
  renderer.render(stage);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, renderer.surface().cairoSurface(), x, y);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace assets
