// rdshx: a text as the segments of its SHX glyphs, returned as points or drawn with LINE or PLINE.
#include <cwctype>
#include <string>
#include <vector>

#include "acedads.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"
#include "common/point_feed_callback.h"
#include "lisp/fonts/fonts_functions.h"
#include "lisp/fonts/text_conversion.h"
#include "zyn_kernal.h"

namespace zyn::fonts {

using zyn::common::stringArgument;
using zyn::common::realArgument;
using zyn::common::pointArgument;

namespace {

// Points mode: every segment in drawing order, gathered straight into the chain that is returned,
// the one copy of the points the module makes.
class SegmentList : public GlyphSink {
 public:
  void penDown(const PenPoint&) override {}
  void penUp() override {}
  void segment(const PenPoint& from, const PenPoint& to) override {
    append(from);
    append(to);
  }
  void arcPassedOver(int) override {}
  void meaninglessByte() override {}
  void endCharacter() override {}
  // Returns the end point followed by the segments' points.
  void returnWithEnd(const PenPoint& end);

 private:
  void append(const PenPoint& p);
  zyn::common::ResbufPtr segments_;
  resbuf* tail_ = nullptr;
};

// Drawing mode: each stroke (pen down to pen up, or to the character's end) is one command.
class StrokeDrawer : public GlyphSink {
 public:
  StrokeDrawer(const ACHAR* command, double z) : command_(command), z_(z) {}
  void penDown(const PenPoint& at) override { stroke_.assign(1, at); }
  void penUp() override { finishStroke(); }
  void segment(const PenPoint&, const PenPoint& to) override { stroke_.push_back(to); }
  void arcPassedOver(int code) override { acutPrintf(L"***%d***", code); }
  void meaninglessByte() override { acutPrintf(L"\n*** Font file is wrong!"); }
  // A subshape that ends inside a stroke does not end it: only the character's own end does.
  void endCharacter() override { finishStroke(); }

 private:
  void finishStroke() {
    // A pen-down without a movement after it has nothing to draw.
    if (stroke_.size() >= 2) common::startPointFedCommand(command_, pointChain());
    stroke_.clear();
  }
  resbuf* pointChain() const {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const PenPoint& p : stroke_) {
      resbuf* node = acutNewRb(RT3DPOINT);
      node->resval.rpoint[X] = p.x;
      node->resval.rpoint[Y] = p.y;
      node->resval.rpoint[Z] = z_;
      *tail = node;
      tail = &node->rbnext;
    }
    return head;
  }
  const ACHAR* command_;
  double z_;
  std::vector<PenPoint> stroke_;
};

enum class Mode { Points, Lines, Polylines };

// The optional mode string and the vertical flag after it (or in its place).
void readOptions(const resbuf* node, Mode* mode, bool* vertical) {
  *mode = Mode::Points;
  *vertical = false;
  if (node != nullptr && node->restype == RTSTR) {
    std::wstring text = node->resval.rstring ? node->resval.rstring : L"";
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    if (text == L"P") *mode = Mode::Polylines;
    if (text == L"L") *mode = Mode::Lines;
    node = node->rbnext;
  }
  *vertical = node != nullptr && node->restype == RTT;
}

resbuf* pointNode(const PenPoint& p) {
  resbuf* node = acutNewRb(RTPOINT);
  node->resval.rpoint[X] = p.x;
  node->resval.rpoint[Y] = p.y;
  node->resval.rpoint[Z] = 0.0;
  return node;
}

void SegmentList::append(const PenPoint& p) {
  resbuf* node = pointNode(p);
  if (tail_ == nullptr)
    segments_.reset(node);
  else
    tail_->rbnext = node;
  tail_ = node;
}

void SegmentList::returnWithEnd(const PenPoint& end) {
  const zyn::common::ResbufPtr head(pointNode(end));
  head->rbnext = segments_.release();
  tail_ = nullptr;
  acedRetList(head.get());
}

}  // namespace

int lsp_rdshx(resbuf* args) {
  const resbuf* node = args;
  const ACHAR* text = stringArgument(node);
  if (text == nullptr) return RTNORM;
  ads_point insertion;
  double height = 0, widthFactor = 0;
  if (!pointArgument(node = node->rbnext, insertion)) return RTNORM;
  if (!realArgument(node = node->rbnext, &height)) return RTNORM;
  if (!realArgument(node = node->rbnext, &widthFactor)) return RTNORM;
  const ACHAR* smallFont = stringArgument(node = node->rbnext);
  if (smallFont == nullptr) return RTNORM;
  const ACHAR* bigFont = stringArgument(node = node->rbnext);
  if (bigFont == nullptr) return RTNORM;
  Mode mode;
  TextConversion request;
  readOptions(node->rbnext, &mode, &request.vertical);

  request.text = TAString(text).c_str();
  request.start = {insertion[X], insertion[Y]};
  request.height = height;
  request.width = widthFactor * height;
  request.smallFont = smallFont;
  request.bigFont = bigFont;

  PenPoint end;
  if (mode == Mode::Points) {
    SegmentList segments;
    end = convertText(request, segments);
    if (end.x == request.start.x && end.y == request.start.y) return RTNORM;
    segments.returnWithEnd(end);
    return RTNORM;
  }
  StrokeDrawer drawer(mode == Mode::Polylines ? L"pline" : L"line", insertion[Z]);
  end = convertText(request, drawer);
  if (end.x == request.start.x && end.y == request.start.y) return RTNORM;
  const ads_point result = {end.x, end.y, insertion[Z]};
  acedRetPoint(result);
  return RTNORM;
}

}  // namespace zyn::fonts
