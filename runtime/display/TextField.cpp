/*
 * Keeps a text box in step with its content. Changing the text, format, wrap or width raises the
 * version and then calls fitAutoSize, which does nothing for None and otherwise resizes the box
 * from measure. Measurement goes to one handler shared by all fields, with a font-size estimate
 * when none is installed.
 */
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
TextField::MeasureHandler& measureHandler() {
  static TextField::MeasureHandler h;
  return h;
}
}  // namespace

TextField::TextField() = default;

void TextField::setMeasureHandler(MeasureHandler handler) { measureHandler() = std::move(handler); }

void TextField::setText(std::string text) {
  _text = std::move(text);
  ++_version;
  fitAutoSize();
}

void TextField::setFormat(const TextFormat& f) {
  _format = f;
  ++_version;
  fitAutoSize();
}

void TextField::setWordWrap(bool v) {
  _wordWrap = v;
  ++_version;
  fitAutoSize();
}

void TextField::setAutoSize(TextAutoSize a) {
  _autoSize = a;
  fitAutoSize();
}

void TextField::setWidth(double w) {
  // NaN and infinity leave the box as it was; a negative width becomes 0.
  if (!std::isfinite(w)) return;
  _boxWidth = std::max(0.0, w);
  ++_version;
  fitAutoSize();
}

void TextField::setHeight(double h) {
  if (!std::isfinite(h)) return;
  _boxHeight = std::max(0.0, h);
  ++_version;
}

TextField::Metrics TextField::measure() const {
  if (auto& h = measureHandler()) return h(*this);
  // Without a renderer: about half an em per character, one line per newline (and per wrap).
  Metrics m;
  if (_text.empty()) return m;
  const double charW = _format.size * 0.5;
  const double lineH = _format.size * 1.2 + _format.leading;
  double widest = 0, current = 0;
  int lines = 1;
  // Both gutters come off the width: a box of 100 leaves 96, so at size 12 (6 per character) 16
  // characters fit and the 17th wraps.
  const double wrapAt = _boxWidth - 2 * kGutter;
  for (char c : _text) {
    if (c == '\n' || c == '\r') {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
      continue;
    }
    if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
    if (_wordWrap && wrapAt > charW && current + charW > wrapAt) {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
    }
    current += charW;
  }
  m.width = std::max(widest, current);
  m.height = lines * lineH;
  m.lines = lines;
  return m;
}

double TextField::textWidth() const { return measure().width; }
double TextField::textHeight() const { return measure().height; }
int TextField::numLines() const { return std::max(1, measure().lines); }

void TextField::fitAutoSize() {
  if (_autoSize == TextAutoSize::None) return;
  const Metrics m = measure();
  const double h = m.height + 2 * kGutter;
  if (!_wordWrap) {
    const double w = m.width + 2 * kGutter;
    // Runs before _boxWidth is overwritten, because the shift needs the old width. Shrinking from
    // 100 to 60 moves x by 20 for Center and 40 for Right, which holds the centre or right edge
    // still.
    if (_autoSize == TextAutoSize::Center) setX(x() + (_boxWidth - w) / 2);
    if (_autoSize == TextAutoSize::Right) setX(x() + (_boxWidth - w));
    _boxWidth = w;
  }
  _boxHeight = h;
}

}  // namespace rt
