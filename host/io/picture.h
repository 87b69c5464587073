// A picture as a list of primitives in drawing coordinates: what is drawn, where, in which colour.
// Readers of drawings and slides fill it; picture_writer.h draws it with cairo.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zyn::io {

struct PicturePoint {
  double x = 0.0, y = 0.0;
};

// A vertex of a path; bulge is the tangent of a quarter of the arc's angle to the next vertex
// (positive counter-clockwise), 0 for a straight segment.
struct PathVertex {
  double x = 0.0, y = 0.0, bulge = 0.0;
};

enum class PrimitiveKind {
  Path,    // vertices joined by straight or bulged segments; closed joins the last to the first
  Circle,  // centre vertices[0], radius
  Fill,    // a filled polygon of the vertices (straight edges); rings make it an even-odd fill
  Dot,     // a point at vertices[0]
  Text,    // a line of text in a system font, its baseline starting at vertices[0]
};

// What a Text primitive shows, in the font of a family the system has.
struct PictureText {
  std::string text;        // UTF-8
  std::string fontFamily;  // as fontconfig names it
  double height = 1.0;     // of the capitals, in drawing units
  double width = 0.0;      // along the baseline, as measured in that font
  double rotation = 0.0;   // of the baseline, radians counter-clockwise
  double widthFactor = 1.0;
  double slant = 0.0;      // the tangent of the oblique angle, positive leaning forward
  bool upsideDown = false; // mirrored across the baseline
  bool bold = false;       // the family's bold and italic faces, as the text style asks
  bool italic = false;
};

// The colour of the page itself (white), for what covers what is under it: a wipeout.
constexpr int kPageColour = 0;

struct Primitive {
  PrimitiveKind kind = PrimitiveKind::Path;
  std::vector<PathVertex> vertices;
  bool closed = false;
  double radius = 0.0;
  // Fill: where each further ring begins in vertices (an island, a hole); filled even-odd.
  std::vector<size_t> rings;
  PictureText text;  // Text only
  int colour = 7;      // colour index 1-255, or kPageColour
  std::string source;  // what it was drawn for: an entity type ("LINE", "TEXT"), "SLIDE", "XOR"
};

struct PictureBox {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};

struct Picture {
  std::vector<Primitive> primitives;
  // The area the picture shows (a slide's screen); without it, the extents of the primitives.
  std::optional<PictureBox> frame;
  // What could not be read or drawn, one message a line, for the person who asked.
  std::vector<std::string> problems;

  void addLine(double x1, double y1, double x2, double y2, int colour, const std::string& source);
  void addProblem(const std::string& message);
};

// The extents of everything drawn (arcs by their extreme points), or nothing for an empty list.
std::optional<PictureBox> primitiveExtents(const std::vector<Primitive>& primitives);

// The area shown: the frame when set, else the extents; a degenerate area is widened so that
// it has a size, and an empty picture shows the unit square.
PictureBox pictureArea(const Picture& picture);

// An XOR vector as the editor records it: drawn over the picture on request.
struct RecordedVector {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  int colour = 7;
  bool highlighted = false;
};
void addRecordedVectors(Picture& picture, const std::vector<RecordedVector>& vectors);

}  // namespace zyn::io
