#pragma once

// Private to the XML classes: the only place that sees the parser library.
#include <pugixml.hpp>

namespace rt {

struct XmlTree {
  pugi::xml_document document;
  bool released = false;
};

}  // namespace rt
