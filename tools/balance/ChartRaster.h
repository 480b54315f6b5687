// ChartRaster: the PNG of an SvgChart, drawn offscreen the way the game draws: the SVG file's
// shapes rasterised at the chart's size, then the chart's texts rendered with the game's fonts
// at the places the SVG gives them (the rasteriser leaves SVG text out). Opens and closes its
// own headless window; main thread only.
#pragma once

#include <filesystem>
#include <string>

#include "SvgChart.h"

namespace ChartRaster {

// `svgFile` must already hold chart.Svg(). False, with the reason in `error`, when no offscreen
// window opens or the PNG cannot be written.
bool SavePng(const SvgChart& chart, const std::filesystem::path& svgFile, const std::filesystem::path& pngFile,
             std::string& error);

}  // namespace ChartRaster
