/*
 * Lays text out with Pango and paints it through Cairo, keeping finished layouts in _cache under
 * the address of their owner. draw() asks layoutFor() for a layout, which reuses the kept one
 * while styleKey() gives the same string and otherwise builds one in makeLayout(). measure() and
 * unknownGlyphs() build a layout for one question and release it. endFrame() belongs after a
 * frame's drawing, since it drops the layouts that draw() has not asked for since the last call.
 */
#include "runtime/render/TextPainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>

#include "runtime/display/TextField.h"

namespace rt {

namespace {

// The families tried in order for every character; the second brings the Chinese glyphs.
constexpr const char* kFallbackFamilies = "DejaVu Sans,WenQuanYi Micro Hei";

// "Hi" in the default style gives "DejaVu Sans|12|000000|00|0|0|0|01|100|100|Hi". Font and text
// can be of any length, so they stay out of the fixed buffer. Alpha is not in the key: a fading
// text keeps its layout, while a new colour builds another. A style field that makeLayout() comes
// to read must be added here, or the old layout goes on being shown.
std::string styleKey(const std::string& text, const TextStyle& s) {
  char buf[192];
  std::snprintf(buf, sizeof buf, "%g|%06x|%d%d|%d|%g|%g|%d%d|%g|%g|", s.size, s.color & 0xffffffu,
                s.bold ? 1 : 0, s.italic ? 1 : 0, static_cast<int>(s.align), s.leading,
                s.letterSpacing, s.wordWrap ? 1 : 0, s.multiline ? 1 : 0, s.width, s.height);
  return s.font + "|" + buf + text;
}

}  // namespace

TextPainter::TextPainter() {
  // The default font map belongs to Pango and is not released here; the context made from it is
  // ours.
  PangoFontMap* map = pango_cairo_font_map_get_default();
  _context = pango_font_map_create_context(map);
  // Unhinted metrics: a layout then measures the same under any scale or rotation, so one
  // layout serves every frame whatever the stage scale.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(_context, options);
  cairo_font_options_destroy(options);
}

TextPainter::~TextPainter() {
  // Entry does not release its layout itself, so wherever an entry is dropped or refilled the
  // reference has to be given back by hand.
  for (auto& [owner, entry] : _cache) g_object_unref(entry.layout);
  g_object_unref(_context);
}

TextPainter& TextPainter::shared() {
  static TextPainter painter;
  return painter;
}

// Gives a new reference that the caller must release or store in _cache.
PangoLayout* TextPainter::makeLayout(const std::string& text, const TextStyle& style) {
  PangoLayout* layout = pango_layout_new(_context);
  PangoFontDescription* desc = pango_font_description_new();
  std::string families =
      style.font.empty() ? kFallbackFamilies : style.font + "," + kFallbackFamilies;
  pango_font_description_set_family(desc, families.c_str());
  // An absolute size is in user-space units, not points, so the screen's resolution does not alter
  // it: 12 becomes 12 * 1024 = 12288 Pango units. Sizes under 1 count as 1.
  pango_font_description_set_absolute_size(desc, std::max(1.0, style.size) * PANGO_SCALE);
  pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);

