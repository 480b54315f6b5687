// SvgChart: a picture of lines, bars, marks and text built up in pixels (y down) and written as
// one SVG document. The text is also kept as a list, because the SVG rasteriser draws shapes
// only: ChartRaster draws the same texts with the game's fonts over the rasterised shapes.
// Groups carry a class and data attributes, so a test (or a designer's script) can find what
// the picture marks without reading its geometry.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ChartPoint {
  double x = 0;
  double y = 0;
};

struct ChartStroke {
  std::string color = "#222222";
  double width = 1;
  std::string dash = "";  // an SVG dash array ("6 4"); empty: solid
  double opacity = 1;
};

enum class ChartAnchor { Start, Middle, End };

struct ChartTextStyle {
  double size = 13;
  std::string color = "#222222";
  ChartAnchor anchor = ChartAnchor::Start;
  bool bold = false;
  bool vertical = false;  // turned a quarter left: reads upwards from its point
};

// One line of text; the point is where its baseline starts (or centres, or ends: the anchor).
struct ChartText {
  ChartPoint at;
  std::string text;
  ChartTextStyle style;
};

enum class ChartMarker { Circle, Diamond, Triangle, DownTriangle, Square };

class SvgChart {
 public:
  SvgChart(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // --- shapes
  void Line(ChartPoint from, ChartPoint to, const ChartStroke& stroke);
  void Polyline(const std::vector<ChartPoint>& points, const ChartStroke& stroke);
  // A filled rectangle; a stroke with a width above zero outlines it too.
  void Rect(ChartPoint topLeft, double width, double height, const std::string& fill, double fillOpacity = 1,
            const ChartStroke& outline = {.width = 0});
  void Marker(ChartPoint centre, ChartMarker shape, double size, const std::string& fill);
  void Text(ChartPoint at, std::string text, const ChartTextStyle& style);

  // --- placement: every point given afterwards is moved by the origin (0, 0 at first)
  void SetOrigin(ChartPoint origin) { origin_ = origin; }

  // --- structure: everything drawn in between belongs to the group
  void BeginGroup(const std::string& className, const std::vector<std::pair<std::string, std::string>>& data = {});
  void EndGroup();

  // --- output
  std::string Svg() const;
  const std::vector<ChartText>& Texts() const { return texts_; }

 private:
  ChartPoint Placed(ChartPoint p) const { return {p.x + origin_.x, p.y + origin_.y}; }

  int width_;
  int height_;
  ChartPoint origin_;
  std::string body_;
  std::vector<ChartText> texts_;
};

// The text with &, <, > and quotes written as XML entities.
std::string XmlEscaped(const std::string& text);
