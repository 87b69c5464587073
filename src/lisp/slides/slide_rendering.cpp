// rdsld: a slide, from a slide file or a library member, as lists of points or drawn into the
// drawing with the host's line, pline and solid commands, fitted to the current view.
#include <string>
#include <vector>

#include "acedads.h"
#include "acedcmd.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_chain.h"
#include "lisp/slides/library_format.h"
#include "lisp/slides/slide_text.h"
#include "lisp/slides/slide_records.h"
#include "lisp/slides/slides_functions.h"

namespace zyn::slides {

using zyn::common::stringArgument;
using zyn::common::ResultChain;

namespace {

// The slide's full height fills the view's height, centred on the view's centre.
class Placement {
 public:
  bool read(const SlideHeaderInfo& header) {
    resbuf size{}, centre{};
    if (acedGetVar(L"viewsize", &size) != RTNORM || size.restype != RTREAL) return false;
    if (acedGetVar(L"viewctr", &centre) != RTNORM ||
        (centre.restype != RT3DPOINT && centre.restype != RTPOINT))
      return false;
    // A slide of no height has no scale; its dots would all go to infinity.
    if (header.highY == 0) return false;
    scale_ = size.resval.rreal / header.highY;
    left_ = centre.resval.rpoint[X] - scale_ * header.highX / 2;
    bottom_ = centre.resval.rpoint[Y] - size.resval.rreal / 2;
    return true;
  }

  void place(SlideDot dot, ads_point point) const {
    point[X] = dot.x * scale_ + left_;
    point[Y] = dot.y * scale_ + bottom_;
    point[Z] = 0.0;
  }

 private:
  double scale_ = 1, left_ = 0, bottom_ = 0;
};

class ListingSink : public SlideSink {
 public:
  explicit ListingSink(const Placement& placement) : placement_(placement) {}
  void startChain(SlideDot first) override {
    items_.beginList();
    addPoint(first);
  }
  void addPoint(SlideDot next) override {
    ads_point point;
    placement_.place(next, point);
    items_.addPoint(point);
  }
  void endChain() override { items_.endList(); }
  void colour(int number) override {
    items_.beginList();
    items_.addString(L"C");
    items_.addString(std::to_wstring(number));
    items_.endList();
  }
  void solidFill(const std::vector<SlideDot>& vertices, bool) override {
    items_.beginList();
    items_.addString(L"S");
    for (SlideDot vertex : vertices) addPoint(vertex);
    items_.endList();
  }
  bool colourEndsChain() const override { return true; }
  const ResultChain& items() const { return items_; }

 private:
  const Placement& placement_;
  ResultChain items_;
};

// Draws through the command processor; after a refused call nothing more is sent.
class DrawingSink : public SlideSink {
 public:
  DrawingSink(const Placement& placement, const ACHAR* commandWord)
      : placement_(placement), commandWord_(commandWord) {}

  void startChain(SlideDot first) override {
    if (failed_) return;
    send(acedCommandS(RTSTR, commandWord_, RTNONE));
    addPoint(first);
  }
  void addPoint(SlideDot next) override {
    if (failed_) return;
    ads_point point;
    placement_.place(next, point);
    send(acedCommandS(RTPOINT, point, RTNONE));
  }
  void endChain() override {
    if (!failed_) send(acedCommandS(RTSTR, L"", RTNONE));
  }
  void colour(int number) override {
    if (failed_) return;
    const std::wstring text = std::to_wstring(number);
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<ACHAR*>(text.c_str());
    acedSetVar(L"cecolor", &value);
  }
  // SOLID pairs its third and fourth points: the first four vertices make a quadrilateral,
  // each further one a triangle with the first.
  void solidFill(const std::vector<SlideDot>& vertices, bool) override {
    if (failed_ || vertices.size() < 3) return;
    ads_point p[3];
    for (int i = 0; i < 3; ++i) placement_.place(vertices[i], p[i]);
    if (vertices.size() == 3) {
      send(acedCommandS(RTSTR, L"solid", RTPOINT, p[2], RTPOINT, p[1], RTPOINT, p[0], RTSTR, L"", RTSTR, L"",
                        RTNONE));
      return;
    }
    send(acedCommandS(RTSTR, L"solid", RTPOINT, p[2], RTPOINT, p[1], RTNONE));
    for (std::size_t i = 3; i < vertices.size() && !failed_; ++i) {
      ads_point q;
      placement_.place(vertices[i], q);
      send(acedCommandS(RTPOINT, q, RTPOINT, p[0], RTNONE));
    }
    if (!failed_) send(acedCommandS(RTSTR, L"", RTNONE));
  }
  bool colourEndsChain() const override { return false; }
  bool failed() const { return failed_; }

 private:
  void send(int status) {
    if (status != RTNORM) failed_ = true;
  }
  const Placement& placement_;
  const ACHAR* commandWord_;
  bool failed_ = false;
};

// Opens the slide and leaves the file at its first byte: the member of a library, or a file.
SlbFile openSlide(const std::wstring& lib, const std::wstring& sld) {
  if (lib.empty()) return openSlbFile(sld + L".SLD", L"rb");
  SlbFile library = openSlbFile(lib + L".SLB", L"rb");
  if (!library) return library;
  SlbEntry found;
  const std::string member = narrowText(FileBaseName(sld).c_str());
  if (member.empty() || SlbFindSlide(member, library.get(), &found) != 1 || !slbSeek(library.get(), found.offset()))
    library.reset();
  return library;
}

std::wstring savedColour() {
  resbuf value{};
  if (acedGetVar(L"cecolor", &value) != RTNORM || value.restype != RTSTR || value.resval.rstring == nullptr)
    return std::wstring();
  std::wstring text = value.resval.rstring;
  acdbFree(value.resval.rstring);
  return text;
}

void restoreColour(const std::wstring& text) {
  if (text.empty()) return;
  resbuf value{};
  value.restype = RTSTR;
  value.resval.rstring = const_cast<ACHAR*>(text.c_str());
  acedSetVar(L"cecolor", &value);
}

}  // namespace

// (rdsld lib sld [mode]): mode "P" draws with pline, "L" with line, anything else lists.
int lsp_rdsld(resbuf* args) {
  const ACHAR* libArg = stringArgument(args);
  const ACHAR* sldArg = libArg ? stringArgument(args->rbnext) : nullptr;
  if (sldArg == nullptr) return RTNORM;
  const std::wstring mode = upperCased(stringArgument(args->rbnext->rbnext));
  SlbFile slide = openSlide(upperCased(libArg), upperCased(sldArg));
  SlideHeaderInfo header;
  if (!slide || !readSlideHeader(slide.get(), &header)) return RTNORM;
  Placement placement;
  if (!placement.read(header)) return RTNORM;

  if (mode != L"P" && mode != L"L") {
    ListingSink listing(placement);
    walkSlide(slide.get(), header, listing);
    listing.items().returnToLisp();
    return RTNORM;
  }
  const std::wstring colour = savedColour();
  DrawingSink drawing(placement, mode == L"P" ? L"pline" : L"line");
  walkSlide(slide.get(), header, drawing);
  restoreColour(colour);
  if (!drawing.failed()) acedRetVoid();
  return RTNORM;
}

}  // namespace zyn::slides
