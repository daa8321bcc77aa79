// The contact sheet of the book's pictures: the headless book turned from the title page
// through all 23 pages, with three of the pictures between pages and the page index, each
// screenshot shrunk onto one PNG.
//
//   book-contact-sheet --app DIR --out FILE.png
//
// The build's "contact-sheet" target writes docs/contact-sheet.png with it. Exits 1 with one
// line on standard error when the book does not get through.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/BookProgram.h"
#include "app/HeadlessBook.h"
#include "app/ProgramOptions.h"
#include "runtime/render/RenderSurface.h"
#include "tools/lib/art/Pictures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 6;
constexpr int kShotW = 240, kShotH = 180, kGap = 8, kLabel = 20;
// The pictures between pages that the sheet shows, by the page they follow.
constexpr int kCutscenes[] = {0, 3, 7};

struct Shot {
  std::string label;
  cairo_surface_t* picture;
};

class Walk {
 public:
  explicit Walk(HeadlessBook& book) : _book(book) {}
  ~Walk() {
    for (auto& s : sheet()) cairo_surface_destroy(s.picture);
  }

  bool idle() { return _book.onPage(); }
  bool shown() { return _book.cutsceneShown(); }

  bool until(const std::function<bool()>& done) { return _book.runUntil(done, 3000, 0); }

  // The screen as it stands with the device held level, shrunk to a sheet cell; the pages
  // come first on the sheet, the other screens after them.
  void take(const std::string& label, bool page) {
    _book.move(_book.widthPx() / 2.0, _book.heightPx() / 2.0);
    for (int i = 0; i < 90; ++i) _book.frame();
    const rt::RenderSurface& screen = _book.renderer().surface();
    screen.flush();
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kShotW, kShotH);
    cairo_t* cr = cairo_create(cell);
    cairo_scale(cr, static_cast<double>(kShotW) / screen.width(),
                static_cast<double>(kShotH) / screen.height());
    cairo_set_source_surface(cr, screen.cairoSurface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    (page ? pages : others).push_back({label, cell});
  }

  std::vector<Shot> sheet() const {
    std::vector<Shot> all = pages;
    all.insert(all.end(), others.begin(), others.end());
    return all;
  }

 private:
  std::vector<Shot> pages, others;
  HeadlessBook& _book;
};

void writeSheet(const std::vector<Shot>& shots, const std::string& path) {
  const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
  const int w = kColumns * (kShotW + kGap) + kGap, h = rows * (kShotH + kLabel + kGap) + kGap;
  assets::writePicture(path, w, h, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.96, 0.94, 0.9);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    for (size_t i = 0; i < shots.size(); ++i) {
      const double x = kGap + (i % kColumns) * (kShotW + kGap);
      const double y = kGap + (i / kColumns) * (kShotH + kLabel + kGap);
      cairo_set_source_surface(cr, shots[i].picture, x, y);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0.23, 0.18, 0.36);
      cairo_move_to(cr, x + 2, y + kShotH + 15);
      cairo_show_text(cr, shots[i].label.c_str());
    }
  });
}

int fail(const std::string& why) {
  std::fprintf(stderr, "book-contact-sheet: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  if (!args.count("--app") || !args.count("--out")) {
    std::fprintf(stderr, "usage: book-contact-sheet --app DIR --out FILE.png\n");
    return 2;
  }
  const fs::path app = fs::absolute(args["--app"]);
  const fs::path storage = fs::temp_directory_path() / "book-contact-sheet";
  fs::remove_all(storage);
  ProgramOptions options;
  options.headless = true;
  options.appDir = app.string();
  options.storage = storage.string();
  options.language = "en";
  options.screenWidth = 1024;
  options.screenHeight = 768;
  if (BookProgram::setUp(options, (app.parent_path() / "zorp-and-nibbet").string()) != 0) {
    return fail("the book cannot be set up");
  }
  {
    HeadlessBook book(1024, 768, [](std::string_view) {});
    book.start();
    Walk walk(book);
    if (!walk.until([&] { return walk.idle(); })) return fail("the title page never came");
    for (int page = 0; page < 23; ++page) {
      walk.take("page " + std::to_string(page), true);
      if (page == 22) break;
      book.tap(page == 0 ? 512 : 974, page == 0 ? 690 : 718);
      if (!walk.until([&] { return walk.shown(); })) return fail("no picture after a page");
      if (std::find(std::begin(kCutscenes), std::end(kCutscenes), page) != std::end(kCutscenes)) {
        walk.take("after page " + std::to_string(page), false);
      }
      book.tap(974, 718);
      if (!walk.until([&] { return walk.idle(); })) return fail("a page never came");
    }
    // The index over the last page.
    book.tap(985, 45);
    for (int i = 0; i < 60; ++i) book.frame();
    walk.take("index", false);
    writeSheet(walk.sheet(), args["--out"]);
  }
  fs::remove_all(storage);
  return 0;
}
