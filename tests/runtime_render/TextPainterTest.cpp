/*
 * Draws and measures text on small in-memory surfaces and judges the result by counting opaque
 * pixels rather than by comparing images. Each surface is cleared first, so whatever ink is found
 * came from the painter. Expected sizes come from TextPainter::measure and kGutter, with
 * tolerances, so the checks do not hang on exact font metrics.
 */
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/render/RenderSurface.h"
#include "runtime/render/TextPainter.h"

namespace {

// Pixels in a rectangle that carry ink (more than half opaque).
int inkIn(const rt::RenderSurface& s, int x0, int y0, int x1, int y1) {
  // The rectangle is half-open: x1 and y1 are left out, so neighbouring rectangles share no pixel.
  // Colour is ignored, as only the top byte, the alpha, is tested.
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if ((s.pixel(x, y) >> 24) > 128) ++n;
    }
  }
  return n;
}

TEST(TextPainter, EveryLanguageOfTheBookHasItsGlyphs) {
  rt::TextStyle style;
  style.size = 24;
  style.width = 600;
  const char* texts[] = {"Zażółć gęślą jaźń", "The quick brown fox", "¿Dónde está el niño?",
                         "Съешь же ещё этих мягких булок", "小狗在花园里玩"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(rt::TextPainter::shared().unknownGlyphs(t, style), 0);
  }
}

TEST(TextPainter, DrawsInsideTheBoxOnlyAndMeasures) {
  rt::RenderSurface surface(300, 100);
  surface.clear(0);
  rt::TextStyle style;
  style.size = 30;
  style.color = 0x000000;
  style.width = 150;
  style.height = 50;
  rt::TextPainter painter;
  cairo_t* cr = cairo_create(surface.cairoSurface());
  // With this shift the 150 by 50 box covers columns 10 to 159 and rows 10 to 59, which are the
  // bounds tested below.
  cairo_translate(cr, 10, 10);
  painter.draw(cr, &style, "Привет 你好 long text beyond", style);
  cairo_destroy(cr);

  EXPECT_GT(inkIn(surface, 10, 10, 160, 60), 100);
  EXPECT_EQ(inkIn(surface, 160, 0, 300, 100), 0);  // clipped at the box's right edge
  EXPECT_EQ(inkIn(surface, 0, 60, 300, 100), 0);   // and at its bottom

  const rt::TextMetrics one = painter.measure("Hello", style);
  style.multiline = true;
  const rt::TextMetrics two = painter.measure("Hello\nHello", style);
  EXPECT_GT(one.width, 40);
  // The width is that of the widest line, not the sum, so repeating the line leaves it unchanged.
  EXPECT_NEAR(two.width, one.width, 0.5);
  EXPECT_NEAR(two.height, 2 * one.height, one.height * 0.3);
  style.multiline = false;
  EXPECT_NEAR(painter.measure("Hello\nHello", style).height, one.height, 0.5);
}

TEST(TextPainter, WordWrapBreaksAtTheBoxWidth) {
  rt::TextPainter painter;
  rt::TextStyle style;
  style.size = 20;
  style.width = 120;
  const std::string text = "one two three four five six seven";
  const rt::TextMetrics wide = painter.measure(text, style);
  style.wordWrap = true;
  const rt::TextMetrics wrapped = painter.measure(text, style);
  EXPECT_GT(wide.width, 120);
  EXPECT_LE(wrapped.width, 120 - 2 * rt::TextPainter::kGutter + 0.5);
  // More than 2.5 single-line heights means the seven words took at least three lines.
  EXPECT_GT(wrapped.height, 2.5 * wide.height);
}

}  // namespace

namespace {

// The mean x of the ink in a surface.
double inkCentre(const rt::RenderSurface& s) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if ((s.pixel(x, y) >> 24) > 128) {
        sum += x;
        ++n;
      }
    }
  }
  // Columns start at 0, so -1 cannot be a real mean and marks a surface without ink.
  return n ? sum / n : -1;
}

TEST(TextPainter, AlignmentPlacesTheLineInTheBox) {
  struct Case {
    rt::TextStyle::Align align;
    bool wrap;
    double side;  // where the word's middle lies: 0 at the left gutter, 1 at the right one
  };
  const Case cases[] = {
      {rt::TextStyle::Align::Left, false, 0},  {rt::TextStyle::Align::Center, false, 0.5},
      {rt::TextStyle::Align::Right, false, 1}, {rt::TextStyle::Align::Center, true, 0.5},
      {rt::TextStyle::Align::Right, true, 1},  {rt::TextStyle::Align::Justify, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align) * 10 + c.wrap);
    rt::RenderSurface surface(300, 40);
    surface.clear(0);
    rt::TextStyle style;
    style.size = 24;
    style.width = 300;
    style.height = 40;
    style.align = c.align;
    style.wordWrap = c.wrap;
    rt::TextPainter painter;
    cairo_t* cr = cairo_create(surface.cairoSurface());
    painter.draw(cr, &surface, "MMMM", style);
    cairo_destroy(cr);
    const double word = painter.measure("MMMM", style).width;
    const double gutter = rt::TextPainter::kGutter;
    // The free space is 300 - 2 * gutter - word. Side 0 gives gutter + word / 2, side 0.5 gives
    // 150, and side 1 gives 300 - gutter - word / 2.
    const double expected = gutter + word / 2 + c.side * (300 - 2 * gutter - word);
    EXPECT_NEAR(inkCentre(surface), expected, 3);
  }
}

}  // namespace
