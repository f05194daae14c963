// Plot: line charts of the simulator's figures, drawn as a render list of quads and text and
// rasterised by the headless backend's software rasteriser into a PNG. A figure is a title, a
// legend and a grid of panels; a panel is a title and lines over a shared x axis, its y axis
// linear or logarithmic with ticks at round numbers. Owns the layout; knows nothing of the game.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/render/render_list.h"

namespace vx {
class FontAtlas;
}

namespace vx::app::sim {

struct PlotPoint {
  double x = 0, y = 0;
};

struct Series {
  Color color;
  float width = 2;  // in pixels of the finished picture
  std::vector<PlotPoint> points;
};

struct Panel {
  std::string title;
  bool logY = false;  // values of 0 or less are drawn at the axis' bottom
  std::vector<Series> series;
};

struct Figure {
  std::string title;
  std::string xLabel;
  std::vector<std::pair<std::string, Color>> legend;
  std::vector<Panel> panels;
  int columns = 2;
};

// The colour of the i-th strategy (or measure) of a figure, distinct for the first eight.
Color PlotColor(std::size_t i);
// The same colour made lighter, for the lines of single runs under a median.
Color Faded(Color color);

// The figure laid out on a width x height screen, every length multiplied by scale (a figure
// drawn large and shrunk afterwards has smooth lines); font measures the legend's labels.
RenderList FigureRenderList(const Figure& figure, int width, int height, float scale, const FontAtlas& font);

// Draws the figure width x height pixels large (smoothed by drawing it twice as large first) and
// writes it as PNG; false with *error naming what failed (the font, the file).
bool WriteFigurePng(const Figure& figure, int width, int height, const std::string& fontPath, const std::string& path,
                    std::string* error);

// A round, short label of an axis value: 950, 1.5k, 12M, 0.25.
std::string AxisLabel(double value);

}  // namespace vx::app::sim
