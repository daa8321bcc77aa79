#pragma once

#include <string>

// Where and how one extra asset of a page is loaded.
struct LoadParamsVO {
  // The folder under the external assets folder ("07/").
  std::string url;
  // The extension: "swf" for a packaged animation, an image type otherwise.
  std::string type = "swf";
  double x = 0;
  double y = 0;
};
