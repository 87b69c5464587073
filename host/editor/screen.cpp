// The headless screen and its transcript lines.
#include "editor/screen.h"

#include <charconv>
#include <cstdio>

#include "db/database.h"
#include "editor/editor.h"
#include "platform/utf8.h"

namespace zyn::editor {

namespace {

std::string numberText(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "?";
}

bool samePoint(const Point3& a, const Point3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool sameVector(const ScreenVector& v, const Point3& from, const Point3& to) {
  return (samePoint(v.from, from) && samePoint(v.to, to)) || (samePoint(v.from, to) && samePoint(v.to, from));
}

}  // namespace

std::string pointText(const Point3& p) {
  std::string s = numberText(p.x) + "," + numberText(p.y);
  if (p.z != 0) s += "," + numberText(p.z);
  return s;
}

std::string Screen::entityText(db::ObjectId id) {
  const db::Object* o = editor_.database().get(id);
  if (!o) return "an unknown entity";
  char handle[24];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(o->handle()));
  return toUtf8(o->type()) + " " + handle;
}

void Screen::record(const char* prefix, const std::string& text) { editor_.transcript().record(prefix, text); }

void Screen::drawVector(const Point3& from, const Point3& to, int colour, bool highlighted) {
  std::string text = pointText(from) + " " + pointText(to);
  text += colour == -1 ? " xor" : " colour " + std::to_string(colour);
  if (highlighted) text += " highlighted";
  if (colour == -1) {
    for (auto it = vectors_.begin(); it != vectors_.end(); ++it) {
      if (it->colour == -1 && sameVector(*it, from, to)) {
        vectors_.erase(it);
        record("grdraw:", text + " erased");
        return;
      }
    }
  }
  const Frame ucs = editor_.ucsFrame();
  vectors_.push_back({from, to, ucs.toWorld(from), ucs.toWorld(to), colour, highlighted});
  record("grdraw:", text);
}

void Screen::redraw() {
  vectors_.clear();
  record("grdraw:", "redraw");
}

void Screen::viewChanged() {
  vectors_.clear();
  highlighted_.clear();
  record("grdraw:", "view changed: screen redrawn");
}

void Screen::redrawEntity(db::ObjectId id, int mode) {
  switch (mode) {
    case 1:
      hidden_.erase(id.value);
      record("grdraw:", "show " + entityText(id));
      break;
    case 2:
      hidden_.insert(id.value);
      record("grdraw:", "hide " + entityText(id));
      break;
    case 3:
      highlighted_.insert(id.value);
      record("grdraw:", "highlight " + entityText(id));
      break;
    case 4:
      highlighted_.erase(id.value);
      record("grdraw:", "unhighlight " + entityText(id));
      break;
    default: break;
  }
}

void Screen::setStatus(int box, const std::wstring& text) {
  if (box == -2) {
    status_ = text;
    record("status:", toUtf8(text));
  } else if (box == -1) {
    mode_ = text;
    record("status:", "mode line: " + toUtf8(text));
  } else {
    record("status:", "menu box " + std::to_string(box) + ": " + toUtf8(text));
  }
}

void Screen::restoreStatus() {
  status_.clear();
  mode_.clear();
  record("status:", "restored");
}

void Screen::setBand(const RubberBand& band) {
  band_ = band;
  record("grdraw:", std::string(band.rectangle ? "band rectangle " : "band ") + pointText(band.base) + " " +
                        pointText(band.cursor));
}

void Screen::clearBand() {
  if (!band_) return;
  band_.reset();
  record("grdraw:", "band off");
}

void Screen::setDragPreview(std::vector<db::ObjectId> ids, const double matrix[4][4]) {
  DragPreview d;
  d.ids = std::move(ids);
  std::string text = "drag " + std::to_string(d.ids.size()) + " objects by";
  for (int r = 0; r < 4; ++r) {
    text += r ? "; " : " [";
    for (int c = 0; c < 4; ++c) {
      d.matrix[r][c] = matrix[r][c];
      text += (c ? " " : "") + numberText(matrix[r][c]);
    }
  }
  drag_ = std::move(d);
  record("grdraw:", text + "]");
}

void Screen::clearDragPreview() {
  if (!drag_) return;
  drag_.reset();
  record("grdraw:", "drag off");
}

void Screen::clear() {
  drag_.reset();
  vectors_.clear();
  highlighted_.clear();
  hidden_.clear();
  status_.clear();
  mode_.clear();
  band_.reset();
}

std::vector<db::ObjectId> Screen::highlighted() const {
  std::vector<db::ObjectId> out;
  for (uint64_t v : highlighted_) out.push_back(db::ObjectId{v});
  return out;
}

}  // namespace zyn::editor
