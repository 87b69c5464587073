// textbox: the box around a text, relative to its insertion point and in its own direction,
// as ((x1 y1 0.0) (x2 y2 0.0)) for the lower-left and upper-right corners.
//
// Where the text's style names an SHX font that the support path holds, the box is that of the
// font's strokes: from the lowest to the highest stroke, and from the start to where the pen
// stops after the last character (one text height being the font's capital height). Otherwise
// every character is taken as 0.8 text heights wide and the box runs from the baseline to one
// text height. The width factor (41) widens the box in both cases.
#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/editor.h"
#include "io/font_cache.h"
#include "io/shx_shapes.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

const Value* groupOf(const Value& list, int code) {
  for (Value rest = list; rest.isCons(); rest = cdr(rest)) {
    const Value& item = car(rest);
    if (item.isCons() && car(item).type() == Type::Int && car(item).asInt() == code) return &cdr(item);
  }
  return nullptr;
}

double realGroup(const Value& list, int code, double fallback) {
  const Value* v = groupOf(list, code);
  return v && v->isNumber() ? v->asNumber() : fallback;
}

std::wstring textGroup(const Value& list, int code, const std::wstring& fallback) {
  const Value* v = groupOf(list, code);
  return v && v->type() == Type::Str ? v->as<String>()->text : fallback;
}

struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

std::optional<Box> fontBox(Interp& interp, const std::wstring& styleName, const std::wstring& text, double height) {
  db::Database& d = interp.editor.database();
  const db::Object* style = d.get(d.findRecord(db::TableKind::TextStyle, styleName));
  if (!style) return std::nullopt;
  std::wstring fontFile = style->text(3);
  if (fontFile.empty()) return std::nullopt;
  io::FontCache fonts(interp.editor.services().platformSettings());
  std::vector<std::string> problems;
  const io::ShxFont* font = fonts.find(fontFile, problems);
  if (!font || font->above() <= 0) return std::nullopt;
  io::ShxGlyphOptions options;
  options.unit = height / font->above();
  io::PicturePoint pen{0, 0};
  std::vector<io::ShxStroke> strokes;
  for (wchar_t c : text) drawShxGlyph(*font, uint32_t(c), pen, options, strokes, problems);
  Box box;
  box.x2 = pen.x;
  double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
  for (const io::ShxStroke& s : strokes)
    for (const io::PicturePoint& p : s.points) low = std::min(low, p.y), high = std::max(high, p.y);
  if (low <= high) box.y1 = low, box.y2 = high;
  // Strokes built from arcs come back with rounding noise where they meet the baseline.
  for (double* v : {&box.x1, &box.y1, &box.x2, &box.y2})
    if (std::abs(*v) < 1e-9) *v = 0;
  return box;
}

Value textboxOf(Args& args) {
  args.expect(1);
  const Value& list = properList(args, 0);
  Interp& interp = args.interp();
  const std::wstring text = textGroup(list, 1, L"");
  double height = realGroup(list, 40, interp.editor.realVariable(L"TEXTSIZE"));
  double widthFactor = realGroup(list, 41, 1.0);
  std::wstring style = textGroup(list, 7, interp.editor.textVariable(L"TEXTSTYLE"));
  Box box;
  if (auto measured = fontBox(interp, style, text, height)) {
    box = *measured;
  } else {
    box.x2 = double(text.size()) * height * 0.8;
    box.y2 = text.empty() ? 0 : height;
  }
  ListBuilder out;
  out.add(pointList(box.x1 * widthFactor, box.y1, 0));
  out.add(pointList(box.x2 * widthFactor, box.y2, 0));
  return out.take();
}

}  // namespace

ZYN_LISP_BUILTIN(L"textbox", textboxOf);

}  // namespace zyn::lisp
