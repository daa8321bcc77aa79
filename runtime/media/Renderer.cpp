/*
 * Paints a display tree with Cairo onto a surface that the renderer owns: render() clears it, sets
 * the scale and leaves the walk over the objects to a SceneDrawer. Making a Renderer also connects
 * two static functions to the display classes, one that draws an object into a BitmapData and one
 * that measures a TextField. Those two need no Renderer instance; they share only
 * TextPainter::shared() with the frame drawing.
 */
#include "runtime/media/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/media/RenderScene.h"
#include "runtime/media/RenderSurface.h"
#include "runtime/media/RenderText.h"
#include "runtime/platform/Log.h"

namespace rt {

namespace {

// Where an object's tree places it: its parent's content space, in the tree root's terms.
Matrix placementOf(const DisplayObject& object) {
  const DisplayObject* parent = object.parent();
  return parent ? parent->concatenatedMatrix() : Matrix{};
}

TextField::Metrics measureField(const TextField& field) {
  TextStyle style;
  const TextFormat& f = field.format();
  style.font = f.font;
  style.size = f.size;
  style.bold = f.bold;
  style.italic = f.italic;
  style.leading = f.leading;
  style.letterSpacing = f.letterSpacing;
  style.wordWrap = field.wordWrap();
  style.multiline = field.multiline();
  style.width = field.boxWidth();
  style.height = field.boxHeight();
  const TextMetrics m = TextPainter::shared().measure(field.text(), style);
  return TextField::Metrics{m.width, m.height, m.lines};
}

}  // namespace

Renderer::Renderer(int widthPx, int heightPx) {
  installHooks();
  resize(widthPx, heightPx);
}

Renderer::~Renderer() = default;

// A positive height sets the scale anew, so a value given to setScale() is lost here; call
// setScale() after resizing. renderAt() with an unchanged size does not come through here and
// keeps it.
void Renderer::resize(int widthPx, int heightPx) {
  _surface = std::make_unique<RenderSurface>(widthPx, heightPx);
  if (heightPx > 0) _scale = scaleForHeight(heightPx);
}

int Renderer::width() const { return _surface->width(); }
int Renderer::height() const { return _surface->height(); }

void Renderer::setScale(double pixelsPerUnit) {
  // Zero, negative, infinite and NaN values leave the former scale in force.
  if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) _scale = pixelsPerUnit;
}

// Case does not matter and the grid names match by prefix, so "8X8Linear" gives Best; an unknown
// or empty name gives High.
BitmapData::Quality Renderer::qualityFromName(const std::string& name) {
  std::string n;
  for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (n == "low") return BitmapData::Quality::Low;
  if (n == "medium") return BitmapData::Quality::Medium;
  if (n == "best" || n.rfind("8x8", 0) == 0 || n.rfind("16x16", 0) == 0) {
    return BitmapData::Quality::Best;
  }
  return BitmapData::Quality::High;
}

void Renderer::render(const Stage& stage) {
  _quality = qualityFromName(stage.quality);
  // The cast picks the other overload; without it this one would call itself forever. The quality
  // stored above also stays for later renders of plain objects.
  render(static_cast<const DisplayObject&>(stage));
}

void Renderer::render(const DisplayObject& root) {
  if (!_surface->valid()) return;
  _surface->clear(_background);
  cairo_t* cr = cairo_create(_surface->cairoSurface());
  cairo_scale(cr, _scale, _scale);
  const Matrix base{_scale, 0, 0, _scale, 0, 0};
  // Masks are placed by their concatenated matrices, so the root's parent placement is taken out
  // before scaling. With the parent at x 100 and a scale of 2, a mask at x 130 lands on pixel (130
  // - 100) * 2 = 60.
  SceneDrawer drawer(cr, TextPainter::shared(), {_quality, false},
                     placementOf(root).inverted().then(base));
  drawer.drawObject(root);
  // A Cairo context keeps its first error, so one check after all the drawing is enough.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    debugLog(std::string("render error: ") + cairo_status_to_string(cairo_status(cr)));
  }
  cairo_destroy(cr);
  _surface->flush();
  TextPainter::shared().endFrame();
}

const RenderSurface& Renderer::renderAt(const Stage& stage, int widthPx, int heightPx) {
  if (widthPx != width() || heightPx != height()) resize(widthPx, heightPx);
  render(stage);
  return *_surface;
}

std::uint32_t Renderer::pixel(int x, int y) const { return _surface->pixel(x, y); }

bool Renderer::writePng(const std::string& path) const { return _surface->writePng(path); }

void Renderer::installHooks() {
  // The static initializer runs once per process, however many renderers are made.
  static const bool once = [] {
    BitmapData::setDrawHandler(&Renderer::drawInto);
    TextField::setMeasureHandler(&measureField);
    return true;
  }();
  (void)once;
}

bool Renderer::drawInto(BitmapData& target, const BitmapData::DrawRequest& request) {
  if (!request.source || target.disposed() || target.width() <= 0 || target.height() <= 0) {
    return false;
  }
  RenderSurface surface(target.pixels(), target.width(), target.height(), target.width());
  if (!surface.valid()) return false;
  cairo_t* cr = cairo_create(surface.cairoSurface());
  if (request.clipRect) {
    const Rectangle& c = *request.clipRect;
    // Set before the request's matrix is applied, so the clip is in the target's pixels.
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_clip(cr);
  }
  const Matrix& m = request.matrix;
  bool drawn = false;
  // A matrix with no inverse would put the Cairo context into an error state; nothing is drawn and
  // the result is false.
  if (m.a * m.d - m.b * m.c != 0.0) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
    const DisplayObject& source = *request.source;
    // drawContent() leaves out the source's own transform, so here the whole concatenated matrix
    // is undone, not just the parent's.
    SceneDrawer drawer(cr, TextPainter::shared(), {request.quality, request.smoothing},
                       source.concatenatedMatrix().inverted().then(m));
    drawer.drawContent(source);
    drawn = true;
  }
  cairo_destroy(cr);
  surface.flush();
  return drawn;
}

}  // namespace rt
