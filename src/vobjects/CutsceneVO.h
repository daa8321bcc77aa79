#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/IVO.h"
#include "runtime/formats/XmlNode.h"
#include "vobjects/AccelerometerLayerVO.h"

// The picture shown after a page: its file (one, or a Polish and an English one), hands,
// music, narration and tilt layers.
class CutsceneVO : public IVO {
 public:
  void init(const rt::XmlNode& xml);

  // The only file, or the Polish one in Polish and the English one otherwise.
  std::string imageURL() const;

  // Set when the record has one file for every language.
  std::string image;
  std::string imagePL;
  std::string imageEN;
  // -1 without handsID: names no hands entry.
  int handsImageID = -1;
  std::string musicName;
  std::string lectorName;
  std::vector<std::shared_ptr<AccelerometerLayerVO>> imageLayers;
  int imageLayersCount = 0;
};
