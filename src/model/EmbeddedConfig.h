#pragma once

#include <string_view>

// The configuration document compiled into the program (content/config.xml).
class EmbeddedConfig {
 public:
  static std::string_view xml();
};
