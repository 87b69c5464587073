// The editor of a running host: its coordinate systems, view, variables and per-drawing state.
#include "editor/editor.h"

#include <cmath>

#include "editor/input_queue.h"
#include "db/entity_names.h"
#include "editor/screen.h"
#include "platform/utf8.h"

namespace zyn::editor {

namespace {

bool nearlyEqual(const Point3& a, const Point3& b) {
  return std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - b.y) < 1e-12 && std::fabs(a.z - b.z) < 1e-12;
}

}  // namespace

namespace {

// The UCS is saved with the drawing, in its header.
void writeUcs(db::Database& db, const UcsState& ucs) {
  db.setHeaderVariable(L"$UCSORG", {db::Group(10, ucs.origin)});
  db.setHeaderVariable(L"$UCSXDIR", {db::Group(10, ucs.xDir)});
  db.setHeaderVariable(L"$UCSYDIR", {db::Group(10, ucs.yDir)});
}

UcsState readUcs(const db::Database& db) {
  UcsState ucs;
  auto point = [&](const wchar_t* name, Point3& out) {
    const db::Groups* g = db.headerVariable(name);
    if (g && !g->empty() && g->front().point()) out = *g->front().point();
  };
  point(L"$UCSORG", ucs.origin);
  point(L"$UCSXDIR", ucs.xDir);
  point(L"$UCSYDIR", ucs.yDir);
  // Axes that are no axes (a damaged file) leave the world.
  if (length(cross(ucs.xDir, ucs.yDir)) < 1e-9) ucs = UcsState{};
  return ucs;
}

}  // namespace

bool UcsState::isWorld() const {
  return nearlyEqual(origin, {0, 0, 0}) && nearlyEqual(unit(xDir), {1, 0, 0}) && nearlyEqual(unit(yDir), {0, 1, 0});
}

Editor::Editor(EditorServices& services, SystemVariables& sysvars, CommandLine& commandLine, Transcript& transcript)
    : services_(services),
      sysvars_(sysvars),
      commandLine_(commandLine),
      transcript_(transcript),
      screen_(*this),
      commands_(std::make_unique<CommandProcessor>(*this)) {
  setUcsState(UcsState{});
  installVariableHooks();
  commands_->personInput = [this](const std::wstring& prompt) -> std::optional<Token> {
    std::optional<InputLine> line = services_.askLine(L"\n" + prompt);
    if (!line) return std::nullopt;
    switch (line->kind) {
      case InputKind::Pick: return Token::at({line->point[0], line->point[1], line->point[2]});
      default: return Token::word(line->text);
    }
  };
}

Editor::~Editor() {
  commands_.reset();
  if (database_ && database_->changeObserver == &undo_) database_->changeObserver = nullptr;
}

db::Database& Editor::database() {
  db::Database& db = services_.drawing();
  // A new drawing may be made where the old one was: its serial tells them apart.
  if (&db != database_ || db.serial() != databaseSerial_) {
    const bool replaced = database_ != nullptr;
    database_ = &db;
    databaseSerial_ = db.serial();
    if (replaced) drawingChanged();
    else setUcsState(readUcs(db));
    undo_.attach(db, true);
  } else if (db.changeObserver != &undo_) {
    db.changeObserver = &undo_;
  }
  return db;
}

Frame Editor::ucsFrame() const { return ucsFrame_; }

void Editor::setUcsState(const UcsState& ucs) {
  ucs_ = ucs;
  ucsFrame_ = frameFromAxes(ucs_.origin, ucs_.xDir, ucs_.yDir);
}

Frame Editor::displayFrame() {
  auto point = [&](const wchar_t* name, Point3 fallback) {
    std::optional<VarValue> v = sysvars_.value(name);
    if (v && std::holds_alternative<VarPoint>(*v)) {
      const VarPoint p = std::get<VarPoint>(*v);
      return Point3{p.x, p.y, p.z};
    }
    return fallback;
  };
  const Point3 target = point(L"target", {0, 0, 0});
  Point3 dir = point(L"viewdir", {0, 0, 1});
  if (length(dir) == 0.0) dir = {0, 0, 1};
  return dcsFrame(target, dir, realVariable(L"viewtwist"));
}


void Editor::setUcs(const UcsState& ucs) {
  const UcsState old = ucs_;
  undo_.recordRestore([this, old] {
    setUcsState(old);
    writeUcs(database(), old);
  });
  setUcsState(ucs);
  writeUcs(database(), ucs);
}

void Editor::setView(const ViewState& view) {
  const ViewState old = view_;
  undo_.recordRestore([this, old] { view_ = old; });
  view_ = view;
  screen_.viewChanged();
}

void Editor::viewWindow(Point3& lowerLeft, Point3& upperRight) {
  const double h = view_.height;
  const VarPoint screen = std::get<VarPoint>(*variable(L"screensize"));
  const double w = screen.y > 0.0 ? h * screen.x / screen.y : h;
  lowerLeft = {view_.centre.x - 0.5 * w, view_.centre.y - 0.5 * h, 0.0};
  upperRight = {view_.centre.x + 0.5 * w, view_.centre.y + 0.5 * h, 0.0};
}

std::optional<VarValue> Editor::variable(std::wstring_view name) { return sysvars_.value(name); }

double Editor::realVariable(std::wstring_view name) {
  std::optional<VarValue> v = variable(name);
  if (!v) return 0.0;
  if (const double* d = std::get_if<double>(&*v)) return *d;
  if (const short* s = std::get_if<short>(&*v)) return *s;
  return 0.0;
}

int Editor::shortVariable(std::wstring_view name) {
  std::optional<VarValue> v = variable(name);
  if (!v) return 0;
  if (const short* s = std::get_if<short>(&*v)) return *s;
  if (const int32_t* l = std::get_if<int32_t>(&*v)) return *l;
  return 0;
}

std::wstring Editor::textVariable(std::wstring_view name) {
  std::optional<VarValue> v = variable(name);
  if (!v) return L"";
  if (const std::wstring* s = std::get_if<std::wstring>(&*v)) return *s;
  return L"";
}

void Editor::message(const std::wstring& text) const { commandLine_.write(L"\n" + text); }

void Editor::drawingChanged() {
  commands_->cancel();
  setUcsState(database_ ? readUcs(*database_) : UcsState{});
  view_ = ViewState{};
  previousViews.clear();
  previousUcs.clear();
  sets_.clear();
  sets_.previous.clear();
  screen_.clear();
}

}  // namespace zyn::editor
