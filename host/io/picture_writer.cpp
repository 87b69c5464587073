// cairo drawing of picture primitives: the area fitted into the page, y up, colours from the
// colour index on white, strokes one device unit wide whatever the scale.
#include "io/picture_writer.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "io/aci_colours.h"
#include "io/system_fonts.h"
#include "platform/replacement.h"

namespace zyn::io {

std::optional<PictureFormat> pictureFormatFor(const std::string& path) {
  auto dot = path.find_last_of('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "png") return PictureFormat::Png;
  if (ext == "svg") return PictureFormat::Svg;
  if (ext == "pdf") return PictureFormat::Pdf;
  return std::nullopt;
}

namespace {

// The measures of the system fonts, kept for the thread that draws (the writer has no host).
SystemFonts& writerFonts() {
  thread_local SystemFonts fonts;
  return fonts;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Page {
  int width = 0, height = 0;
  double scale = 1.0, offsetX = 0.0, offsetY = 0.0;  // device = offset + scale * (x, -y)
};

Page fitPage(PictureBox area, const PictureOptions& options) {
  Page page;
  double pad = options.margin * options.longSide;
  double inner = options.longSide - 2 * pad;
  double size = std::max(area.width(), area.height());
  // An area too large for a double to measure is no area to fit: the unit square stands in.
  if (!std::isfinite(size) || size <= 0) area = {0, 0, 1, 1}, size = 1;
  page.scale = inner / size;
  page.width = std::max(16, static_cast<int>(std::ceil(area.width() * page.scale + 2 * pad)));
  page.height = std::max(16, static_cast<int>(std::ceil(area.height() * page.scale + 2 * pad)));
  // The area is centred on the page.
  page.offsetX = (page.width - area.width() * page.scale) / 2 - area.minX * page.scale;
  page.offsetY = (page.height + area.height() * page.scale) / 2 + area.minY * page.scale;
  return page;
}

void setColour(cairo_t* cr, int index) {
  if (index == kPageColour) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    return;
  }
  Rgb c = aciColour(index);
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// The segment from a to b, straight or bulged, in drawing coordinates (y up in user space).
void segment(cairo_t* cr, const PathVertex& a, const PathVertex& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double chord = std::hypot(dx, dy);
  if (a.bulge == 0.0 || chord == 0.0) {
    cairo_line_to(cr, b.x, b.y);
    return;
  }
  double sweep = 4.0 * std::atan(a.bulge);
  double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  double toCentre = radius * std::cos(sweep / 2.0) * (sweep > 0 ? 1.0 : -1.0);
  double cx = (a.x + b.x) / 2 - dy / chord * toCentre, cy = (a.y + b.y) / 2 + dx / chord * toCentre;
  double start = std::atan2(a.y - cy, a.x - cx);
  if (sweep > 0) cairo_arc(cr, cx, cy, radius, start, start + sweep);
  else cairo_arc_negative(cr, cx, cy, radius, start, start + sweep);
}

void tracePath(cairo_t* cr, const Primitive& p) {
  const auto& v = p.vertices;
  cairo_move_to(cr, v[0].x, v[0].y);
  for (size_t i = 0; i + 1 < v.size(); ++i) segment(cr, v[i], v[i + 1]);
  if (p.closed && v.size() > 1) {
    segment(cr, v.back(), v[0]);
    cairo_close_path(cr);
  }
}

// A line of text: the font sized so that its capitals are the text's height, stretched by
// the width factor, turned with the baseline; cairo's y runs down, the drawing's up.
void drawText(cairo_t* cr, const Primitive& p) {
  const PictureText& t = p.text;
  if (t.text.empty() || !(t.height > 0)) return;
  SystemFonts& fonts = writerFonts();
  const double em = fonts.emFor(t.fontFamily, t.text);
  // Glyph space (y down) to the drawing: along the baseline by the width, up (or down for an
  // upside-down text) by the height, leaning by the slant.
  const double c = std::cos(t.rotation), s = std::sin(t.rotation), h = t.height, up = t.upsideDown ? -1 : 1;
  cairo_matrix_t glyphs;
  cairo_matrix_init(&glyphs, h * t.widthFactor * c, h * t.widthFactor * s, -(h * up * -s + t.slant * h * c),
                    -(h * up * c + t.slant * h * s), p.vertices[0].x, p.vertices[0].y);
  cairo_save(cr);
  cairo_transform(cr, &glyphs);
  cairo_select_font_face(cr, t.fontFamily.c_str(), t.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // The font is sized in units of 1/100 text height: cairo's hinting is tuned for sizes
  // of a few units and up.
  cairo_scale(cr, 0.01, 0.01);
  cairo_set_font_size(cr, 100 * em);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, t.text.c_str());
  cairo_new_path(cr);
  cairo_restore(cr);
}

bool finite(const Primitive& p) {
  for (const PathVertex& v : p.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.bulge)) return false;
  return std::isfinite(p.radius) && std::isfinite(p.text.height) && std::isfinite(p.text.rotation);
}

void drawPrimitive(cairo_t* cr, const Primitive& p, const Page& page, double lineWidth) {
  if (p.vertices.empty() || !finite(p)) return;
  cairo_matrix_t toDevice;
  cairo_matrix_init(&toDevice, page.scale, 0, 0, -page.scale, page.offsetX, page.offsetY);
  cairo_set_matrix(cr, &toDevice);
  setColour(cr, p.colour);
  switch (p.kind) {
    case PrimitiveKind::Path: tracePath(cr, p); break;
    case PrimitiveKind::Circle:
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.vertices[0].x, p.vertices[0].y, p.radius, 0, 2 * M_PI);
      break;
    case PrimitiveKind::Fill: {
      // Each ring a closed sub-path; even-odd leaves islands open.
      size_t next = 0;
      for (size_t i = 0; i < p.vertices.size(); ++i) {
        const bool starts = i == 0 || (next < p.rings.size() && p.rings[next] == i);
        if (starts && i > 0) cairo_close_path(cr), ++next;
        if (starts) cairo_move_to(cr, p.vertices[i].x, p.vertices[i].y);
        else cairo_line_to(cr, p.vertices[i].x, p.vertices[i].y);
      }
      cairo_close_path(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_identity_matrix(cr);
      cairo_fill_preserve(cr);
      if (p.colour == kPageColour) {  // a wipeout has no outline
        cairo_new_path(cr);
        return;
      }
      break;
    }
    case PrimitiveKind::Text:
      drawText(cr, p);
      return;
    case PrimitiveKind::Dot: {
      cairo_identity_matrix(cr);
      double x = p.vertices[0].x * page.scale + page.offsetX, y = page.offsetY - p.vertices[0].y * page.scale;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, lineWidth * 1.5, 0, 2 * M_PI);
      cairo_fill(cr);
      return;
    }
  }
  // The width is set in device units, so that a stroke is as thin at every scale.
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

SurfacePtr makeSurface(PictureFormat format, const Page& page, std::string& bytes) {
  switch (format) {
    case PictureFormat::Png:
      return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height),
                        cairo_surface_destroy);
    case PictureFormat::Svg:
      return SurfacePtr(cairo_svg_surface_create_for_stream(appendBytes, &bytes, page.width, page.height),
                        cairo_surface_destroy);
    case PictureFormat::Pdf:
      return SurfacePtr(cairo_pdf_surface_create_for_stream(appendBytes, &bytes, page.width, page.height),
                        cairo_surface_destroy);
  }
  return SurfacePtr(nullptr, cairo_surface_destroy);
}

}  // namespace

