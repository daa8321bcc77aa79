#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace rt {

// How a block of text is set: what a text field's format and box say.
struct TextStyle {
  std::string font = "DejaVu Sans";
  double size = 12.0;       // design units
  std::uint32_t color = 0;  // 0xRRGGBB
  bool bold = false;
  bool italic = false;
  enum class Align { Left, Center, Right, Justify } align = Align::Left;
  double leading = 0.0;        // extra space between lines, design units
  double letterSpacing = 0.0;  // extra space between characters, design units
  bool wordWrap = false;       // break lines at the box's width
  bool multiline = true;       // false: line breaks in the text are not honoured
  double width = 100.0;        // the box, design units
  double height = 100.0;
};

class TextField;

// The style a text field's format and box give its text.
TextStyle textStyleOf(const TextField& field);

struct TextMetrics {
  double width = 0.0;  // of the set text, without the gutter
  double height = 0.0;
  int lines = 0;
};

// Sets text with Pango and draws it with Cairo. Fonts fall back per character, so Latin,
// Cyrillic and Chinese come out of one style. Layouts are kept between frames per owner
// (a text field), since setting text is far dearer than drawing it.
class TextPainter {
 public:
  // The inset of the text inside its box on every side.
  static constexpr double kGutter = 2.0;

  TextPainter();
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws text in the box at the origin of cr's current user space, clipped to the box.
  void draw(cairo_t* cr, const void* owner, const std::string& text, const TextStyle& style,
            double alpha = 1.0);
  TextMetrics measure(const std::string& text, const TextStyle& style);
  // Characters that no installed font can show (drawn as boxes).
  int unknownGlyphs(const std::string& text, const TextStyle& style);

  // Forgets the layouts of owners not drawn since the previous call.
  void endFrame();

  // The painter that the renderer and text measurement share.
  static TextPainter& shared();

 private:
  struct Entry {
    std::string key;
    PangoLayout* layout = nullptr;
    bool used = true;
  };

  PangoLayout* layoutFor(const void* owner, const std::string& text, const TextStyle& style);
  PangoLayout* makeLayout(const std::string& text, const TextStyle& style);

  PangoContext* _context = nullptr;
  std::unordered_map<const void*, Entry> _cache;
};

}  // namespace rt
