/*
 * Draws the book's still pictures with cairo and saves them as PNG or JPEG files. The public write
 * functions hand a drawing callback to writePicture, which owns the surface and context, runs the
 * callback and passes the finished pixels to writeSurface for encoding. The small helpers either
 * add a path for the caller to fill or clip, or paint directly in the context's current
 * coordinates, so a caller translates, scales or clips first. Positions on the index come from
 * indexTile and indexStarSlot, and the drawing there follows them. Nothing is random: seeds and
 * fixed steps give the same picture on each run.
 */
#include "tools/lib/art/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/render/TextPainter.h"

namespace assets {
namespace {

// The colour is 0xRRGGBB and its top byte is ignored; opacity comes only from `a`. For example
// 0xF4A259 becomes 244/255, 162/255, 89/255.
void rgb(cairo_t* cr, unsigned c, double a = 1) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                        (c & 0xFF) / 255.0, a);
}

// Adds a path only; the caller fills it or clips to it. The radius should be at most half the
// shorter side, or the corner arcs cross.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without a new sub-path, cairo would join the current point to the first arc with a stray line.
  // The straight sides come from the same joining between one arc and the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Adds a path only: ten corners 36 degrees apart, starting at the top, alternating between r and
// 0.45 r, which makes five points.
void star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = i % 2 ? r * 0.45 : r;
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// Text centred on (cx, y) within `width`, set by the runtime's own text painter so that the
// pictures use the fonts and fallbacks the book shows.
void text(cairo_t* cr, const std::string& s, double cx, double y, double width, double size,
          unsigned color, bool bold = true) {
  rt::TextStyle style;
  style.size = size;
  style.color = color;
  style.bold = bold;
  style.align = rt::TextStyle::Align::Center;
  style.wordWrap = true;
  style.width = width;
  rt::TextPainter& painter = rt::TextPainter::shared();
  // The measured height depends on the font, wrapping and width, so those must be set first. The
  // gutter is added above and below, with 2 pixels to spare.
  style.height = painter.measure(s, style).height + 2 * rt::TextPainter::kGutter + 2;
  cairo_save(cr);
  cairo_translate(cr, cx - width / 2, y);
  painter.draw(cr, nullptr, s, style);
  cairo_restore(cr);
}

// Five equal bumps on the line `base`, filled down to h. Both control points of a curve sit at
// `peak`, so the hill itself rises three quarters of that height.
void hills(cairo_t* cr, double w, double h, double base, unsigned color, int seed) {
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, base);
  double step = w / 5;
  for (int i = 0; i < 5; ++i) {
    // The control height cycles through 50, 80 and 110: seed 3 gives 50, 80, 110, 50, 80.
    double peak = base - 50 - 30 * ((seed + i) % 3);
    cairo_curve_to(cr, i * step + step * 0.3, peak, i * step + step * 0.7, peak, (i + 1) * step,
                   base);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  rgb(cr, color);
  cairo_fill(cr);
}

// Paints from the origin and fills the whole clip, so a caller wanting it in a smaller box must
// clip and translate first.
void landscape(cairo_t* cr, double w, double h, int seed) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.78, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.96, 0.88);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  rgb(cr, 0xFFF2A8);
  cairo_arc(cr, w * (0.15 + 0.1 * (seed % 7)), h * 0.18, h * 0.08, 0, 2 * M_PI);
  cairo_fill(cr);
  hills(cr, w, h, h * 0.62, 0x9CCB86, seed);
  // The next seed shifts the order of the peaks, so the near ridge does not repeat the far one.
  hills(cr, w, h, h * 0.78, 0x6FAF6A, seed + 1);
}

void writeSurface(cairo_surface_t* surface, const std::string& path) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::string ext = p.extension().string();
  // The encoders write beside the target, so a failed write leaves an earlier picture at `path`
  // untouched. The type is taken from `path`, as the temporary name ends in .tmp.
  std::string tmp = path + ".tmp";
  // Pending drawing must reach the pixel memory before SDL reads it directly.
  cairo_surface_flush(surface);
  if (ext == ".png") {
    if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("cannot write " + path);
    }
  } else if (ext == ".jpg" || ext == ".jpeg") {
    // Initialised once per process; a failure is remembered too, and later JPEG writes throw as
    // well.
    static bool ready = (IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0;
    if (!ready) throw std::runtime_error("JPEG writing is not available");
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    // The SDL surface borrows cairo's pixels without copying, so it must be freed before the cairo
    // surface is destroyed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), w, h,
                                                        32, cairo_image_surface_get_stride(surface),
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("cannot convert a picture: ") + SDL_GetError());
    int rc = IMG_SaveJPG(s, tmp.c_str(), 90);
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
  } else {
    throw std::runtime_error("unknown picture type: " + path);
  }
  std::filesystem::rename(tmp, path);
}

}  // namespace

