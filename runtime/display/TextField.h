#pragma once

// A box of text. The box (width and height, 100 x 100 at first) is fixed unless autoSize is
// set: its bounds, its hit region and the renderer's layout area are the box. The renderer lays
// the text out with the format (font family, size, colour, bold, italic, alignment), wrapping at
// the box's width when wordWrap is set. Text metrics (textWidth, textHeight) come from a measure
// handler that the renderer installs; without one they are estimated from the font size.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/display/InteractiveObject.h"

namespace rt {

enum class TextAlign { Left, Center, Right, Justify };
enum class TextAutoSize { None, Left, Center, Right };

struct TextFormat {
  std::string font = "DejaVu Sans";
  double size = 12;
  uint32_t color = 0x000000;
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::Left;
  double leading = 0;
  double letterSpacing = 0;
};

class TextField : public InteractiveObject {
 public:
  TextField();

  const std::string& text() const { return _text; }
  virtual void setText(std::string text);
  void appendText(const std::string& more) { setText(_text + more); }

  const TextFormat& format() const { return _format; }
  void setFormat(const TextFormat& f);
  // The classic names of the same setting.
  const TextFormat& defaultTextFormat() const { return _format; }
  void setDefaultTextFormat(const TextFormat& f) { setFormat(f); }
  void setTextFormat(const TextFormat& f) { setFormat(f); }

  bool wordWrap() const { return _wordWrap; }
  void setWordWrap(bool v);
  bool multiline() const { return _multiline; }
  void setMultiline(bool v) { _multiline = v; }
  bool selectable() const { return _selectable; }
  void setSelectable(bool v) { _selectable = v; }
  TextAutoSize autoSize() const { return _autoSize; }
  void setAutoSize(TextAutoSize a);

  double boxWidth() const { return _boxWidth; }
  double boxHeight() const { return _boxHeight; }
  // Setting width/height sets the box (not the scale, unlike other objects).
  void setWidth(double w) override;
  void setHeight(double h) override;

  // The size of the laid-out text.
  double textWidth() const;
  double textHeight() const;
  int numLines() const;

  struct Metrics {
    double width = 0;
    double height = 0;
    int lines = 0;
  };
  using MeasureHandler = std::function<Metrics(const TextField&)>;
  static void setMeasureHandler(MeasureHandler handler);

  // Gutter between the box and the text, as in the classic text field.
  static constexpr double kGutter = 2;

  Rectangle contentBounds() const override { return {0, 0, _boxWidth, _boxHeight}; }
  bool contentHitTest(double x, double y) const override { return contentBounds().contains(x, y); }
  uint64_t version() const { return _version; }

 private:
  Metrics measure() const;
  void fitAutoSize();

  std::string _text;
  TextFormat _format;
  bool _wordWrap = false;
  bool _multiline = false;
  bool _selectable = true;
  TextAutoSize _autoSize = TextAutoSize::None;
  double _boxWidth = 100;
  double _boxHeight = 100;
  uint64_t _version = 1;
};

}  // namespace rt