  // A box 100 wide leaves 96 for the text. The floor at 0 matters for boxes narrower than the two
  // gutters, because Pango takes a width of -1 as "do not wrap".
  const double inner = std::max(0.0, style.width - 2.0 * kGutter);
  if (style.wordWrap) {
    pango_layout_set_width(layout, static_cast<int>(inner * PANGO_SCALE));
    // Breaks between words, and inside a word only when it is too long for a line, as a long
    // address may be.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  // Without wrapping the lines align against the widest one, and draw() places that block
  // in the box.
  switch (style.align) {
    case TextStyle::Align::Left:
      pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
      break;
    case TextStyle::Align::Center:
      pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
      break;
    case TextStyle::Align::Right:
      pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
      break;
    case TextStyle::Align::Justify:
      pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
      pango_layout_set_justify(layout, TRUE);
      break;
  }
  if (style.leading != 0.0) {
    pango_layout_set_spacing(layout, static_cast<int>(style.leading * PANGO_SCALE));
  }
  if (style.letterSpacing != 0.0) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(
        attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
    // The layout takes its own reference to the list, so ours can go.
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  if (style.multiline) {
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  } else {
    // A single-line field shows its line breaks as nothing.
    std::string one;
    one.reserve(text.size());
    for (char c : text) {
      if (c != '\n' && c != '\r') one.push_back(c);
    }
    pango_layout_set_text(layout, one.c_str(), static_cast<int>(one.size()));
    // Keeps other paragraph separators, such as U+2029, from starting a new line too.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  }
  return layout;
}

// The returned layout stays owned by the cache: it holds until this owner's text or style changes
// or endFrame() drops it. The owner's address is only compared, never followed, and the key check
// keeps a new object at a reused address from getting the old one's text.
PangoLayout* TextPainter::layoutFor(const void* owner, const std::string& text,
                                    const TextStyle& style) {
  std::string key = styleKey(text, style);
  auto it = _cache.find(owner);
  if (it != _cache.end()) {
    it->second.used = true;
    if (it->second.key == key) return it->second.layout;
    g_object_unref(it->second.layout);
    it->second.layout = makeLayout(text, style);
    it->second.key = std::move(key);
    return it->second.layout;
  }
  PangoLayout* layout = makeLayout(text, style);
  _cache.emplace(owner, Entry{std::move(key), layout, true});
  return layout;
}

// Text that shows nothing returns before layoutFor(), so its layout is not marked as used and
// endFrame() frees it; it is set afresh when it shows again.
void TextPainter::draw(cairo_t* cr, const void* owner, const std::string& text,
                       const TextStyle& style, double alpha) {
  if (text.empty() || alpha <= 0.0 || style.width <= 0.0 || style.height <= 0.0) return;
  PangoLayout* layout = layoutFor(owner, text, style);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, style.width, style.height);
  cairo_clip(cr);
  double x = kGutter;
  if (!style.wordWrap && style.align != TextStyle::Align::Left &&
      style.align != TextStyle::Align::Justify) {
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    // In a box 100 wide, text 40 wide leaves room 56: centred it starts at 2 + 28 = 30,
    // right-aligned at 58, ending at 98. Text wider than the box makes room negative, so it runs
    // out on both sides or on the left and the clip cuts it. Wrapped text skips this, as Pango
    // aligns it within the layout's width.
    const double room = style.width - 2.0 * kGutter - double(logical.width) / PANGO_SCALE;
    x += style.align == TextStyle::Align::Center ? room / 2.0 : room;
  }
  cairo_move_to(cr, x, kGutter);
  const std::uint32_t c = style.color;
  cairo_set_source_rgba(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                        (c & 0xff) / 255.0, std::min(1.0, alpha));
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

// The alignment is mapped name by name, so neither enum depends on the order of the other's
// values.
TextStyle textStyleOf(const TextField& field) {
  TextStyle style;
  const TextFormat& f = field.format();
  style.font = f.font;
  style.size = f.size;
  style.color = f.color;
  style.bold = f.bold;
  style.italic = f.italic;
  switch (f.align) {
    case TextAlign::Left:
      style.align = TextStyle::Align::Left;
      break;
    case TextAlign::Center:
      style.align = TextStyle::Align::Center;
      break;
    case TextAlign::Right:
      style.align = TextStyle::Align::Right;
      break;
    case TextAlign::Justify:
      style.align = TextStyle::Align::Justify;
      break;
  }
  style.leading = f.leading;
  style.letterSpacing = f.letterSpacing;
  style.wordWrap = field.wordWrap();
  style.multiline = field.multiline();
  style.width = field.boxWidth();
  style.height = field.boxHeight();
  return style;
}

// Empty text counts as no lines and no size, whereas an empty Pango layout would still report one
// line with a height. The result depends on style.width only when wordWrap is set. Nothing is
// cached, so each call pays for a full layout.
TextMetrics TextPainter::measure(const std::string& text, const TextStyle& style) {
  if (text.empty()) return {};
  PangoLayout* layout = makeLayout(text, style);
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  const int lines = pango_layout_get_line_count(layout);
  g_object_unref(layout);
  return TextMetrics{static_cast<double>(logical.width) / PANGO_SCALE,
                     static_cast<double>(logical.height) / PANGO_SCALE, lines};
}

int TextPainter::unknownGlyphs(const std::string& text, const TextStyle& style) {
  if (text.empty()) return 0;
  PangoLayout* layout = makeLayout(text, style);
  const int count = pango_layout_get_unknown_glyphs_count(layout);
  g_object_unref(layout);
  return count;
}

// An entry starts out used; this call clears the mark and the next one frees the layout unless
// draw() has set it again in between. So a field last drawn in frame 1 loses its layout at the end
// of frame 2.
void TextPainter::endFrame() {
  for (auto it = _cache.begin(); it != _cache.end();) {
    if (!it->second.used) {
      g_object_unref(it->second.layout);
      it = _cache.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace rt

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig and Pango's FreeType backend keep process-wide caches that they never free;
// the leak checker should report our leaks, not theirs. Linked in with the text painter,
// so every program that sets text gets it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\n";
}
// Stops LeakSanitizer from printing the list of matched suppressions when the program ends.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