void writePicture(const std::string& path, int w, int h,
                  const std::function<void(cairo_t*)>& draw) {
  // JPEG holds no transparency, so a .jpg starts on white; otherwise areas left undrawn would come
  // out black.
  bool opaque = path.size() >= 4 && path.substr(path.size() - 4) == ".jpg";
  cairo_surface_t* surface =
      cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  if (opaque) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  draw(cr);
  cairo_destroy(cr);
  // An unknown extension or a failed write throws, and the surface must be released on that way
  // out too.
  try {
    writeSurface(surface, path);
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
}

// Position 20 is row 3, column 2: five tiles take 790 pixels, so the row starts at 181 and the
// tile lies at (509, 478). Positions run from 0 to 22.
Tile indexTile(int position) {
  // Six tiles a row in four rows; the last row holds five, centred. Tiles and star plates keep
  // within the 1024 pixels in the middle that every screen shows; the band below the rows is
  // left to the index's controls.
  const double w = 134, h = 100, gapX = 30, gapY = 46, top = 40;
  int row = position / 6, col = position % 6;
  int inRow = row < 3 ? 6 : 5;
  double rowWidth = inRow * w + (inRow - 1) * gapX;
  double left = (1152 - rowWidth) / 2;
  return {left + col * (w + gapX), top + row * (h + gapY), w, h};
}

Slot indexStarSlot(int position, int k) {
  // The cells overlap by their empty margins.
  const double cell = 40, step = 36;
  // Four cells take 3 * 36 + 40 = 148 pixels, wider than the 134 of a tile, so the row starts 7
  // pixels left of it. For position 0 the first slot is at (92, 121).
  Tile t = indexTile(position);
  double row = 3 * step + cell;
  return {t.x + std::floor((t.w - row) / 2) + k * step, t.y + t.h - 19};
}

void writeIndexPicture(const std::string& path, bool allStarsFound, const TileDrawing& drawTile) {
  writePicture(path, 1152, 768, [&](cairo_t* cr) {
    rgb(cr, allStarsFound ? 0x3B2F5C : 0x5B4B8A);
    cairo_paint(cr);
    // Multiples wrapped at the picture's size scatter the dots without a random source.
    for (int i = 0; i < 40; ++i) {
      rgb(cr, 0xFFFFFF, 0.35);
      cairo_arc(cr, (i * 283) % 1152, (i * 157) % 768, 1.5 + i % 3, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    for (int p = 0; p < 23; ++p) {
      Tile t = indexTile(p);
      roundRect(cr, t.x - 6, t.y - 6, t.w + 12, t.h + 12, 14);
      rgb(cr, allStarsFound ? 0xF5C84C : 0xF4E9D8);
      cairo_fill(cr);
      // The clip and any translation last only for the tile's content; the badge and the star
      // plate come after the restore because the plate reaches past the tile's edges.
      cairo_save(cr);
      roundRect(cr, t.x, t.y, t.w, t.h, 10);
      cairo_clip(cr);
      // A drawing callback gets the tile in picture coordinates, while landscape needs the origin
      // moved to the tile. An empty callback selects the landscape, seeded by the page number.
      if (drawTile) {
        drawTile(cr, p, t);
      } else {
        cairo_translate(cr, t.x, t.y);
        landscape(cr, t.w, t.h, p);
      }
      cairo_restore(cr);
      // The page number on a badge in the tile's corner.
      rgb(cr, 0x3B2F5C, 0.8);
      cairo_arc(cr, t.x + 14, t.y + 14, 12, 0, 2 * M_PI);
      cairo_fill(cr);
      text(cr, std::to_string(p), t.x + 14, t.y + 3, 30, 14, 0xFFFFFF);
      // The plate of the four star slots; the book draws the stars into it.
      Slot first = indexStarSlot(p, 0), last = indexStarSlot(p, 3);
      roundRect(cr, first.x - 4, first.y - 4, last.x + 40 - first.x + 8, 39 + 8, 10);
      rgb(cr, kIndexSlotPlate);
      cairo_fill(cr);
    }
    if (allStarsFound) {
      for (int i = 0; i < 12; ++i) {
        rgb(cr, 0xFFE066);
        // Row 624 lies below the last star plates, which end at 602.
        star(cr, 60 + i * 94, 624, 9);
        cairo_fill(cr);
      }
    }
  });
}

void writeSideCover(const std::string& path, bool left) {
  writePicture(path, 64, 768, [&](cairo_t* cr) {
    // The gradient's direction flips with the side: the lighter colour is at the right edge of the
    // left cover and at the left edge of the other.
    cairo_pattern_t* g = cairo_pattern_create_linear(left ? 64 : 0, 0, left ? 0 : 64, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.29, 0.54);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.23, 0.18, 0.36);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 8; ++i) {
      rgb(cr, 0xFFE9A8, 0.7);
      star(cr, 32, 48 + i * 96, 10);
      cairo_fill(cr);
    }
  });
}

void writeCreditsPicture(const std::string& path, const std::string& locale, bool small) {
  struct Lines {
    const char* title;
    const char* roles[4];
  };
  static const std::vector<std::pair<std::string, Lines>> texts = {
      {"pl",
       {"Twórcy",
        {"Opowieść i obrazy", "Muzyka i dźwięki", "Program", "Dziękujemy za wspólne czytanie!"}}},
      {"en",
       {"Credits",
        {"Story and pictures", "Music and sounds", "Programming",
         "Thank you for reading with us!"}}},
      {"es",
       {"Créditos",
        {"Historia e imágenes", "Música y sonidos", "Programación",
         "¡Gracias por leer con nosotros!"}}},
      {"ru",
       {"Создатели",
        {"История и рисунки", "Музыка и звуки", "Программа", "Спасибо, что читали с нами!"}}},
      {"ch", {"制作人员", {"故事和图画", "音乐和声音", "程序", "谢谢你和我们一起阅读！"}}},
  };
  // An unknown locale keeps the first entry, Polish.
  const Lines* lines = &texts[0].second;
  for (const auto& [code, l] : texts) {
    if (code == locale) lines = &l;
  }
  double scale = small ? 0.5 : 1.0;
  writePicture(path, static_cast<int>(600 * scale), static_cast<int>(1400 * scale),
               [&](cairo_t* cr) {
                 // The layout is written for 600 x 1400; scaling the context along with the
                 // surface lets the small 300 x 700 picture use the same numbers.
                 cairo_scale(cr, scale, scale);
                 text(cr, lines->title, 300, 40, 560, 56, 0x3B2F5C);
                 for (int i = 0; i < 4; ++i) {
                   double y = 220 + i * 280;
                   rgb(cr, 0xF4A259);
                   star(cr, 300, y, 26);
                   cairo_fill(cr);
                   text(cr, lines->roles[i], 300, y + 50, 560, 34, 0x5B4B8A);
                   // The fourth line is the thanks to the reader, so no name follows it.
                   if (i < 3) text(cr, "Kestrum", 300, y + 110, 560, 28, 0x6F6A80, false);
                 }
               });
}

void writeCreditsBackground(const std::string& path) {
  writePicture(path, 1152, 768, [](cairo_t* cr) { landscape(cr, 1152, 768, 3); });
}

// Starts in the landscape's top sky colour and fades to transparent, so it blends over the credits
// background. The fade survives only in a .png.
void writeCreditsTop(const std::string& path) {
  writePicture(path, 1152, 140, [](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 140);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.78, 0.95, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.78, 0.95, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  });
}

