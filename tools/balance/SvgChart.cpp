/*
 * Builds an SVG picture as one growing string. Each drawing call passes its position through
 * Placed and appends its element to body_, so what is drawn later covers what was drawn earlier.
 * Text also records each label in texts_, beside the markup. Svg wraps the body in the document's
 * head and end without changing the chart, so it can be called repeatedly.
 */
#include "SvgChart.h"

#include <cstdio>

namespace {

// Two decimals are finer than a pixel of the raster and keep the file small.
std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // The format always leaves a decimal point, which stops the trimming of zeros: 100 becomes
  // "100.00", then "100.", then "100", without losing the zeros of the whole part.
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  // A tiny negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
  return result == "-0" ? "0" : result;
}

// Starts with a blank, so the result can follow a closing quote directly. Dash and opacity are
// written only where they differ from a solid, opaque line.
std::string StrokeAttributes(const ChartStroke& stroke) {
  std::string out = " stroke=\"" + stroke.color + "\" stroke-width=\"" + Num(stroke.width) + "\"";
  if (!stroke.dash.empty()) out += " stroke-dasharray=\"" + stroke.dash + "\"";
  if (stroke.opacity < 1) out += " stroke-opacity=\"" + Num(stroke.opacity) + "\"";
  return out;
}

const char* AnchorName(ChartAnchor anchor) {
  switch (anchor) {
    case ChartAnchor::Start: return "start";
    case ChartAnchor::Middle: return "middle";
    case ChartAnchor::End: return "end";
  }
  return "start";
}

}  // namespace

// Works in a single pass, so the ampersand of an entity just written is not escaped again. Quotes
// are replaced because the result also goes into double-quoted attributes. The bytes of multi-byte
// UTF-8 characters never equal these ASCII ones and pass through unchanged.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

SvgChart::SvgChart(int width, int height) : width_(width), height_(height) {}

void SvgChart::Line(ChartPoint from, ChartPoint to, const ChartStroke& stroke) {
  from = Placed(from), to = Placed(to);
  body_ += "<line x1=\"" + Num(from.x) + "\" y1=\"" + Num(from.y) + "\" x2=\"" + Num(to.x) + "\" y2=\"" + Num(to.y) +
           "\"" + StrokeAttributes(stroke) + "/>\n";
}

void SvgChart::Polyline(const std::vector<ChartPoint>& points, const ChartStroke& stroke) {
  // One point makes no line. The check also guarantees that the list ends in a blank for pop_back
  // to remove.
  if (points.size() < 2) return;
  std::string list;
  for (ChartPoint p : points) {
    p = Placed(p);
    list += Num(p.x) + "," + Num(p.y) + " ";
  }
  list.pop_back();
  body_ +=
      "<polyline fill=\"none\" stroke-linejoin=\"round\" points=\"" + list + "\"" + StrokeAttributes(stroke) + "/>\n";
}

void SvgChart::Rect(ChartPoint topLeft, double width, double height, const std::string& fill, double fillOpacity,
                    const ChartStroke& outline) {
  // Only the corner goes through Placed; width and height are written as passed.
  topLeft = Placed(topLeft);
  body_ += "<rect x=\"" + Num(topLeft.x) + "\" y=\"" + Num(topLeft.y) + "\" width=\"" + Num(width) + "\" height=\"" +
           Num(height) + "\" fill=\"" + fill + "\"";
  if (fillOpacity < 1) body_ += " fill-opacity=\"" + Num(fillOpacity) + "\"";
  // An outline of width zero means no stroke attributes at all.
  if (outline.width > 0) body_ += StrokeAttributes(outline);
  body_ += "/>\n";
}

void SvgChart::Marker(ChartPoint c, ChartMarker shape, double size, const std::string& fill) {
  double r = size / 2;
  // The square is drawn by Rect, which places it itself.
  if (shape == ChartMarker::Square) return Rect({c.x - r, c.y - r}, size, size, fill);
  c = Placed(c);
  // Begins with the quote that closes the fill value and ends the element, so every shape below
  // must stop right after its fill colour.
  std::string outline = "\" stroke=\"#ffffff\" stroke-width=\"1\"/>\n";
  switch (shape) {
    case ChartMarker::Circle:
      body_ += "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) + "\" fill=\"" + fill + outline;
      return;
    case ChartMarker::Square: return;
    case ChartMarker::Diamond:
      // Corners run top, right, bottom, left. SVG's y grows downward, so c.y - r is the top: size
      // 8 at (10, 10) gives 10,6 14,10 10,14 6,10.
      body_ += "<polygon points=\"" + Num(c.x) + "," + Num(c.y - r) + " " + Num(c.x + r) + "," + Num(c.y) + " " +
               Num(c.x) + "," + Num(c.y + r) + " " + Num(c.x - r) + "," + Num(c.y) + "\" fill=\"" + fill + outline;
      return;
    case ChartMarker::Triangle:
      // The tip is at the top and the base below; c is the middle of the bounding box, not the
      // centroid.
      body_ += "<polygon points=\"" + Num(c.x) + "," + Num(c.y - r) + " " + Num(c.x + r) + "," + Num(c.y + r) + " " +
               Num(c.x - r) + "," + Num(c.y + r) + "\" fill=\"" + fill + outline;
      return;
    case ChartMarker::DownTriangle:
      body_ += "<polygon points=\"" + Num(c.x) + "," + Num(c.y + r) + " " + Num(c.x + r) + "," + Num(c.y - r) + " " +
               Num(c.x - r) + "," + Num(c.y - r) + "\" fill=\"" + fill + outline;
      return;
  }
}

void SvgChart::Text(ChartPoint at, std::string text, const ChartTextStyle& style) {
  at = Placed(at);
  body_ += "<text x=\"" + Num(at.x) + "\" y=\"" + Num(at.y) + "\" font-size=\"" + Num(style.size) + "\" fill=\"" +
           style.color + "\" text-anchor=\"" + AnchorName(style.anchor) + "\"";
  if (style.bold) body_ += " font-weight=\"bold\"";
  // Turns the label about its own anchor point, so it reads from bottom to top and the anchor
  // setting still applies along the text.
  if (style.vertical) body_ += " transform=\"rotate(-90 " + Num(at.x) + " " + Num(at.y) + ")\"";
  body_ += ">" + XmlEscaped(text) + "</text>\n";
  // Must come after the markup is written, because the string is moved away here. The stored
  // position has already been through Placed and must not be placed again.
  texts_.push_back({at, std::move(text), style});
}

// The group stays open for all that is drawn until EndGroup, and each call needs its own EndGroup
// for the document to be well formed. Values are escaped, but names become part of an attribute
// name and must be valid there.
void SvgChart::BeginGroup(const std::string& className, const std::vector<std::pair<std::string, std::string>>& data) {
  body_ += "<g class=\"" + XmlEscaped(className) + "\"";
  for (const auto& [name, value] : data) body_ += " data-" + name + "=\"" + XmlEscaped(value) + "\"";
  body_ += ">\n";
}

void SvgChart::EndGroup() { body_ += "</g>\n"; }

std::string SvgChart::Svg() const {
  std::string w = std::to_string(width_), h = std::to_string(height_);
  // The viewBox equals the size, so one drawing unit is one pixel. The white rectangle comes
  // before the body and therefore lies behind everything.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
         "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
         "\" font-family=\"DejaVu Sans, sans-serif\">\n<rect width=\"" + w + "\" height=\"" + h +
         "\" fill=\"#ffffff\"/>\n" + body_ + "</svg>\n";
}
