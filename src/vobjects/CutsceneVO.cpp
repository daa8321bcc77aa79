/*
 * Reads a page's closing picture and picks its file by language. A single image is used whatever
 * its lang attribute says; otherwise the images are sorted by lang, and other languages are
 * ignored.
 */
#include "vobjects/CutsceneVO.h"

#include "model/LanguageModel.h"
#include "utils/XmlUtils.h"

void CutsceneVO::init(const rt::XmlNode& xml) {
  const auto images = xml.children("image");
  if (images.size() == 1) {
    image = XmlUtils::trimmedText(images.front());
  } else {
    for (const rt::XmlNode& node : images) {
      const std::string lang = node.attributeOr("lang", "");
      if (lang == LanguageModel::PL) imagePL = XmlUtils::trimmedText(node);
      if (lang == LanguageModel::EN) imageEN = XmlUtils::trimmedText(node);
    }
  }
  handsImageID = XmlUtils::intOr(xml, "handsID", -1);
  musicName = xml.attributeOr("musicName", "");
  lectorName = xml.attributeOr("lectorName", "");
  imageLayers.clear();
  for (const rt::XmlNode& node : xml.child("layers").children("layer")) {
    auto layer = std::make_shared<AccelerometerLayerVO>();
    layer->init(node);
    imageLayers.push_back(std::move(layer));
  }
  imageLayersCount = static_cast<int>(imageLayers.size());
}

std::string CutsceneVO::imageURL() const {
  if (!image.empty()) return image;
  // Reached only without a common file. The language is dereferenced unchecked, so one must be
  // selected before this call.
  const LanguageVO* language = LanguageModel::getInstance().language;
  return language->id() == LanguageModel::LANGUAGE_PL.id() ? imagePL : imageEN;
}