void writeScenePicture(const std::string& path, const std::string& title, int w, int h) {
  // The title only seeds the drawing: no file or symbol name is drawn where the reader sees it.
  writePicture(path, w, h, [&](cairo_t* cr) {
    unsigned seed = 0;
    // Unsigned arithmetic wraps harmlessly, and the remainder keeps the seed small and
    // non-negative. "ab" gives 97 * 31 + 98 = 3105, so seed 1.
    for (unsigned char c : title) seed = seed * 31 + c;
    landscape(cr, w, h, static_cast<int>(seed % 97));
    // Two friendly heroes on the hill.
    for (int i = 0; i < 2; ++i) {
      double cx = w * (0.38 + 0.24 * i), cy = h * 0.62;
      rgb(cr, i ? 0xF4A259 : 0x6FA8DC);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // The stretch applies while the path is built, turning the circle into a taller oval; the
      // fill can follow the restore because the path is kept.
      cairo_scale(cr, 1, 1.2);
      cairo_arc(cr, 0, 0, h * 0.09, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
      for (int e = -1; e <= 1; e += 2) {
        rgb(cr, 0xFFFFFF);
        cairo_arc(cr, cx + e * h * 0.03, cy - h * 0.03, h * 0.018, 0, 2 * M_PI);
        cairo_fill(cr);
        rgb(cr, 0x2B2B2B);
        cairo_arc(cr, cx + e * h * 0.03, cy - h * 0.028, h * 0.009, 0, 2 * M_PI);
        cairo_fill(cr);
      }
    }
  });
}

}  // namespace assets
