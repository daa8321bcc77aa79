/*
 * Fills one page record from its screen element. The order of reading matters in two places: the
 * id comes first because the default asset folder is built from it, and the exclusions come before
 * the layers because they decide which layers are kept. The lists are emptied before they are
 * filled, so reading again does not add to the old entries.
 */
#include "vobjects/ScreenVO.h"

#include <algorithm>
#include <cstdio>

#include "runtime/base/Log.h"
#include "utils/XmlUtils.h"

namespace {

ExcludeElementVO readExclude(const rt::XmlNode& node) {
  ExcludeElementVO vo;
  vo.name = node.attributeOr("name", "");
  for (const rt::XmlNode& child : node.children("element")) {
    vo.elements.push_back(readExclude(child));
  }
  return vo;
}

// Pads to at least two digits without cutting longer ids: 7 gives "07", 123 gives "123". The
// buffer has room for any 32-bit int with its sign.
std::string twoDigits(int id) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", id);
  return buffer;
}

}  // namespace

void ScreenVO::init(const rt::XmlNode& xml, const XmlNamespace& ns) {
  _id = XmlUtils::intOr(xml, "id", 0);
  useAccelerometer = XmlUtils::isTrue(xml, "accelerometer");
  type = xml.attributeOr("type", "");
  musicName = xml.attributeOr("musicName", "");
  lectorName = xml.attributeOr("lectorName", "");
  // Narration starts by itself unless the attribute is present and not true; leaving it out means
  // yes.
  lectorAutoPlay = !xml.hasAttribute("autoLector") || XmlUtils::isTrue(xml, "autoLector");
  stars = XmlUtils::intOr(xml, "stars", STARS_PER_SCREEN_DEFAULT);
  if (stars < 0 || stars > STARS_PER_SCREEN_MAX) {
    // More than 9 could not be stored; keep the record within what the store can hold.
    rt::debugLog("ERROR: screen " + std::to_string(_id) + " stars " + std::to_string(stars) +
                 " outside 0.." + std::to_string(STARS_PER_SCREEN_MAX));
    stars = std::clamp(stars, 0, STARS_PER_SCREEN_MAX);
  }
  if (xml.hasAttribute("starsBar")) showStarsBar = XmlUtils::isTrue(xml, "showStarsBar");

  cutscene = std::make_shared<CutsceneVO>();
  cutscene->init(xml.child("cutscene"));

  exclude.clear();
  for (const rt::XmlNode& node : xml.child("exclude", ns.uri).children("element")) {
    exclude.push_back(readExclude(node));
  }

  layers.clear();
  for (const rt::XmlNode& node : xml.child("layers").children("layer")) {
    auto layer = std::make_shared<AccelerometerLayerVO>();
    layer->init(node);
    // A plane removed whole on this performance class has no parallax.
    const bool removed = std::any_of(exclude.begin(), exclude.end(), [&](const auto& e) {
      // Only the outermost exclusions are compared. One with elements of its own removes parts
      // inside the plane, so the plane stays and keeps its layer.
      return e.name == layer->clipName && e.removesWhole();
    });
    if (!removed) layers.push_back(std::move(layer));
  }
  layersCount = static_cast<int>(layers.size());

  toload.reset();
  toloadParams.reset();
  // The two lists run in parallel, entry i of one belonging to entry i of the other. A load
  // element without children leaves both set but empty, which differs from unset.
  if (const rt::XmlNode load = xml.child("load")) {
    toload.emplace();
    toloadParams.emplace();
    for (const rt::XmlNode& node : load.children("element")) {
      toload->push_back(node.attributeOr("name", ""));
      LoadParamsVO params;
      params.url = node.attributeOr("url", twoDigits(_id) + "/");
      params.type = node.attributeOr("type", "swf");
      params.x = XmlUtils::numberOr(node, "x", 0);
      params.y = XmlUtils::numberOr(node, "y", 0);
      toloadParams->push_back(std::move(params));
    }
  }
}
