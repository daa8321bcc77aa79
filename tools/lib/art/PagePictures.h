#pragma once

// The pages as the book first shows them, drawn by the runtime's own renderer from the built
// scenes package: each page artwork's first frame (its planes, props and star spots, and the
// extra assets its placeholders show), for the index's thumbnails.

#include <cairo.h>

#include <memory>
#include <string>

namespace assets {

class PagePictures {
 public:
  // Reads appDir's assets/all and the extra assets under assets/external/. Throws
  // std::runtime_error (or rt::PackageError) when the package cannot be read.
  explicit PagePictures(const std::string& appDir);
  ~PagePictures();
  PagePictures(const PagePictures&) = delete;
  PagePictures& operator=(const PagePictures&) = delete;

  // The page artwork class `artwork`, its 1024 x 768 design frame drawn into the w x h box at
  // (x, y) of cr, with the extra assets of assets/external/`extrasFolder`. Throws
  // std::runtime_error when the package has no such page.
  void draw(cairo_t* cr, const std::string& artwork, const std::string& extrasFolder, double x,
            double y, double w, double h) const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace assets
