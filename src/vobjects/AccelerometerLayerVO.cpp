/*
 * Reads a layer from XML; a missing or empty factor becomes "default".
 */
#include "vobjects/AccelerometerLayerVO.h"

void AccelerometerLayerVO::init(const rt::XmlNode& xml) {
  clipName = xml.attributeOr("name", "");
  factor = xml.attributeOr("factor", "");
  if (factor.empty()) factor = FACTOR_DEFAULT;
}