bool encodePicture(const Picture& picture, PictureFormat format, std::string& bytes, std::string* error,
                   const PictureOptions& options) {
  bytes.clear();
  Page page = fitPage(pictureArea(picture), options);
  SurfacePtr surface = makeSurface(format, page, bytes);
  if (!surface || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot make a picture surface";
    return false;
  }
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  double lineWidth = format == PictureFormat::Png ? 1.0 : 0.5;
  for (const Primitive& p : picture.primitives) drawPrimitive(cr, p, page, lineWidth);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (format == PictureFormat::Png && status == CAIRO_STATUS_SUCCESS)
    status = cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes);
  cairo_surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = std::string("cannot draw the picture: ") + cairo_status_to_string(status);
    return false;
  }
  return true;
}

bool writePicture(const Picture& picture, const std::string& hostPath, const PictureOptions& options,
                  const platform::PlatformSettings& settings, std::string* error) {
  auto format = pictureFormatFor(hostPath);
  if (!format) {
    if (error) *error = "cannot tell the picture format of " + hostPath + ": name it .png, .svg or .pdf";
    return false;
  }
  std::string bytes;
  if (!encodePicture(picture, *format, bytes, error, options)) return false;
  platform::FileReplacement out(settings);
  if (!out.open(hostPath) || !out.write(bytes.data(), bytes.size()) || !out.commit()) {
    if (error) *error = "cannot write " + hostPath + ": " + out.error();
    return false;
  }
  return true;
}

}  // namespace zyn::io
